// The roster file arrives as bytes from disk: the reader must never crash on them, and
// whatever it accepts must be exactly what the writer produces for the text it read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/serialization/string_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const mf::serialization::StringStreamRead read = mf::serialization::ReadStringStream(bytes);
  if (!read.ok) {
    if (read.error.empty() || read.errorOffset > size) std::abort();
    return 0;
  }
  if (mf::serialization::WriteStringStream(read.text) != bytes) std::abort();
  return 0;
}
