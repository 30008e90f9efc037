/*
 * Runs the shipped game's main menu through whole lives, from start through play and quit to
 * restart, and compares the live data with the bytes left on disk. The tests work on the fixture's
 * data directory, where preferences, profile, roster and manifest carry state from one run to the
 * next. Restart gives an engine with its preferences loaded but no menu yet, and Start then brings
 * the game up, so a test that tampers with a saved flag does it between the two. Files are read
 * after Quit, because that is when progress and profile are written.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>
#include <string>

#include "content/scenes.h"
#include "data/characters_data.h"
#include "data/coin_manager.h"
#include "data/diamond_manager.h"
#include "data/game_data.h"
#include "data/global_value.h"
#include "data/my_initializer.h"
#include "data/navigator.h"
#include "data/player_data_manager.h"
#include "data/progress_store.h"
#include "menus/menu_fixture.h"
#include "platform/engine/files.h"
#include "platform/serialization/string_stream.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

// The game as it ships; each test starts it when its data directory is ready.
class MainMenuSceneTest : public testing::ShippedGameTest {
 protected:
  // An unreadable file yields the marker text instead of ending the test, so a comparison with
  // real content fails and prints the marker.
  std::string Bytes(const std::filesystem::path& relative) const {
    return testing::ReadBytes(dataDir() / relative).value_or("<missing>");
  }
  // Both paths are relative to the data directory; the names of kept copies are built from them by
  // appending ".old" or ".bad.1".
  static constexpr const char* kProfile = "saveload.json";
  static constexpr const char* kRoster = "SaveSystemData/CharactersData/CharactersData+Characters[].data";
};

TEST_F(MainMenuSceneTest, TheBootObjectsAreWiredToTheSharedData) {
  Start();
  GameObject* boot = engine().Find("MyInitializer");
  GameObject* screenManager = engine().Find("ScreenManager");
  GameObject* navigatorObject = engine().Find("EventHandlerMaps");
  // An ASSERT, because the objects are dereferenced below and a missing one would crash the test
  // rather than fail it.
  ASSERT_TRUE(boot && screenManager && navigatorObject && engine().Find("PlayerDataManager"));

  const MyInitializer* init = boot->GetComponent<MyInitializer>();
  ASSERT_NE(init, nullptr);
  // These checks compare addresses, not values: a component holding its own copy of equal data
  // would fail, since its changes would never reach the shared data that is saved.
  EXPECT_EQ(init->mapsData, &data().mapsData);
  EXPECT_EQ(init->charactersData, &data().charactersData);
  EXPECT_EQ(init->playerData, &data().playerData);
  EXPECT_EQ(init->coinManager.get(), screenManager->GetComponent<CoinManager>());
  EXPECT_NE(screenManager->GetComponent<DiamondManager>(), nullptr);
  // The navigator has an object of its own because it outlives the menu scene, while ScreenManager
  // and its wallets go with it.
  EXPECT_EQ(screenManager->GetComponent<EventHandlerMaps>(), nullptr);
  EXPECT_EQ(PlayerDataManager::Instance()->playerData, &data().playerData);

  EventHandlerMaps* nav = EventHandlerMaps::Instance();
  EXPECT_EQ(&nav->gameObject(), navigatorObject);
  EXPECT_TRUE(nav->dontDestroy);
  EXPECT_EQ(nav->mapsData, &data().mapsData);
  EXPECT_EQ(nav->ActiveMission(), &data().mapsData.maps[0].missionGroups[0].missions[0]);
}

TEST_F(MainMenuSceneTest, TheFirstRunSeedsANewPlayer) {
  Start();
  const auto& prefs = engine().prefs();
  // The exact count matters: only the four keys checked below may exist, so a new preference
  // written at first start breaks this line.
  EXPECT_EQ(prefs.entries().size(), 4u);
  EXPECT_EQ(prefs.GetInt("FirstRun"), 1);
  EXPECT_EQ(prefs.GetInt("TotalCoins"), 2000);
  EXPECT_EQ(prefs.GetFloat("BgVolume"), 1.0f);
  EXPECT_EQ(prefs.GetFloat("BtnVolume"), 1.0f);
  EXPECT_EQ(engine().Find("ScreenManager")->GetComponent<CoinManager>()->Coin(), 2000);

  // The profile and the roster files are written at once; the progress waits for a save.
  Player fresh = data().playerData.player;
  EXPECT_EQ(fresh.name, "Player1213");
  EXPECT_EQ(Bytes(kProfile), PlayerData::Render(fresh));
  const auto roster = serialization::ReadStringStream(Bytes(kRoster));
  ASSERT_TRUE(roster.ok) << roster.error;
  EXPECT_EQ(roster.text, data().charactersData.Document());
  // Comparing the position with 0 anchors the text to the start of the document; finding it
  // further in would not pass.
  EXPECT_EQ(roster.text.find(R"({"Character":[ {"Name":"Lion", "ID":"0", "isLock":"true", "isSelected":"true", "Items":[  ]}, )"
                             R"({"Name":"Tiger", "ID":"1", "isLock":"false", "isSelected":"false", "Items":[  ]})"),
            0u);
  EXPECT_FALSE(prefs.HasKey("SaveMapData"));

  // Quitting stores the progress and writes the profile as it stands.
  data().playerData.player.currentXP = 55;
  // The experience changed just before makes the profile differ from the one written at start, so
  // the comparison below proves that quitting wrote it again.
  engine().Quit();
  const std::string progress = progress_store::Write(data().mapsData, "");
  EXPECT_EQ(prefs.GetString("SaveMapData"), progress);
  EXPECT_EQ(Bytes(kProfile), PlayerData::Render(data().playerData.player));

  // The whole set of files is compared, so a leftover temporary file fails as surely as a missing
  // one. Generic relative paths keep the separators the same on every platform.
  std::set<std::string> layout;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir())) {
    if (entry.is_regular_file()) layout.insert(entry.path().lexically_relative(dataDir()).generic_string());
  }
  // Quitting wrote the preferences and the profile again: their first saves are kept beside,
  // the roster's copy too, and the manifest records them.
  EXPECT_EQ(layout, (std::set<std::string>{"preferences.json", "preferences.json.old", kProfile,
                                           std::string(kProfile) + ".old", kRoster, std::string(kRoster) + ".old",
                                           "saves.manifest"}));
  // Reading through a new engine shows that the progress reached the disk and not just the old
  // engine's memory.
  Restart();
  EXPECT_EQ(engine().prefs().GetString("SaveMapData"), progress);
}

TEST_F(MainMenuSceneTest, ALaterRunChangesNothing) {
  Start();
  engine().Quit();
  const std::string prefsFile = Bytes("preferences.json");
  const std::string profile = Bytes(kProfile);
  const std::string roster = Bytes(kRoster);
  Restart();
  Start();
  EXPECT_EQ(engine().log().ErrorCount(), 0u);
  // A third run follows the second, so a change that builds up only over repeated starts would
  // show as well.
  NextRun();
  engine().Quit();
  EXPECT_EQ(Bytes("preferences.json"), prefsFile);
  EXPECT_EQ(Bytes(kProfile), profile);
  EXPECT_EQ(Bytes(kRoster), roster);
}

TEST_F(MainMenuSceneTest, ALaterRunStartsFromTheSavedProgressAndProfile) {
  Start();
  data().mapsData.maps[0].missionGroups[0].missions[0].Completed = true;
  data().mapsData.maps[0].missionGroups[0].missions[1].unlock = true;
  data().playerData.player.playerLevel = 6;
  data().playerData.player.skills[2].unlock = true;
  // Copied before the next run, which loads the shared data anew.
  const Player played = data().playerData.player;
  // No Quit comes before this call, yet the changes above must be found after it: moving to the
  // next run includes saving the current one.
  NextRun();
  // Quitting from the menu saves the profile it loaded, not the authored one.
  EXPECT_EQ(data().playerData.player, played);
  EXPECT_TRUE(data().mapsData.maps[0].missionGroups[0].missions[1].unlock);
  // Mission 0 is completed and mission 1 unlocked, so the navigator must pick the mission with Id
  // 1.
  EXPECT_EQ(EventHandlerMaps::Instance()->ActiveMission()->Id, 1);
  engine().Quit();
  Player back;
  std::string error;
  ASSERT_TRUE(PlayerData::Parse(Bytes(kProfile), back, error)) << error;
  EXPECT_EQ(back, played);
}

TEST_F(MainMenuSceneTest, QuittingBeforeTheFirstFrameKeepsTheSavedProfile) {
  Start();
  data().playerData.player.playerLevel = 4;
  engine().Quit();
  const std::string profile = Bytes(kProfile);
  Restart();
  // The scene is loaded by hand instead of through Start so that no frame runs before the quit.
  // Quitting at that point must not overwrite the saved level 4 with values not yet replaced by
  // the loaded profile.
  RegisterGame(engine());
  ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), kMainMenuScene));
  engine().Quit();
  EXPECT_EQ(Bytes(kProfile), profile);
}

TEST_F(MainMenuSceneTest, AFirstRunFlagOtherThanOneRunsTheSetUpAgain) {
  engine().prefs().SetInt("FirstRun", 2);
  // The seeding adds 2000 where only 500 still fit, so a plain sum would overflow by 1500. No
  // player's saves exist here, which is why the set-up may run again.
  engine().prefs().SetInt("TotalCoins", INT_MAX - 500);
  Start();
  EXPECT_EQ(GlobalValue::FirstRun(), 1);
  EXPECT_EQ(GlobalValue::TotalCoins(), INT_MAX);  // the seeding saturates
}

TEST_F(MainMenuSceneTest, TheGuardOverAPlayersSavesNamesWhatTheFlagHeld) {
  Start();
  engine().Quit();
  struct Case {
    std::function<void(PreferenceStore&)> set;
    const char* logged;
  };
  // The cases cover another integer, another type, a text that merely looks like 1, and no value.
  // The log has to tell them apart, hence the quotes around the text.
  const Case cases[] = {
      {[](PreferenceStore& p) { p.SetInt("FirstRun", 2); }, "\"FirstRun\" holds 2 but a player's saves exist"},
      {[](PreferenceStore& p) { p.SetFloat("FirstRun", 1.5f); }, "\"FirstRun\" holds 1.5 but"},
      {[](PreferenceStore& p) { p.SetString("FirstRun", "1"); }, "\"FirstRun\" holds the text \"1\" but"},
      {[](PreferenceStore& p) { p.DeleteKey("FirstRun"); }, "\"FirstRun\" is not set but"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    Restart();
    c.set(engine().prefs());
    Start();
    EXPECT_TRUE(engine().log().Contains(c.logged));
    // The flag is put right even though the set-up is refused, so each case starts from sound
    // saves.
    EXPECT_EQ(GlobalValue::FirstRun(), 1);
    engine().Quit();
  }
}

TEST_F(MainMenuSceneTest, BackFromGameplayTheMenuHasFreshWalletsAndTheSameNavigator) {
  Start();
  // A Ref rather than a raw pointer, so that the check after the scene change can tell whether the
  // navigator was destroyed.
  Ref<EventHandlerMaps> nav = EventHandlerMaps::Instance();
  nav->NextMission();
  engine().scenes().LoadScene(kGamePlayScene);
  Step();
  ASSERT_TRUE(nav);
  EXPECT_EQ(engine().Find("ScreenManager"), nullptr);  // the wallets stayed with the menu

  // A mission reward paid through the gameplay scene's own wallet.
  auto& hudWallet = engine().CreateGameObject("HUD").AddComponent<CoinManager>();
  // The new wallet starts from the stored total: 2000 seeded plus 300 gives the 2300 expected back
  // in the menu.
  hudWallet.SetCoin(hudWallet.Coin() + 300);
  nav->isGamePlay = true;
  engine().scenes().LoadScene(kMainMenuScene);
  Step(2);

  // The menu scene brings its own navigator when loaded again; only the one that survived, still
  // on mission Id 1, may remain.
  EXPECT_EQ(engine().FindObjectsOfType<EventHandlerMaps>().size(), 1u);
  EXPECT_EQ(EventHandlerMaps::Instance(), nav.get());
  EXPECT_FALSE(nav->isGamePlay);  // the menu read it and cleared it
  EXPECT_EQ(nav->ActiveMission()->Id, 1);
  EXPECT_EQ(engine().Find("ScreenManager")->GetComponent<CoinManager>()->Coin(), 2300);
  EXPECT_EQ(GlobalValue::TotalCoins(), 2300);
}

TEST_F(MainMenuSceneTest, LostPreferencesNeverResetWhatTheOtherFilesHold) {
  const std::filesystem::path prefsFile = dataDir() / "preferences.json";
  struct Case {
    const char* name;
    std::function<void()> damage;
  };
  const Case cases[] = {
      {"deleted", [&] { std::filesystem::remove(prefsFile); }},
      {"damaged, no previous save", [&] { testing::WriteBytes(prefsFile, "{\"FirstRun\": 1, \"TotalCo"); }},
      {"a directory", [&] {
         std::filesystem::remove(prefsFile);
         std::filesystem::create_directory(prefsFile);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing a path that does not exist is no error here, so the first pass needs no special
    // case.
    std::filesystem::remove_all(prefsFile);
    std::filesystem::remove_all(dataDir() / kProfile);
    std::filesystem::remove_all(dataDir() / "SaveSystemData");
    Restart();
    Start();
    data().playerData.player.playerLevel = 7;
    data().charactersData.characters[1].unlock = true;
    data().charactersData.SaveCharacterData();
    engine().Quit();
    // Taken after the quit and before the damage, as the reference for the bytes that the next run
    // must leave alone.
    const std::string profile = Bytes(kProfile);
    const std::string roster = Bytes(kRoster);
    // Without this the preferences would be restored from their previous save and the guard would
    // never be reached.
    std::filesystem::remove(dataDir() / "preferences.json.old");
    c.damage();

    Restart();
    Start();
    EXPECT_TRUE(engine().log().Contains("the first-run set-up is skipped"));
    // Zero rather than 2000 shows that the seeding did not run; the lost balance is not recovered
    // either.
    EXPECT_EQ(GlobalValue::TotalCoins(), 0);  // nothing paid out again
    EXPECT_EQ(data().playerData.player.playerLevel, 7);
    EXPECT_TRUE(data().charactersData.characters[1].unlock);
    engine().Quit();
    EXPECT_EQ(Bytes(kProfile), profile);
    EXPECT_EQ(Bytes(kRoster), roster);
  }
}

TEST_F(MainMenuSceneTest, AFlippedByteInThePreferencesFallsBackToTheirPreviousSave) {
  Start();
  engine().Find("ScreenManager")->GetComponent<CoinManager>()->SetCoin(1234);
  // This frame saves the new balance before the quit, which makes it part of the previous save
  // that the test falls back to.
  Step();
  engine().Quit();
  const std::string profile = Bytes(kProfile);
  std::string prefs = Bytes("preferences.json");
  // Index 6 of the key is its "u". The file keeps its length and is still well-formed JSON, so
  // parsing alone would not reveal the change.
  prefs[prefs.find("FirstRun") + 6] = 'h';  // "FirstRhn": the set-up would run again
  testing::WriteBytes(dataDir() / "preferences.json", prefs);
  Restart();
  Start();
  EXPECT_EQ(engine().log().ErrorCount(), 1u);
  EXPECT_EQ(GlobalValue::FirstRun(), 1);
  // The previous save is the one before the quit wrote the progress: the coins are in it.
  EXPECT_EQ(GlobalValue::TotalCoins(), 1234);
  EXPECT_EQ(Bytes(kProfile), profile);
}

TEST_F(MainMenuSceneTest, TheRosterIsReadAtStartUp) {
  Start();
  engine().Quit();
  testing::WriteBytes(dataDir() / kRoster, "damaged");
  Restart();
  Start();
  EXPECT_TRUE(engine().log().Contains("CharactersData+Characters[].data does not match saves.manifest"));
  // The damaged bytes are set aside unchanged under a new name, not discarded, when the previous
  // save takes their place.
  EXPECT_EQ(testing::ReadBytes(dataDir() / (std::string(kRoster) + ".bad.1")), "damaged");
  EXPECT_TRUE(data().charactersData.characters[0].unlock);  // from the previous save
}

}  // namespace
}  // namespace mf
