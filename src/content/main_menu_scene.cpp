#include "content/scenes.h"

#include "platform/engine/engine.h"

namespace mf {

void BuildMainMenuScene(Engine&) {}

}  // namespace mf
