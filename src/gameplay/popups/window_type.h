#pragma once

#include <cstdint>

namespace mf {

// Which of the gameplay scene's three windows a PopupHandler drives.
enum class WindowType : std::int32_t {
  Pause = 0,      // the pause window, opened by the HUD's pause control
  LevelUp = 1,    // the success window
  LevelFail = 2,  // the failure window
};

}  // namespace mf
