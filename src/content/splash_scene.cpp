#include "content/scenes.h"

#include "platform/engine/engine.h"

namespace mf {

void BuildSplashScene(Engine&) {}

}  // namespace mf
