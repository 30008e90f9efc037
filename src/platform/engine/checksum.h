#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mf {

// FNV-1a, 64 bits: a checksum for our own files. Each step is a bijection of the running
// value, so any change of a single byte always changes the result.
constexpr std::uint64_t Fnv1a64(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// The checksum as 16 lower-case hex digits, as the files store it.
inline std::string ChecksumText(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::uint64_t hash = Fnv1a64(bytes);
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) text[static_cast<std::size_t>(i)] = kDigits[hash & 15];
  return text;
}

}  // namespace mf
