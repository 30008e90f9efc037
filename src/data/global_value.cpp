/*
 * Typed access to the game's persistent values. Each getter and setter pair passes one fixed key
 * to the current engine's preference store and keeps no copy, so a read sees the latest write from
 * any caller. Nothing is range-checked here; callers must validate what they read. Both halves of
 * a pair must use the same key and type.
 */
#include "data/global_value.h"

#include "platform/engine/engine.h"

namespace mf {
namespace {

// Looked up on each call rather than kept in a static, so the accessors follow whichever engine is
// current. An engine must be current before any of them is used.
PreferenceStore& Prefs() { return Engine::Current().prefs(); }

}  // namespace

int GlobalValue::FirstRun() { return Prefs().GetInt(FirstRunString); }
void GlobalValue::SetFirstRun(int value) { Prefs().SetInt(FirstRunString, value); }

int GlobalValue::CurrentPlayer() { return Prefs().GetInt(CurrentPlayerString); }
void GlobalValue::SetCurrentPlayer(int value) { Prefs().SetInt(CurrentPlayerString, value); }

int GlobalValue::TotalCoins() { return Prefs().GetInt(TotalCoinsString); }
void GlobalValue::SetTotalCoins(int value) { Prefs().SetInt(TotalCoinsString, value); }

int GlobalValue::TotalDiamonds() { return Prefs().GetInt(TotalDiamondsString); }
void GlobalValue::SetTotalDiamonds(int value) { Prefs().SetInt(TotalDiamondsString, value); }

std::string GlobalValue::SaveMapData() { return Prefs().GetString(SaveMapDataString); }
void GlobalValue::SetSaveMapData(std::string value) { Prefs().SetString(SaveMapDataString, std::move(value)); }

float GlobalValue::BgVolume() { return Prefs().GetFloat(backgroundvolume); }
void GlobalValue::SetBgVolume(float value) { Prefs().SetFloat(backgroundvolume, value); }

float GlobalValue::SoundVolume() { return Prefs().GetFloat(buttonvolume); }
void GlobalValue::SetSoundVolume(float value) { Prefs().SetFloat(buttonvolume, value); }

int GlobalValue::SelectQuality() { return Prefs().GetInt(qualitysetting); }
void GlobalValue::SetSelectQuality(int value) { Prefs().SetInt(qualitysetting, value); }

int GlobalValue::Privacypoilcy() { return Prefs().GetInt(Privacy); }
void GlobalValue::SetPrivacypoilcy(int value) { Prefs().SetInt(Privacy, value); }

int GlobalValue::TotalKills() { return Prefs().GetInt(totalKill); }
void GlobalValue::SetTotalKills(int value) { Prefs().SetInt(totalKill, value); }

}  // namespace mf
