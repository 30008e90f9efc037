// The save manifest arrives as bytes from disk: the reader must never crash on them, and
// whatever it accepts must be exactly what the writer produces for what it read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/save_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto manifest = mf::SaveManifest::Parse(bytes, error);
  if (!manifest) {
    if (error.empty()) std::abort();
    return 0;
  }
  // Read back, the text it writes gives the same manifest.
  const std::string text = manifest->Render();
  const auto again = mf::SaveManifest::Parse(text, error);
  if (!again || *again != *manifest) std::abort();
  return 0;
}
