#pragma once

namespace mf {

class CommandTable;

// Adds the "ads" console command: the ad manager's state and the simulated ad services'
// settings for the calls that follow.
void RegisterAdsCommands(CommandTable& table);

}  // namespace mf
