#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes.h"
#include "hosts/command_table.h"
#include "hosts/game_shortcuts.h"
#include "hosts/terminal/terminal_session.h"
#include "platform/engine/automation.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_host.h"
#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "widget_test.h"

namespace mf {
namespace {

// The shortcuts over the game as it ships.
class GameShortcutsTest : public testing::EngineTest {
 protected:
  GameShortcutsTest() { RegisterGame(engine()); }

  void Open(const char* scene) {
    ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), scene));
    Step(2);
  }
  void Click(const std::string& path) {
    ASSERT_TRUE(automation.Click(path).ok()) << path << ": " << automation.Click(path).error();
    Step(2);
  }
  bool Shown(const std::string& path) { return automation.FindOne(path).ok(); }
  float timeScale() { return engine().time().timeScale(); }

  Automation automation{engine()};
};

TEST_F(GameShortcutsTest, BackClosesTheWindowOnTopThroughItsOwnControl) {
  struct Case {
    const char* name;
    std::vector<std::string> clicks;  // from the main menu
    const char* closedBy;             // what Back clicks, "Escape" for the game's own key
    const char* gone;                 // what is no longer on screen afterwards
    const char* shown;                // what is on screen afterwards
  };
  const Case cases[] = {
      {"exit prompt", {"OnExitClick"}, "btnNo", "winExit", "Play"},
      {"settings", {"btnSettings"}, "BackBtn", "BackBtn", "Play"},
      {"animal selection", {"Play"}, "OnBackButtonClick", "TopButtonsClick1", "Play"},
      {"store", {"Play", "winTopPanel/btnStore"}, "Dispose", "Dispose", "TopButtonsClick1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(kMainMenuScene);
    for (const std::string& click : c.clicks) Click(click);
    ASSERT_TRUE(Shown(c.gone));
    EXPECT_EQ(PressBack(automation), c.closedBy);
    Step(2);
    EXPECT_FALSE(Shown(c.gone));
    EXPECT_TRUE(Shown(c.shown));
  }

  // With no window to close it is the game's back key: on the main menu it asks to exit.
  Open(kMainMenuScene);
  EXPECT_EQ(PressBack(automation), "Escape");
  Step(2);
  EXPECT_TRUE(Shown("winExit"));
  EXPECT_EQ(PressBack(automation), "btnNo") << "a second Escape answers the prompt No";
}

TEST_F(GameShortcutsTest, PauseTogglesAHuntThroughItsControlsAndBackResumesIt) {
  Open(kGamePlayScene);
  Click("CloseDailoge");
  ASSERT_TRUE(HuntUnderWay(automation));

  ASSERT_TRUE(TogglePause(automation).ok());
  Step(2);
  EXPECT_TRUE(Shown("winPause"));
  EXPECT_FLOAT_EQ(timeScale(), 0.001f);
  ASSERT_TRUE(TogglePause(automation).ok()) << "p again resumes";
  Step(2);
  EXPECT_FALSE(Shown("winPause"));
  EXPECT_FLOAT_EQ(timeScale(), 1);

  ASSERT_TRUE(TogglePause(automation).ok());
  Step(2);
  EXPECT_EQ(PressBack(automation), "btnResume");
  Step(2);
  EXPECT_FALSE(Shown("winPause"));
  EXPECT_FLOAT_EQ(timeScale(), 1);
  EXPECT_EQ(PressBack(automation), "Escape") << "in the hunt itself Escape is the game's";
}

TEST_F(GameShortcutsTest, SpaceAttacksInAHuntEvenWithAControlFocused) {
  Open(kGamePlayScene);
  Click("CloseDailoge");
  CommandTable commands;
  terminal::TerminalSession session(engine(), commands);
  session.Draw(120, 40, 30);
  session.HandleKey(terminal::KeyPress::Of(terminal::Key::Tab), 0);
  ASSERT_NE(session.focus().focused(), nullptr);
  session.HandleKey(terminal::KeyPress::Char(' '), 0);
  Step();
  EXPECT_TRUE(engine().input().GetKeyDown("Space"));
  EXPECT_FALSE(Shown("winPause")) << "Space clicked nothing, not even a focused Pause";

  // In the pause window Space clicks the focused control again.
  session.HandleKey(terminal::KeyPress::Char('p'), 0);
  Step(2);
  ASSERT_TRUE(Shown("winPause"));
  EXPECT_FALSE(HuntUnderWay(automation));
  session.Draw(120, 40, 30);
  session.HandleKey(terminal::KeyPress::Of(terminal::Key::Enter), 0);  // focuses the window's first control
  ASSERT_NE(session.focus().focused(), nullptr);
  const std::string focused = session.focus().focused()->name();
  session.HandleKey(terminal::KeyPress::Char(' '), 0);
  Step(2);
  EXPECT_FALSE(Shown("winPause")) << focused << " was clicked";
}

class BackKeyWidgetTest : public testing::WidgetTest {
 protected:
  Button& Labelled(const char* name, const char* label, Rect rect, GameObject* parent = nullptr) {
    GameObject& o = Widget(name, rect, parent);
    Label(o, label);
    auto& b = o.AddComponent<Button>();
    b.onClick.Add([this, name] { clicked.push_back(name); });
    return b;
  }
  Automation automation{engine()};
  std::vector<std::string> clicked;
};

TEST_F(BackKeyWidgetTest, OnlyAnUncoveredControlOfTheTopWindowIsPressed) {
  Labelled("btnClose", "Close", {100, 0, 10, 3});
  // A window over the whole canvas without a close of its own: the covered Close is out of
  // reach, so Back is the game's key.
  GameObject& window = Widget("winResult", {0, 0, 120, 40});
  window.AddComponent<Image>();
  Labelled("btnNext", "Next", {50, 30, 10, 3}, &window);
  Step();
  EXPECT_EQ(PressBack(automation), "Escape");
  EXPECT_TRUE(clicked.empty());

  // A prompt on top with a No: that one, not the Close under the window.
  GameObject& prompt = Widget("winAsk", {40, 10, 40, 10});
  prompt.AddComponent<Image>();
  // The caption on a child, as menu buttons carry it.
  GameObject& no = Widget("btnNo", {20, 5, 10, 3}, &prompt);
  no.AddComponent<Button>().onClick.Add([this] { clicked.push_back("btnNo"); });
  Label(Widget("txtNo", {0, 0, 10, 3}, &no), "No");
  Step();
  EXPECT_EQ(PressBack(automation), "btnNo");
  EXPECT_EQ(clicked, std::vector<std::string>{"btnNo"});
}

}  // namespace
}  // namespace mf
