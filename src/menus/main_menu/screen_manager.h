#pragma once

#include <cstdint>

#include "data/singleton.h"

namespace mf {

// The menu screens; the value is kept as a 32-bit integer.
enum class Screens : std::int32_t {
  Splash = 0,  // before any screen sets a value
  Menu = 1,
  Settings = 2,
  CharacterSelection = 3,
  MapSelection = 4,
  MissionGroups = 5,
  Store = 6,  // set by nothing
};

// Holds which menu screen is showing, for the life of the menu scene (a fresh scene starts
// at Splash). Its object also carries the coin and diamond wallets, which the menu screens
// take from it. No behaviour of its own.
class ScreenManager : public Singleton<ScreenManager> {
 public:
  static constexpr const char* kTypeName = "ScreenManager";

  Screens screens = Screens::Splash;
};

}  // namespace mf
