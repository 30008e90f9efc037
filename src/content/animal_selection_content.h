#pragma once

namespace mf {

class Engine;

// The menu scene's shop side: the animal selection screen with its attribute and skill tabs,
// the top panel and the store window. The menu scene builder calls it once per engine.
void RegisterAnimalSelectionTemplates(Engine& engine);

}  // namespace mf
