#pragma once

namespace mf {

class CommandTable;

// Adds the console's core commands, each a thin wrapper over the automation layer:
//   step [N]            runs N frames of 1/60 s (default 1)
//   wait SECONDS        runs 1/60 s frames until SECONDS of real time have passed
//   scene               the active scene's name and build index
//   tree [NAME]         the active objects, indented by depth, with components and state
//   click NAME          clicks the button of the one active object so named
//   text NAME           the label's text alone
//   slider NAME VALUE   moves a slider
//   active NAME         true or false (sees inactive objects too)
//   key NAME            presses a key for one frame and runs that frame
//   prefs [KEY]         every preference as KEY = VALUE, or one value alone
//   file PATH           a file under the data directory (text as is, else hex)
//   log [N]             the last N log lines (default 20)
//   net on|off          device reachability (on: local network)
//   memory MB           device memory
//   help                every command with its usage
//   quit                runs the quit handlers; the host then stops
// NAME is an object name or a slash path of names ("Panel/btnPlay").
void RegisterCoreCommands(CommandTable& table);

}  // namespace mf
