// Runs a fuzz target without libFuzzer, so every build checks it under CTest: first each
// file of the corpus folders given, then inputs mutated from them and some random buffers.
// A fixed seed keeps every run identical, so a failure here always reproduces.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kMutatedInputs = 4000;
constexpr int kRandomInputs = 500;
constexpr std::size_t kMaxRandomSize = 512;

// SplitMix64: tiny, fast and the same on every platform.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // A value in [0, bound); bound must be positive.
  std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(Next() % bound); }
  std::uint8_t Byte() { return static_cast<std::uint8_t>(Next()); }

 private:
  std::uint64_t state;
};

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every regular file under the given folders (or the given files), in a stable order.
std::vector<Bytes> LoadCorpus(int argc, char** argv) {
  std::vector<std::filesystem::path> paths;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path root(argv[i]);
    std::error_code error;
    if (std::filesystem::is_directory(root, error)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error)) {
        if (entry.is_regular_file(error)) paths.push_back(entry.path());
      }
    } else if (std::filesystem::is_regular_file(root, error)) {
      paths.push_back(root);
    }
  }
  std::sort(paths.begin(), paths.end());
  std::vector<Bytes> corpus;
  for (const auto& path : paths) corpus.push_back(ReadFile(path));
  return corpus;
}

// Values that sit on the edges readers tend to get wrong.
constexpr std::uint8_t kInterestingBytes[] = {0x00, 0x01, 0x06, 0x0B, 0x20, 0x22, 0x5C,
                                              0x7F, 0x80, 0xBF, 0xC0, 0xED, 0xF4, 0xFF};

void MutateOnce(Bytes& input, const std::vector<Bytes>& corpus, Rng& rng) {
  const std::size_t size = input.size();
  switch (rng.Below(7)) {
    case 0:  // flip one bit
      if (size > 0) input[rng.Below(size)] ^= static_cast<std::uint8_t>(1u << rng.Below(8));
      break;
    case 1:  // overwrite a byte with an edge value
      if (size > 0) input[rng.Below(size)] = kInterestingBytes[rng.Below(sizeof kInterestingBytes)];
      break;
    case 2:  // truncate
      input.resize(rng.Below(size + 1));
      break;
    case 3: {  // insert a few random bytes
      const std::size_t at = rng.Below(size + 1);
      const std::size_t count = 1 + rng.Below(8);
      Bytes extra(count);
      for (auto& b : extra) b = rng.Byte();
      input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), extra.begin(), extra.end());
      break;
    }
    case 4: {  // erase a range
      if (size == 0) break;
      const std::size_t at = rng.Below(size);
      const std::size_t count = 1 + rng.Below(std::min<std::size_t>(size - at, 16));
      const auto first = input.begin() + static_cast<std::ptrdiff_t>(at);
      input.erase(first, first + static_cast<std::ptrdiff_t>(count));
      break;
    }
    case 5: {  // duplicate a chunk in place
      if (size == 0) break;
      const std::size_t at = rng.Below(size);
      const std::size_t count = 1 + rng.Below(std::min<std::size_t>(size - at, 32));
      const Bytes chunk(input.begin() + static_cast<std::ptrdiff_t>(at),
                        input.begin() + static_cast<std::ptrdiff_t>(at + count));
      input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), chunk.begin(), chunk.end());
      break;
    }
    default: {  // splice in the tail of another corpus input
      if (corpus.empty()) break;
      const Bytes& other = corpus[rng.Below(corpus.size())];
      const std::size_t from = rng.Below(other.size() + 1);
      input.resize(rng.Below(size + 1));
      input.insert(input.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
      break;
    }
  }
}

void Run(const Bytes& input) {
  LLVMFuzzerTestOneInput(input.data(), input.size());
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<Bytes> corpus = LoadCorpus(argc, argv);
  for (const Bytes& input : corpus) Run(input);

  Rng rng(0x4D617272'6F77666EULL);
  for (int i = 0; i < kMutatedInputs; ++i) {
    Bytes input = corpus.empty() ? Bytes() : corpus[rng.Below(corpus.size())];
    const std::size_t rounds = 1 + rng.Below(4);
    for (std::size_t r = 0; r < rounds; ++r) MutateOnce(input, corpus, rng);
    Run(input);
  }
  for (int i = 0; i < kRandomInputs; ++i) {
    Bytes input(rng.Below(kMaxRandomSize + 1));
    for (auto& b : input) b = rng.Byte();
    Run(input);
  }

  const std::string name = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "replay";
  std::cout << name << ": ran " << corpus.size() + kMutatedInputs + kRandomInputs << " inputs ("
            << corpus.size() << " corpus files, " << kMutatedInputs << " mutated, " << kRandomInputs
            << " random)\n";
  return 0;
}
