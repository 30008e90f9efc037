#pragma once

namespace mf {

class Engine;
class GameObject;

// The gameplay scene's screen side: the HUD, the in-play overlay, the minimap panel and the
// pause / success / failure window templates. The gameplay scene builder calls both.

// Template names: the pause, success and failure windows and the in-play overlay, each
// window named after the field that holds it. The in-play overlay is the key hints: the
// front-ends know it by its name and show it only where keys are the input.
inline constexpr const char* kPauseWindowTemplate = "winPause";
inline constexpr const char* kSuccessWindowTemplate = "winLevelUp";
inline constexpr const char* kFailureWindowTemplate = "winLevelFailed";
inline constexpr const char* kTopOverlayTemplate = "winTopGamePlay";

// The radar: animals within kRadarRimMetres of the player sit where they are on the
// minimap; out to kRadarFarthestMetres their markers wait on the rim, fading with the
// distance. Target spawn points lie within the second.
inline constexpr float kRadarRimMetres = 10;
inline constexpr float kRadarFarthestMetres = 50;
// The canvas column where the HUD's radar begins, at the right of the screen: what must
// leave the radar in sight while it is up (the mission's intro dialog) ends a column short.
inline constexpr float kRadarLeft = 91;

// Registers the three window templates (pause: Resume, Restart, Home; success: Next,
// Restart, Home, Double; failure: Restart, Home; each with its coins, diamonds, kills and
// experience labels) and the in-play overlay (the key hints), centred on the 120 x 40 canvas.
void RegisterGamePlayWindowTemplates(Engine& engine);
// Builds the HUD object (`GamePlayUIHandler` with its widgets and the two wallets) with the
// minimap panel `miniMap` (MapCanvasController, InnerMap, MarkerGroup, MapArrow) among its
// widgets; returns the HUD object. Call inside the scene's build, so the HUD wakes wired.
GameObject* BuildGamePlayHud(Engine& engine);

}  // namespace mf
