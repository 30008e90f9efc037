#pragma once

#include <string>
#include <vector>

#include "hosts/terminal/key_bindings.h"

namespace mf::terminal {

// The help's list of keys as `bindings` set them, one line a row: the keys, then what they
// do, in a column that starts at the same place on every line.
std::vector<std::string> KeyHelpLines(const KeyBindings& bindings);

}  // namespace mf::terminal
