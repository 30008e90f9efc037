#include "content/gameplay_ui_content.h"

namespace mf {

void RegisterGamePlayWindowTemplates(Engine&) {}

GameObject* BuildGamePlayHud(Engine&) { return nullptr; }

}  // namespace mf
