#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mf::serialization {

// A binary record stream holding exactly one string object, in the layout of the .NET
// binary formatter (all integers 32-bit little-endian):
//
//   offset  size   value
//   0       1      record type 0 (serialization header)
//   1       4      root id 1
//   5       4      header id -1
//   9       4      major version 1
//   13      4      minor version 0
//   17      1      record type 6 (object string)
//   18      4      object id 1
//   22      p      text length L in bytes as a 7-bit length prefix, 1 to 5 bytes
//   22+p    L      the text, UTF-8
//   22+p+L  1      record type 11 (message end); the stream is 23+p+L bytes long
//
// The roster file is stored this way.

// Returns the stream holding `text`.
// Throws std::invalid_argument when `text` is not valid UTF-8 and std::length_error when
// it is longer than INT32_MAX bytes: the reader would refuse either.
std::string WriteStringStream(std::string_view text);

struct StringStreamRead {
  bool ok = false;
  std::string text;             // the string, when ok
  std::string error;            // when not ok: one line, "offset N: what is wrong"
  std::size_t errorOffset = 0;  // when not ok: the N of `error`
};

// Reads a whole stream. Accepts exactly the streams WriteStringStream produces, so writing
// back the text read reproduces `bytes`. Rejects a stream cut short, any header or record
// field other than the values above, a length prefix that is longer than 5 bytes, out of
// the int32 range or not in its shortest form, a length running past the bytes, text that
// is not valid UTF-8, and any byte after the end record.
// Never reads outside `bytes` and never allocates from the declared length before checking
// it against the bytes present.
StringStreamRead ReadStringStream(std::string_view bytes);

}  // namespace mf::serialization
