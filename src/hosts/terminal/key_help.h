#pragma once

#include <string>
#include <vector>

#include "hosts/terminal/key_bindings.h"

namespace mf::terminal {

// The help's list of keys as `bindings` set them, one line a row: the keys, then what they
// do, in a column that starts at the same place on every line.
std::vector<std::string> KeyHelpLines(const KeyBindings& bindings);

// The status line's key hints as `bindings` set them, most important first: the first key
// of each command and what it does ("? help", "Q quit", "Tab focus", "Enter click",
// "WASD move", "Space attack", "Esc back", ": command"). The four moves read as one word
// when each is a single character, else as "Up/Left/Down/Right"; a command left without a
// key has no hint.
std::vector<std::string> KeyHints(const KeyBindings& bindings);
// As many of `hints` as fit in `width` columns, in order, two blanks apart.
std::string KeyHint(const std::vector<std::string>& hints, int width);

}  // namespace mf::terminal
