/*
 * Exercises the interface that lets a console or script operate a running game by text: find
 * objects by path, click, move sliders, read labels, list the tree, run frames, and read
 * preferences, log lines and data files. Calls that can fail return a result holding either a
 * value or an error text, and the tests check the wording because that text is how a caller learns
 * what to correct. The constructor builds one small menu with deliberate duplicates and a hidden
 * window, which the name lookups then rely on. The file tests add a directory outside the data
 * directory to prove that reads stay inside it.
 */
#include "platform/engine/automation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

using ::testing::HasSubstr;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// Has no state to show, so the tree should print only its type name, without parentheses.
struct MenuLogic : Component {};

// A small menu: two buttons named btnPlay under different parents, one of them locked,
// a hidden window, a slider and a sound.
//   Canvas
//     Panel / btnPlay (Button, Image) / txtPlay (Text)
//     Locked / btnPlay (Button, not interactable)
//     winHidden (inactive) / btnSecret (Button)
//     sldVolume (Slider 0..1)
//     Music (AudioSource)
class AutomationTest : public testing::EngineTest {
 protected:
  // Creation order matters here. Panel is made before Locked, so in hierarchy order its button is
  // btnPlay#1 and the locked one is btnPlay#2. The expected tree lists the objects in the same
  // order.
  AutomationTest() {
    engine().Build([&] {
      GameObject& canvas = engine().CreateGameObject("Canvas");
      canvas.AddComponent<MenuLogic>();
      GameObject& panel = engine().CreateGameObject("Panel", &canvas);
      GameObject& play = engine().CreateGameObject("btnPlay", &panel);
      play.AddComponent<Button>().onClick.Add([this] { ++clicks; });
      play.AddComponent<Image>().picture = "btn_green";
      engine().CreateGameObject("txtPlay", &play).AddComponent<Text>().text = "Play \"now\"";
      GameObject& locked = engine().CreateGameObject("Locked", &canvas);
      engine().CreateGameObject("btnPlay", &locked).AddComponent<Button>().interactable = false;
      GameObject& hidden = engine().CreateGameObject("winHidden", &canvas);
      engine().CreateGameObject("btnSecret", &hidden).AddComponent<Button>();
      hidden.SetActive(false);
      auto& slider = engine().CreateGameObject("sldVolume", &canvas).AddComponent<Slider>();
      slider.onValueChanged.Add([this](float v) { moved.push_back(v); });
      auto& music = engine().CreateGameObject("Music", &canvas).AddComponent<AudioSource>();
      music.clip = "menu_theme";
      music.SetVolume(0.25f);
      music.Play();
    });
  }

  Automation automation{engine()};
  int clicks = 0;
  std::vector<float> moved;
};

// Each name before the last must be an ancestor of the next one, in that order, but not
// necessarily its direct parent: "Canvas/txtPlay" skips two levels. Each step uses up an object,
// so "Panel/Panel/btnPlay" fails with a single Panel. Numbers start at 1 and count only the active
// objects that match the whole path, which is why "Panel/btnPlay#2" finds nothing although
// btnPlay#2 exists.
TEST_F(AutomationTest, PathsNameAnObjectAnywhereUnderTheObjectsBeforeIt) {
  struct Case {
    const char* path;
    const char* error;             // nullptr: found
    const char* parent = nullptr;  // the found object's parent, when it tells matches apart
  };
  const Case cases[] = {
      {"Panel/btnPlay", nullptr},
      {"Canvas/Panel/btnPlay", nullptr},
      {"txtPlay", nullptr},
      {"Canvas/txtPlay", nullptr},  // two levels down
      {"Panel/txtPlay", nullptr},
      {"Canvas/Panel/txtPlay", nullptr},
      {"btnPlay", "2 active objects match \"btnPlay\""},
      {"Canvas/btnPlay", "2 active objects match"},  // both lie under the canvas
      {"Locked/txtPlay", "no active object"},
      {"Pan/btnPlay", "no active object"},           // names match exactly
      {"Panel/Canvas/btnPlay", "no active object"},  // wrong order
      {"Panel/Panel/btnPlay", "no active object"},   // one Panel cannot stand for two
      {"btnSecret", "no active object"},             // under an inactive window
      {"Panel//btnPlay", "bad object name"},
      {"/btnPlay", "bad object name"},
      {"", "bad object name"},
      // A number names one of several matches, in hierarchy order.
      {"btnPlay#1", nullptr, "Panel"},
      {"btnPlay#2", nullptr, "Locked"},
      {"Canvas/btnPlay#2", nullptr, "Locked"},
      {"Panel/btnPlay#1", nullptr, "Panel"},
      {"txtPlay#1", nullptr, "btnPlay"},
      {"btnPlay#3", "no active object \"btnPlay#3\""},
      {"Panel/btnPlay#2", "no active object"},
      {"btnSecret#1", "no active object"},  // inactive objects are not counted
      {"btnPlay#0", "bad object name"},
      {"btnPlay#", "bad object name"},
      {"btnPlay#x", "bad object name"},
      {"btnPlay#-1", "bad object name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto found = automation.FindOne(c.path);
    if (c.error) {
      ASSERT_FALSE(found.ok());
      EXPECT_THAT(found.error(), HasSubstr(c.error));
    } else {
      ASSERT_TRUE(found.ok()) << found.error();
      // The expected name is the last path element with its number cut off: "Canvas/btnPlay#2"
      // gives "btnPlay". Without a '#', find returns npos and substr keeps the whole name.
      const std::string last = fs::path(c.path).filename().string();
      EXPECT_EQ((*found)->name(), last.substr(0, last.find('#')));
      if (c.parent) {
        EXPECT_EQ((*found)->parent()->name(), c.parent);
      }
    }
  }
}

// The error offers the numbers that resolve the ambiguity, each with the full path of its object.
// IsActive has to look at inactive objects too, so its numbering can differ from the one FindOne
// uses for the same name.
TEST_F(AutomationTest, AnAmbiguousNameListsTheMatchesByNumberAndPath) {
  EXPECT_EQ(automation.FindOne("btnPlay").error(),
            "2 active objects match \"btnPlay\"; add #N for the Nth in hierarchy order: "
            "#1 Canvas/Panel/btnPlay, #2 Canvas/Locked/btnPlay");
  // IsActive sees and counts the inactive ones as well.
  engine().CreateGameObject("btnSecret");
  EXPECT_THAT(automation.IsActive("btnSecret").error(),
              HasSubstr("#1 Canvas/winHidden/btnSecret, #2 btnSecret"));
  EXPECT_FALSE(*automation.IsActive("btnSecret#1"));
  EXPECT_TRUE(*automation.IsActive("btnSecret#2"));

  // Every object the tree lists can be addressed by the name the console gives it.
  std::vector<const GameObject*> all;
  for (const char* path : {"Panel/btnPlay", "Locked/btnPlay", "txtPlay"}) all.push_back(*automation.FindOne(path));
  // A number is added only where the plain name would be ambiguous, so txtPlay stays as it is. The
  // loop below feeds each address back and expects the very same object, which ties the numbering
  // of Addresses to that of FindOne.
  const Lines names = automation.Addresses(all);
  EXPECT_EQ(names, (Lines{"btnPlay#1", "btnPlay#2", "txtPlay"}));
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(*automation.FindOne(names[i]), all[i]);
}

// Each refusal has its own reason: an ambiguous name, a button that is not interactable, an object
// without a Button, an inactive object, and a disabled component. The count stays at 1 to the end,
// so a refused click must not reach onClick.
TEST_F(AutomationTest, ClickNamesWhyItFailed) {
  EXPECT_TRUE(automation.Click("Panel/btnPlay").ok());
  EXPECT_EQ(clicks, 1);

  EXPECT_THAT(automation.Click("btnPlay").error(), HasSubstr("2 active objects"));
  EXPECT_THAT(automation.Click("Locked/btnPlay").error(), HasSubstr("not interactable"));
  EXPECT_THAT(automation.Click("txtPlay").error(), HasSubstr("has no Button"));
  EXPECT_THAT(automation.Click("btnSecret").error(), HasSubstr("no active object"));
  engine().Find("btnPlay")->GetComponent<Button>()->SetEnabled(false);
  EXPECT_THAT(automation.Click("Panel/btnPlay").error(), HasSubstr("disabled"));
  EXPECT_EQ(clicks, 1);
}

// A slider value outside the range is clamped and still counts as success: 7 on a slider from 0 to
// 1 arrives as 1, and the listener hears it like any other change.
TEST_F(AutomationTest, ReadsLabelsMovesSlidersAndSeesInactiveObjects) {
  EXPECT_EQ(*automation.ReadText("txtPlay"), "Play \"now\"");
  EXPECT_THAT(automation.ReadText("Panel").error(), HasSubstr("has no Text"));

  EXPECT_TRUE(automation.SetSlider("sldVolume", 0.5f).ok());
  EXPECT_TRUE(automation.SetSlider("sldVolume", 7).ok());  // clamped, as a drag would be
  EXPECT_EQ(moved, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_THAT(automation.SetSlider("Panel", 1).error(), HasSubstr("has no Slider"));

  // Only winHidden was switched off, not btnSecret itself. The answer is still false because an
  // object counts as active only when its ancestors are too.
  EXPECT_FALSE(*automation.IsActive("btnSecret"));
  EXPECT_FALSE(*automation.IsActive("winHidden"));
  EXPECT_TRUE(*automation.IsActive("Panel/btnPlay"));
  EXPECT_THAT(automation.IsActive("btnPlay").error(), HasSubstr("2 objects match"));
  EXPECT_THAT(automation.IsActive("ghost").error(), HasSubstr("no object \"ghost\""));
}

// Inactive objects are left out together with their children, so winHidden and btnSecret do not
// appear. Quotes inside a label are escaped to keep each object on one readable line. When a name
// is given, that object becomes the root and indentation starts again from zero.
TEST_F(AutomationTest, TreeShowsActiveObjectsWithWidgetState) {
  engine().Find("sldVolume")->GetComponent<Slider>()->SetValue(0.1f);
  const Lines expected = {
      "Canvas: MenuLogic",
      "  Panel",
      "    btnPlay: Button(interactable=true), Image(picture=\"btn_green\", fill=1)",
      "      txtPlay: Text(text=\"Play \\\"now\\\"\")",
      "  Locked",
      "    btnPlay: Button(interactable=false)",
      "  sldVolume: Slider(value=0.1, min=0, max=1)",
      "  Music: AudioSource(clip=\"menu_theme\", volume=0.25, playing=true)",
  };
  EXPECT_EQ(*automation.Tree(), expected);
  EXPECT_EQ(*automation.Tree("Locked"), (Lines{"Locked", "  btnPlay: Button(interactable=false)"}));
  EXPECT_THAT(automation.Tree("winHidden").error(), HasSubstr("no active object"));
}

// At 60 frames a second, 2.5 seconds are 150 frames. 0.01 second is only 0.6 of a frame and still
// runs a whole one, while 0 runs none.
TEST_F(AutomationTest, WaitRunsWholeFramesOfRealTime) {
  struct Case {
    double seconds;
    long frames;
  };
  for (const Case c : {Case{0, 0}, Case{0.01, 1}, Case{1, 60}, Case{2.5, 150}}) {
    SCOPED_TRACE(c.seconds);
    // The engine keeps running from case to case, so the frames are counted as a difference and
    // not from zero.
    const auto before = engine().time().frameCount();
    automation.Wait(c.seconds);
    EXPECT_EQ(engine().time().frameCount() - before, c.frames);
  }
  // Real time, not game time: a paused game still waits the same number of frames.
  engine().time().SetTimeScale(0.001f);
  // At this scale a second of game time would take 60000 frames, so 60 shows that the wait ignores
  // the time scale.
  const auto before = engine().time().frameCount();
  automation.Wait(1);
  EXPECT_EQ(engine().time().frameCount() - before, 60);
}

// Once Quit has been called, neither Step nor Wait runs another frame, so a long wait in a script
// ends at once instead of driving a game that has finished.
TEST_F(AutomationTest, StepStopsWhenTheGameQuits) {
  automation.Step(3);
  EXPECT_EQ(engine().time().frameCount(), 3);
  engine().Quit();
  automation.Step(10);
  automation.Wait(1);
  EXPECT_EQ(engine().time().frameCount(), 3);
}

TEST_F(AutomationTest, PreferencesSortedWithShortestFloats) {
  engine().prefs().SetFloat("BgVolume", 0.1f);
  engine().prefs().SetInt("TotalCoins", 2000);
  engine().prefs().SetString("SaveMapData", "{ }");
  engine().prefs().SetFloat("BtnVolume", 1.0f);
  EXPECT_EQ(automation.Preferences(),
            (Lines{"BgVolume = 0.1", "BtnVolume = 1", "SaveMapData = { }", "TotalCoins = 2000"}));
  EXPECT_EQ(*automation.Preference("BgVolume"), "0.1");
  EXPECT_THAT(automation.Preference("FirstRun").error(), HasSubstr("no preference \"FirstRun\""));
}

TEST_F(AutomationTest, LogLinesCarryTheirLevel) {
  // Start-up may already have logged something, which would upset the count of three below. Asking
  // for more lines than exist returns what there is.
  engine().log().Clear();
  engine().log().Info("first");
  engine().log().Error("second");
  engine().log().Info("third");
  EXPECT_EQ(automation.LogLines(2), (Lines{"error: second", "info: third"}));
  EXPECT_EQ(automation.LogLines(99).size(), 3u);
}

// Files: a text file, a binary one and a secret outside the data directory.
class AutomationFileTest : public AutomationTest {
 protected:
  AutomationFileTest() {
    Write(dataDir() / "notes.txt", "line one\nline two\n");
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end. It is 3 control bytes, 8 characters of text and the final 0xff, 12 in all.
    Write(dataDir() / "SaveSystemData" / "roster.data",
          std::string("\x00\x01\x02{\"ID\":0}\xff", 12));
    Write(outside.path() / "secret.txt", "top secret\n");
  }
  static void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before a test reads it. Binary mode keeps the bytes unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  testing::TempDir outside;
};

// Text comes back as lines without their line ends. Other content becomes a hex dump: the offset,
// up to 16 bytes in two groups of eight, and the same bytes as characters, with a dot for those
// that cannot be printed. 17 bytes therefore need a second line for the last one.
TEST_F(AutomationFileTest, PrintsTextAsIsAndOtherFilesAsHex) {
  EXPECT_EQ(*automation.ReadFile("notes.txt"), (Lines{"line one", "line two"}));
  EXPECT_EQ(
      *automation.ReadFile("SaveSystemData/roster.data"),
      (Lines{"00000000  00 01 02 7b 22 49 44 22  3a 30 7d ff              |...{\"ID\":0}.|"}));
  Write(dataDir() / "big.bin", std::string(17, '\0'));
  EXPECT_EQ(automation.ReadFile("big.bin")->size(), 2u);  // 16 bytes a line
}

// Two kinds of check are needed. Absolute paths and ".." can be refused from the text alone, but a
// symbolic link looks like an ordinary name, so the path must also be resolved before deciding
// whether it stays inside. The remaining cases are plain mistakes, each with its own message.
TEST_F(AutomationFileTest, RefusesEveryWayOutOfTheDataDirectory) {
  fs::create_symlink(outside.path() / "secret.txt", dataDir() / "link.txt");
  fs::create_directory_symlink(outside.path(), dataDir() / "linkdir");
  // A relative link target is resolved from the directory holding the link, so "up" leads to the
  // parent of the data directory without any ".." in the requested path.
  fs::create_directory_symlink("..", dataDir() / "up");
  const std::string absolute = (outside.path() / "secret.txt").string();
  const std::string escape = "../" + outside.path().filename().string() + "/secret.txt";
  struct Case {
    std::string path;
    const char* error;
  };
  const Case cases[] = {
      {absolute, "is absolute"},
      {escape, "may not contain \"..\""},
      {"SaveSystemData/../../x", "may not contain \"..\""},
      {"link.txt", "leads outside the data directory"},
      {"linkdir/secret.txt", "leads outside the data directory"},
      {"up/" + outside.path().filename().string() + "/secret.txt", "leads outside"},
      {"missing.txt", "no file \"missing.txt\""},
      {"SaveSystemData", "is a directory"},
      {"", "no file named"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto read = automation.ReadFile(c.path);
    ASSERT_FALSE(read.ok());
    EXPECT_THAT(read.error(), HasSubstr(c.error));
  }
  // A link that stays inside is an ordinary file.
  fs::create_symlink(dataDir() / "notes.txt", dataDir() / "alias.txt");
  EXPECT_TRUE(automation.ReadFile("alias.txt").ok());
}

}  // namespace
}  // namespace mf
