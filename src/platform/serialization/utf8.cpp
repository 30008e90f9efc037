#include "platform/serialization/utf8.h"

namespace mf::serialization {

namespace {

// The shape of a multibyte sequence given its lead byte: its total size and the range
// allowed for the second byte (the later bytes are always 80..BF).
struct LeadByte {
  std::size_t size = 0;  // 0: not a valid lead byte
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
};

LeadByte DescribeLead(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {2};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};  // below A0 would be overlong
  if (lead == 0xED) return {3, 0x80, 0x9F};  // A0..BF would be a surrogate
  if (lead >= 0xE1 && lead <= 0xEF) return {3};
  if (lead == 0xF0) return {4, 0x90, 0xBF};  // below 90 would be overlong
  if (lead >= 0xF1 && lead <= 0xF3) return {4};
  if (lead == 0xF4) return {4, 0x80, 0x8F};  // 90 and up would pass U+10FFFF
  return {};
}

}  // namespace

std::optional<std::size_t> FindInvalidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    const LeadByte shape = DescribeLead(lead);
    if (shape.size == 0 || text.size() - i < shape.size) return i;
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (second < shape.secondLow || second > shape.secondHigh) return i;
    for (std::size_t k = 2; k < shape.size; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return i;
    }
    i += shape.size;
  }
  return std::nullopt;
}

}  // namespace mf::serialization
