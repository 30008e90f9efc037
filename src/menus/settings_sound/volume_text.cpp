/*
 * Leaves the formatting to the serialization library's shortest float text.
 */
#include "menus/settings_sound/volume_text.h"

#include "platform/serialization/shortest_float.h"

namespace mf {

std::string VolumeText(float value) { return serialization::ShortestText(value); }

}  // namespace mf
