#pragma once

#include "data/singleton.h"

namespace mf {

// The settings window.
class SettingsManager : public Singleton<SettingsManager> {
 public:
  static constexpr const char* kTypeName = "SettingsManager";

  // Destroys the window.
  void Dispose();
};

}  // namespace mf
