#pragma once

#include <optional>
#include <string>

namespace mf {

class CommandTable;
class Engine;

// Closes the topmost full-screen ad (or consent form) as the user would: what was closed
// ("interstitial", "consent-form", ...), or nothing when none is on screen. The console's
// `ads close` and the terminal's Enter / Escape over an ad both go through here.
std::optional<std::string> CloseFullScreenAd(Engine& engine);

// Adds the "ads" console command: the ad manager's state and the simulated ad services'
// settings for the calls that follow.
void RegisterAdsCommands(CommandTable& table);

}  // namespace mf
