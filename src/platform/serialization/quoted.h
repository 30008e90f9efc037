#pragma once

#include <string>
#include <string_view>

namespace mf::serialization {

// `text` in double quotes on one line, as the console prints labels, links and intents:
// quotes and backslashes escaped, line breaks and tabs as \n, \r and \t, other control bytes
// as \xNN. Every other byte is copied as it is.
std::string Quoted(std::string_view text);

}  // namespace mf::serialization
