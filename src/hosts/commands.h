#pragma once

#include "hosts/command_table.h"

namespace mf {

// The full command table of the console and the terminal: the core commands, the ad
// commands and the gameplay commands.
CommandTable MakeCommandTable();

}  // namespace mf
