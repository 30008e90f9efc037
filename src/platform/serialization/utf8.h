#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace mf::serialization {

// Checks `text` against the well-formed UTF-8 byte sequences of Unicode (Table 3-7).
// Rejected: stray continuation bytes, overlong forms (C0, C1, E0 80..9F, F0 80..8F),
// UTF-16 surrogates (ED A0..BF), code points over U+10FFFF (F4 90.., F5..FF) and
// sequences cut short by a wrong byte or by the end of the text.
// Returns the offset of the first byte of the first ill-formed sequence, or nullopt when
// the whole text is well formed (the empty text is).
std::optional<std::size_t> FindInvalidUtf8(std::string_view text);

// True when `text` is entirely well-formed UTF-8.
inline bool IsValidUtf8(std::string_view text) {
  return !FindInvalidUtf8(text).has_value();
}

}  // namespace mf::serialization
