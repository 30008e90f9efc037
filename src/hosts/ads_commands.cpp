#include "hosts/ads_commands.h"

#include "hosts/command_table.h"

namespace mf {

void RegisterAdsCommands(CommandTable&) {}

}  // namespace mf
