#pragma once

namespace mf {

class Engine;

// Scene names and build indices.
inline constexpr const char* kSplashScene = "Splash";      // build index 0
inline constexpr const char* kMainMenuScene = "MainMenu";  // build index 1
inline constexpr const char* kGamePlayScene = "GamePlay";  // build index 2

// Installs the authored data (catalogue, roster, profile) and registers every template and
// scene of the game with the engine. Call once per engine, before the first scene loads.
void RegisterGame(Engine& engine);

// One builder per scene, each in its own file.
void BuildSplashScene(Engine& engine);
void BuildMainMenuScene(Engine& engine);
void BuildGamePlayScene(Engine& engine);

}  // namespace mf
