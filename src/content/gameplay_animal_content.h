#pragma once

namespace mf {

class Engine;

// The target icon of the mission panel: one image.
inline constexpr const char* kTargetIconTemplate = "AiImage";

// The animals of the gameplay scene: a hunted-animal template per kind ("Animal_Zebra", the
// names the catalogue's targets use, also what the creature spawner spawns), a player
// template per roster animal ("Player_Lion", the roster's characterObject) and the target
// icon. Registered by the gameplay scene builder.
void RegisterGamePlayAnimalTemplates(Engine& engine);

// The hunted-animal template names, one per Animaltype value in order.
const char* HuntedAnimalTemplate(int animaltype);

}  // namespace mf
