#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mf::serialization {

// The 7-bit variable-length integer that prefixes a string in a binary record stream:
// low 7 bits first, the high bit set on every byte but the last. A length is a
// non-negative signed 32-bit value, so it never needs more than 5 bytes.
inline constexpr std::size_t kMaxLengthPrefixSize = 5;

// Appends the shortest encoding of `length` to `out`.
// Throws std::invalid_argument when `length` is negative.
void AppendLengthPrefix(std::string& out, std::int32_t length);

enum class LengthPrefixStatus {
  kOk,
  kTruncated,    // the bytes end before the last byte of the prefix
  kTooLong,      // the 5th byte still has the high bit set
  kOutOfRange,   // the 5th byte has bits above the 31 a non-negative int32 needs
  kNotShortest,  // a trailing zero byte: the writer never produces it, and accepting it
                 // would let two byte streams stand for the same length
};

struct LengthPrefixRead {
  LengthPrefixStatus status = LengthPrefixStatus::kTruncated;
  std::int32_t value = 0;  // the length, when status is kOk
  // kOk: the bytes the prefix takes. Otherwise: the bytes examined, so the offending byte
  // is at size - 1 (for kTruncated, size is every byte given and the missing one is at size).
  std::size_t size = 0;
};

// Reads a length prefix from the start of `bytes`. Never reads past `bytes`.
LengthPrefixRead ReadLengthPrefix(std::string_view bytes);

}  // namespace mf::serialization
