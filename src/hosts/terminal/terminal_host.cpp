#include "hosts/terminal/terminal_host.h"

namespace mf {

int RunTerminal(Engine&, CommandTable&) { return 0; }

}  // namespace mf
