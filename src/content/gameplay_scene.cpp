#include "content/scenes.h"

#include "platform/engine/engine.h"

namespace mf {

void BuildGamePlayScene(Engine&) {}

}  // namespace mf
