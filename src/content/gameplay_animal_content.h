#pragma once

#include "platform/packages/ground_bounds.h"

namespace mf {

class Engine;

// The map's ground: a square 300 m across around the start, far beyond every spawn ring, so
// its edge is seen only by one who goes looking for it. Every animal stays on it.
inline constexpr float kMapHalfSize = 150;
inline constexpr GroundBounds kMapGround{-kMapHalfSize, -kMapHalfSize, kMapHalfSize, kMapHalfSize};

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
