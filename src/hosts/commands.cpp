/*
 * Fills one empty table by calling each group's register function in turn; a name registered twice
 * keeps the later entry.
 */
#include "hosts/commands.h"

#include "hosts/ads_commands.h"
#include "hosts/core_commands.h"
#include "hosts/gameplay_commands.h"
#include "hosts/opened_command.h"

namespace mf {

CommandTable MakeCommandTable() {
  CommandTable table;
  RegisterCoreCommands(table);
  RegisterAdsCommands(table);
  RegisterGameplayCommands(table);
  RegisterOpenedCommand(table);
  return table;
}

}  // namespace mf
