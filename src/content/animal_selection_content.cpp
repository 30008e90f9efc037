#include "content/animal_selection_content.h"

namespace mf {

void RegisterAnimalSelectionTemplates(Engine&) {}

}  // namespace mf
