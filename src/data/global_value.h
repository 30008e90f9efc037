#pragma once

#include <string>

namespace mf {

// The small persistent values of the game, each bound to one fixed preference key. Reads
// give the stored value, or 0 / 0.0 / the empty text when the key was never written; writes
// store at once (the engine's preference store puts them on disk by the end of the frame).
// Every accessor works on the current engine's store (Engine::Current()).
class GlobalValue {
 public:
  // The key texts, exactly as stored.
  static constexpr const char* FirstRunString = "FirstRun";
  static constexpr const char* CurrentPlayerString = "CurrentPlayer";
  static constexpr const char* TotalCoinsString = "TotalCoins";
  static constexpr const char* TotalDiamondsString = "TotalDiamonds";
  static constexpr const char* SaveMapDataString = "SaveMapData";
  static constexpr const char* backgroundvolume = "BgVolume";
  static constexpr const char* buttonvolume = "BtnVolume";
  static constexpr const char* qualitysetting = "qualityseting";
  static constexpr const char* Privacy = "Privacy_";
  static constexpr const char* totalKill = "totalkils_";

  // Keys that their screens read and write directly, without an accessor; named here so the
  // whole vocabulary of the store is in one place.
  static constexpr const char* PurchaseSecondString = "PurchaseSecond";  // 1: roster animal 1 owned
  static constexpr const char* PurchaseThirdString = "PurchaseThird";    // 1: roster animal 2 owned
  static constexpr const char* LowString = "Low";                        // 0, 1, 2: low / medium / high
  static constexpr const char* GameStarterString = "GameStarter";        // "true" once the splash ran

  // 1 once the first-run set-up has run.
  static int FirstRun();
  static void SetFirstRun(int value);
  // Roster position of the animal the player plays. Comes from disk: read it through
  // CharactersData::CurrentPlayerIndex() where it indexes the roster.
  static int CurrentPlayer();
  static void SetCurrentPlayer(int value);
  // Balances; only the wallets write them.
  static int TotalCoins();
  static void SetTotalCoins(int value);
  static int TotalDiamonds();
  static void SetTotalDiamonds(int value);
  // The saved level progress text.
  static std::string SaveMapData();
  static void SetSaveMapData(std::string value);
  // Music volume, 0 to 1.
  static float BgVolume();
  static void SetBgVolume(float value);
  // Sound-effect and button volume, 0 to 1; stored under "BtnVolume".
  static float SoundVolume();
  static void SetSoundVolume(float value);
  // Chosen graphics quality level.
  static int SelectQuality();
  static void SetSelectQuality(int value);
  // 1 once the privacy notice has been accepted.
  static int Privacypoilcy();
  static void SetPrivacypoilcy(int value);
  // Animals killed over all missions.
  static int TotalKills();
  static void SetTotalKills(int value);
};

}  // namespace mf
