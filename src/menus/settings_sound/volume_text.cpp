#include "menus/settings_sound/volume_text.h"

#include <charconv>

namespace mf {

std::string VolumeText(float value) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc{} ? std::string(buf, end) : std::string("0");
}

}  // namespace mf
