/*
 * Packs a length seven bits to a byte and unpacks it, refusing any form but the one the writer
 * makes.
 */
#include "platform/serialization/length_prefix.h"

#include <stdexcept>

namespace mf::serialization {

void AppendLengthPrefix(std::string& out, std::int32_t length) {
  if (length < 0) throw std::invalid_argument("length prefix: negative length");
  auto rest = static_cast<std::uint32_t>(length);
  // 300 is 0x12C: its low seven bits 0x2C go out as 0xAC, then 300 >> 7 = 2 ends the prefix.
  while (rest >= 0x80) {
    out.push_back(static_cast<char>((rest & 0x7F) | 0x80));
    rest >>= 7;
  }
  out.push_back(static_cast<char>(rest));
}

LengthPrefixRead ReadLengthPrefix(std::string_view bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < kMaxLengthPrefixSize; ++i) {
    // Tested before the byte is read, so empty input gives kTruncated with size 0.
    if (i == bytes.size()) return {LengthPrefixStatus::kTruncated, 0, i};
    const auto byte = static_cast<unsigned char>(bytes[i]);
    const std::size_t size = i + 1;
    const bool last = (byte & 0x80) == 0;
    if (i == kMaxLengthPrefixSize - 1) {
      if (!last) return {LengthPrefixStatus::kTooLong, 0, size};
      // Four bytes carry 28 bits; the fifth may add only bits 28..30.
      if (byte > 0x07) return {LengthPrefixStatus::kOutOfRange, 0, size};
    }
    value |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
    if (last) {
      // 80 00 would read as 0, which 00 alone already encodes; at i == 0 the zero byte is that
      // valid length.
      if (byte == 0 && i > 0) return {LengthPrefixStatus::kNotShortest, 0, size};
      return {LengthPrefixStatus::kOk, static_cast<std::int32_t>(value), size};
    }
  }
  return {LengthPrefixStatus::kTooLong, 0, kMaxLengthPrefixSize};  // not reached
}

}  // namespace mf::serialization
