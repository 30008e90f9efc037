#pragma once

namespace mf {

class Engine;
class GameObject;

// The gameplay scene's screen side: the HUD, the in-play overlay, the minimap panel and the
// pause / success / failure window templates. The gameplay scene builder calls both.
void RegisterGamePlayWindowTemplates(Engine& engine);
// Builds the HUD object (`GamePlayUIHandler` with its widgets and the two wallets), the
// in-play overlay `winTopGamePlay` and the minimap panel `miniMap`; returns the HUD object.
GameObject* BuildGamePlayHud(Engine& engine);

}  // namespace mf
