#pragma once

#include <string>

namespace mf {

// A volume as the menus log it: the float's shortest decimal text, '.' as the decimal
// point whatever the locale ("1", "0.5", "0.25").
std::string VolumeText(float value);

}  // namespace mf
