/*
 * Drives the terminal front end from key presses and touches through to game input, focus and
 * drawn text. A KeyRouter turns each key into a focus move, a click, game input or an action for
 * its caller, and the FocusRing learns which controls exist from the latest drawing. Tests
 * therefore redraw after changing the UI, and step the engine before reading its input. The
 * session tests run the same path together with the prompt, messages, help and ads. Key times are
 * passed in as plain numbers, so holding and releasing is tested without waiting.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes.h"
#include "gameplay/mission_controller/game_play.h"
#include "hosts/command_table.h"
#include "hosts/terminal/held_keys.h"
#include "hosts/terminal/key_bindings.h"
#include "hosts/terminal/key_help.h"
#include "hosts/terminal/mouse_report.h"
#include "hosts/terminal/message_area.h"
#include "hosts/terminal/focus_ring.h"
#include "hosts/terminal/key_router.h"
#include "hosts/terminal/terminal_session.h"
#include "hosts/terminal/ui_renderer.h"
#include "platform/ads/ad_services.h"
#include "platform/ads/simulated_ads.h"
#include "platform/engine/automation.h"
#include "platform/engine/engine_host.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"
#include "widget_test.h"

namespace mf {
namespace {

using terminal::Key;
using terminal::KeyAction;
using terminal::KeyBindings;
using terminal::KeyCommand;
using terminal::KeyPress;

class TerminalInputTest : public testing::WidgetTest {
 protected:
  // A button that counts its clicks.
  Button& CountingButton(std::string name, Rect rect, GameObject* parent = nullptr) {
    auto& b = Widget(std::move(name), rect, parent).AddComponent<Button>();
    // Clicks are counted under the object's name, so two buttons of the same name in one test
    // would share a count.
    b.onClick.Add([this, &b] { ++clicks[b.gameObject().name()]; });
    return b;
  }
  // Draws the UI and hands the drawing to the focus ring, as every frame does.
  void Redraw() { focus.Update(terminal::RenderUi(engine(), 120, 40, focus.focused())); }
  KeyAction Press(KeyPress key) { return keys.Handle(key); }
  std::string Focused() const { return focus.focused() ? focus.focused()->name() : "-"; }

  std::map<std::string, int> clicks;
  terminal::FocusRing focus;
  // Declared after focus because it is built with it; members are initialized in the order of
  // declaration.
  terminal::KeyRouter keys{engine(), focus};
};

TEST_F(TerminalInputTest, TabWalksUsableControlsInReadingOrder) {
  // Created out of reading order; one button is disabled and one covered by a popup.
  CountingButton("btnLower", {10, 30, 20, 2});
  CountingButton("btnRight", {80, 5, 20, 2});
  CountingButton("btnOff", {40, 5, 20, 2}).interactable = false;
  Widget("sldVolume", {10, 15, 30, 1}).AddComponent<Slider>();
  CountingButton("btnLeft", {0, 5, 20, 2});
  CountingButton("btnCovered", {50, 20, 10, 2});
  // The popup spans 45 to 75 across and 18 to 28 down, so the whole of btnCovered, at 50,20 and 10
  // by 2, lies beneath it.
  GameObject& popup = Widget("Popup", {45, 18, 30, 10});
  popup.AddComponent<Image>();  // catches touches, so what lies under it is out of reach
  CountingButton("btnClose", {25, 1, 4, 2}, &popup);  // at 70,19 on the canvas
  Redraw();

  // The first Tab goes to the popup drawn on top; from there on, reading order.
  std::vector<std::string> forward;
  // Reading order is by row, then by column: btnLeft and btnRight on row 5, the slider on 15,
  // btnClose on 19, btnLower on 30. Six presses over five controls show the wrap from btnLower to
  // btnLeft and the return to the start.
  for (int i = 0; i < 6; ++i) {
    Press(KeyPress::Of(Key::Tab));
    forward.push_back(Focused());
  }
  EXPECT_EQ(forward, (std::vector<std::string>{"btnClose", "btnLower", "btnLeft", "btnRight", "sldVolume",
                                                "btnClose"}));
  Press(KeyPress::Of(Key::BackTab));
  EXPECT_EQ(Focused(), "sldVolume");
  // Up and Down follow the same order as Tab, not the layout: from the slider, Up reaches btnRight
  // although btnLeft is nearer.
  Press(KeyPress::Of(Key::Up));
  EXPECT_EQ(Focused(), "btnRight");
  Press(KeyPress::Of(Key::Down));
  Press(KeyPress::Of(Key::Down));
  ASSERT_EQ(Focused(), "btnClose");

  // Closing the popup brings the covered button back; a hidden focused control loses focus.
  popup.SetActive(false);
  Redraw();
  EXPECT_EQ(Focused(), "-");
  // btnCovered takes its place by position, row 20 falling between the slider's 15 and btnLower's
  // 30. btnOff is still left out because it is disabled.
  std::vector<std::string> names;
  for (const auto& c : focus.order()) names.push_back(c.object->name());
  EXPECT_EQ(names, (std::vector<std::string>{"btnLeft", "btnRight", "sldVolume", "btnCovered", "btnLower"}));
}

TEST_F(TerminalInputTest, EnterAndSpaceClickTheFocusedButton) {
  CountingButton("btnPlay", {0, 0, 20, 2});
  // A dialog drawn over the screen, its buttons created out of reading order.
  GameObject& dialog = Widget("Dialog", {30, 10, 40, 10});
  CountingButton("btnLater", {20, 6, 10, 2}, &dialog);
  // Both buttons are on row 16 of the canvas, btnOk at column 32 and btnLater at 50, so btnOk
  // comes first although it was created last.
  CountingButton("btnOk", {2, 6, 10, 2}, &dialog);
  Redraw();

  // Nothing focused: Space is the game's, and Enter goes to the first control of the window
  // on top without clicking it.
  Press(KeyPress::Char(' '));
  // A key handed over between frames is read as down in the next one, so the step must come before
  // GetKeyDown.
  Step();
  EXPECT_TRUE(engine().input().GetKeyDown("Space"));
  Press(KeyPress::Of(Key::Enter));
  EXPECT_EQ(Focused(), "btnOk");
  EXPECT_EQ(clicks["btnOk"], 0);

  // With a button focused, Enter and Space each click once, which makes two, and the game must not
  // see that Space as well.
  Press(KeyPress::Of(Key::Enter));
  Press(KeyPress::Char(' '));
  Step();
  EXPECT_EQ(clicks["btnOk"], 2);
  EXPECT_FALSE(engine().input().GetKeyDown("Space"));

  // Escape is the game's back key and lets go of focus, so Space is the game's again.
  Press(KeyPress::Of(Key::Escape));
  Press(KeyPress::Char(' '));
  Step();
  EXPECT_TRUE(engine().input().GetKeyDown("Escape"));
  EXPECT_TRUE(engine().input().GetKeyDown("Space"));
  EXPECT_EQ(clicks["btnOk"], 2);
  EXPECT_EQ(clicks["btnPlay"], 0);
}

TEST_F(TerminalInputTest, AWindowOpeningOverTheFocusTakesItAlong) {
  CountingButton("btnPause", {100, 0, 20, 2});
  Redraw();
  Press(KeyPress::Of(Key::Tab));
  ASSERT_EQ(Focused(), "btnPause");

  // The window covers columns 30 to 89 and btnPause starts at 100, so the focused button is not
  // hidden. Focus has to move because a window opened, not because the control became unreachable.
  GameObject& window = Widget("winPause", {30, 10, 60, 20});
  CountingButton("btnHome", {40, 15, 10, 2}, &window);
  CountingButton("btnResume", {5, 15, 10, 2}, &window);
  Redraw();
  EXPECT_EQ(Focused(), "btnResume") << "Enter now presses the window, not what is behind it";

  // Once it is gone nothing is focused, so Space is the game's again.
  engine().Destroy(&window);
  Step();
  Redraw();
  EXPECT_EQ(Focused(), "-");
}

// With nothing focused, Tab and Shift-Tab start in the window on top, as Enter does: the
// mission's dialog, the pause window and the result window take the first key, not the
// HUD's Pause before them in reading order. A window that opens over the focused control
// takes the focus along, backdrop or not.
TEST_F(TerminalInputTest, TabWithNothingFocusedStartsInTheWindowOnTop) {
  // The game's own scenes are used from here on, so object names must be spelled exactly as the
  // scene spells them.
  RegisterGame(engine());
  ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), kGamePlayScene));
  Step(2);
  Automation ui(engine());
  struct Case {
    const char* window;
    const char* first;  // Tab's
    const char* last;   // Shift-Tab's
  };
  // Each key starts from cleared focus, since otherwise the second would only move on from where
  // the first landed. The last Clear leaves the next step of the test with nothing focused.
  auto check = [&](const Case& c) {
    SCOPED_TRACE(c.window);
    Redraw();
    ASSERT_TRUE(engine().Find(c.window) && engine().Find(c.window)->activeInHierarchy());
    for (const auto& [key, expected] : {std::pair{Key::Tab, c.first}, std::pair{Key::BackTab, c.last}}) {
      focus.Clear();
      Press(KeyPress::Of(key));
      EXPECT_EQ(Focused(), expected);
    }
    focus.Clear();
  };
  // The dialog has one control to focus, so it is both the first and the last.
  check({"DailogCanvas", "CloseDailoge", "CloseDailoge"});

  ASSERT_TRUE(ui.Click("CloseDailoge").ok());
  Step(2);
  Redraw();
  // The assertion inside ends the test if Tab finds nothing to focus, a state in which the loop
  // would never reach btnPause.
  while (Focused() != "btnPause") {
    Press(KeyPress::Of(Key::Tab));
    ASSERT_NE(Focused(), "-");
  }
  Press(KeyPress::Char('p'));
  Step(2);
  Redraw();
  EXPECT_EQ(Focused(), "btnResume") << "the pause window took the focus from Pause";
  check({"winPause", "btnResume", "btnHome"});

  // The path names the window as well as the button, so a btnResume elsewhere could not be clicked
  // instead.
  ASSERT_TRUE(ui.Click("winPause/btnResume").ok());
  Step(2);
  // The mission is won by a direct call, which brings up the result window without playing the
  // mission through.
  engine().FindObjectOfType<GamePlay>()->MissionSuccess();
  Step(2);
  check({"winLevelUp", "btnNext", "btnDouble"});
}

TEST_F(TerminalInputTest, UnderAnOpenWindowTabWalksOnlyItsControls) {
  RegisterGame(engine());
  ASSERT_TRUE(EngineHost::LoadSceneNow(engine(), kMainMenuScene));
  Step(2);
  Automation ui(engine());
  ASSERT_TRUE(ui.Click("OnExitClick").ok());
  Step();
  Redraw();
  std::vector<std::string> order;
  for (const auto& c : focus.order()) order.push_back(c.object->name());
  EXPECT_EQ(order, (std::vector<std::string>{"btnYes", "btnNo"}));
  // No Tab leaves the prompt, and Enter can never press the Exit control under it again.
  for (int i = 0; i < 3; ++i) {
    // Three presses over two buttons include the wrap, the moment at which focus could slip out to
    // the menu behind.
    Press(KeyPress::Of(Key::Tab));
    EXPECT_EQ(engine().Find(Focused())->parent()->name(), "winExit");
  }
}

TEST_F(TerminalInputTest, ArrowsStepAFocusedSliderByATenth) {
  GameObject& screen = Widget("Settings", {0, 0, 120, 40});
  auto& slider = Widget("sldSensitivity", {0, 0, 40, 1}, &screen).AddComponent<Slider>();
  // The range is 10 wide, so one arrow press, a tenth of it, changes the value by 1.
  slider.minValue = 10;
  slider.maxValue = 20;
  slider.SetValue(15);
  std::vector<float> seen;
  // Added after SetValue, so the starting 15 is not recorded.
  slider.onValueChanged.Add([&](float v) { seen.push_back(v); });
  CountingButton("btnBack", {0, 10, 20, 2}, &screen);
  Redraw();

  Press(KeyPress::Of(Key::Tab));
  Press(KeyPress::Of(Key::Right));
  EXPECT_FLOAT_EQ(slider.value(), 16);
  // Six of the ten presses bring 16 down to 10. The other four change nothing and must not raise
  // the event, which is why only seven values are expected.
  for (int i = 0; i < 10; ++i) Press(KeyPress::Of(Key::Left));
  EXPECT_FLOAT_EQ(slider.value(), 10);  // held at the minimum
  EXPECT_EQ(seen, (std::vector<float>{16, 15, 14, 13, 12, 11, 10}));
  EXPECT_EQ(Focused(), "sldSensitivity");
  // Off a slider, Left and Right move focus.
  Press(KeyPress::Of(Key::Down));
  // Down has moved to btnBack, the last of the two controls, so Right wraps round to the slider.
  Press(KeyPress::Of(Key::Right));
  EXPECT_EQ(Focused(), "sldSensitivity");
}

TEST_F(TerminalInputTest, GameKeysAndQuit) {
  // Counts quit notifications through a pointer, which has to be set before the quit arrives.
  struct QuitCounter : Component {
    int* count = nullptr;
    void OnApplicationQuit() override { ++*count; }
  };
  int quits = 0;
  engine().CreateGameObject("GameManager").AddComponent<QuitCounter>().count = &quits;

  // Either letter case gives the same game key, and several presses before one step are all down
  // in that frame.
  for (char ch : std::string("wAsD")) Press(KeyPress::Char(ch));
  Step();
  for (const char* key : {"W", "A", "S", "D"}) EXPECT_TRUE(engine().input().GetKeyDown(key)) << key;
  EXPECT_EQ(Press(KeyPress::Char(':')), KeyAction::OpenPrompt);
  EXPECT_FALSE(engine().application().quitRequested());

  // Quitting both returns an action to the caller and tells the engine, whose components must hear
  // of it exactly once.
  EXPECT_EQ(Press(KeyPress::Char('q')), KeyAction::Quit);
  EXPECT_TRUE(engine().application().quitRequested());
  EXPECT_EQ(quits, 1);
}

TEST_F(TerminalInputTest, TouchFocusesAndClicksTheControlItReaches) {
  GameObject& ok = Widget("btnOk", {0, 0, 20, 4});
  ok.AddComponent<Button>().onClick.Add([this] { ++clicks["btnOk"]; });
  // The icon on the button catches the touch; the click reaches the button above it.
  Widget("imgIcon", {0, 0, 4, 4}, &ok).AddComponent<Image>();
  auto& slider = Widget("sldVolume", {0, 20, 40, 1}).AddComponent<Slider>();
  Redraw();

  // This point lies on the icon, which has no click handler of its own.
  EXPECT_TRUE(focus.Touch(1, 1));
  EXPECT_EQ(clicks["btnOk"], 1);
  EXPECT_EQ(Focused(), "btnOk");
  EXPECT_FALSE(focus.Touch(60, 1));  // empty space
  EXPECT_EQ(clicks["btnOk"], 1);

  // The far end of the slider's track is its maximum.
  const auto& track = focus.order().back().track;
  // right() is one past the track, so the last cell that can be touched is right() - 1. The
  // slider, on row 20, is last in the ring's order, hence back() above.
  EXPECT_TRUE(focus.Touch(track.right() - 1, track.row));
  EXPECT_FLOAT_EQ(slider.value(), 1);
  EXPECT_EQ(Focused(), "sldVolume");
}

TEST(TerminalSessionTest, PromptRunsACommandAndShowsItsOutput) {
  // Locals are destroyed in reverse order, so the session and engine are gone before the directory
  // they were given.
  testing::TempDir dir;
  Engine engine(EngineSettings{dir.path(), 1, false});
  CommandTable table;
  // A command's arguments do not include its own name. On failure it fills in the error and
  // returns false, and the session shows that text after "error: ".
  table.Register("greet", "greet NAME", "says hello", [](CommandContext& ctx, const auto& args, std::string& error) {
    if (args.empty()) {
      error = "greet needs a name";
      return false;
    }
    ctx.out.push_back("hello " + args[0]);
    return true;
  });
  terminal::TerminalSession session(engine, table);
  auto type = [&](const std::string& text) {
    // Every command opens the prompt anew. Enter must have closed the previous one, or this colon
    // would become part of the next command's text.
    session.HandleKey(KeyPress::Char(':'));
    for (char ch : text) session.HandleKey(KeyPress::Char(ch));
    session.HandleKey(KeyPress::Of(Key::Enter));
  };
  auto screenText = [&] {
    std::string all;
    const terminal::CharGrid screen = session.Draw(80, 24, 30);
    for (const auto& row : screen.rows()) all += row + "\n";
    return all;
  };

  session.HandleKey(KeyPress::Char(':'));
  EXPECT_TRUE(session.prompt().open());
  session.HandleKey(KeyPress::Char('q'));  // typed into the prompt, not a quit
  EXPECT_NE(screenText().find(":q"), std::string::npos);
  ASSERT_TRUE(session.cursor());
  // Column first, then row, both from 0: column 2 is just past ":q", and row 22 is the one above
  // the last of 24.
  EXPECT_EQ(*session.cursor(), std::make_pair(2, 22));
  session.HandleKey(KeyPress::Of(Key::Escape));
  EXPECT_FALSE(session.prompt().open());
  EXPECT_TRUE(session.running());

  type("greet marsh");
  type("greet");
  type("nosuch");
  const std::string shown = screenText();
  EXPECT_NE(shown.find("hello marsh"), std::string::npos) << shown;
  EXPECT_NE(shown.find("error: greet needs a name"), std::string::npos) << shown;
  // The first and the last match differ only if there are at least two errors on the screen.
  EXPECT_NE(shown.find("error: "), shown.rfind("error: ")) << "the unknown command reports too";
  EXPECT_NE(shown.find("? help  Q quit"), std::string::npos) << "the key hint";

  // Messages go after a few seconds.
  for (int i = 0; i < 6 * 60; ++i) engine.Frame(1.0 / 60);
  // The 360 frames add up to six seconds of engine time, so the message ages without the test
  // waiting.
  EXPECT_EQ(screenText().find("hello marsh"), std::string::npos);
}

TEST(TerminalSessionTest, ALinkTheGameOpensShowsItsAddressOnTheMessageLine) {
  testing::TempDir dir;
  Engine engine(EngineSettings{dir.path(), 1, false});
  CommandTable table;
  terminal::TerminalSession session(engine, table);
  // The lambda returns the row by value; a reference would point into the grid, which is a
  // temporary.
  auto statusLine = [&] { return session.Draw(80, 24, 30).rows().back(); };

  // What a link button does; no browser opens in a terminal, so the address must show.
  engine.application().OpenURL("https://store.example.com/apps/details?id=x");
  engine.messages().Post("Opened more games in your browser");
  EXPECT_NE(statusLine().find("Link: https://store.example.com/apps/details?id=x"), std::string::npos)
      << statusLine();
  const auto& recent = engine.messages().recent();
  ASSERT_GE(recent.size(), 2u);
  // The link was opened first, yet its line is the newest message, so the game's text is second
  // from the end.
  EXPECT_EQ(recent[recent.size() - 2].text, "Opened more games in your browser") << "the game's own words stay";

  // Each link once: drawing again posts nothing new.
  const auto posted = engine.messages().posted();
  statusLine();
  EXPECT_EQ(engine.messages().posted(), posted);
}

TEST_F(TerminalInputTest, AMoveKeyIsHeldWhileTheTerminalRepeatsIt) {
  terminal::HeldKeys held(engine().input());
  // The fixture's router is built without HeldKeys, so this test makes its own, sharing the
  // fixture's focus ring.
  terminal::KeyRouter router(engine(), focus, &held);
  auto frameAt = [&](double now) {
    // Expired keys are let go before the step, so that the frame already sees them up.
    held.Release(now);
    Step();
    return engine().input().GetKey("W");
  };
  router.Handle(KeyPress::Char('w'), 0.0);
  EXPECT_TRUE(frameAt(0.05));
  EXPECT_TRUE(frameAt(0.50)) << "the terminal has not started repeating yet";
  router.Handle(KeyPress::Char('w'), 0.55);  // the first repeat
  EXPECT_TRUE(frameAt(0.60));
  router.Handle(KeyPress::Char('w'), 0.58);  // repeats come every few hundredths
  EXPECT_TRUE(frameAt(0.72)) << "0.14 s after the last repeat";
  EXPECT_FALSE(frameAt(0.73)) << "let go: no repeat for 0.15 s";
  // A lone tap moves for the first-repeat wait, then stops.
  router.Handle(KeyPress::Char('w'), 1.0);
  // W was let go at 0.73, so this press counts as a first one again. It lasts 0.70 s, and at
  // exactly 1.70 the key is up: the limit itself is already too late.
  EXPECT_TRUE(frameAt(1.69));
  EXPECT_FALSE(frameAt(1.70));
  // Space stays one key-down a press, so each press is an attack.
  router.Handle(KeyPress::Char(' '), 0.3);
  Step();
  EXPECT_TRUE(engine().input().GetKeyDown("Space"));
  // Space is not kept down by HeldKeys, so it is gone one frame later with no call to Release.
  Step();
  EXPECT_FALSE(engine().input().GetKey("Space"));
}

TEST_F(TerminalInputTest, DiagonalsHoldTwoKeysAndAnAttackDoesNotStopTheRun) {
  terminal::HeldKeys held(engine().input());
  terminal::KeyRouter router(engine(), focus, &held);
  auto heldAt = [&](double now) {
    held.Release(now);
    // The letters are added in the order of the loop below, not in the order pressed, so the
    // expected strings follow W, A, S, D.
    Step();
    std::string down;
    for (const char* key : {"W", "A", "S", "D"}) {
      if (engine().input().GetKey(key)) down += key;
    }
    return down;
  };
  router.Handle(KeyPress::Of(Key::PageUp), 0.0);
  EXPECT_EQ(heldAt(0.05), "WD");
  router.Handle(KeyPress::Of(Key::Pad1), 0.1);  // the numpad's 1: south-west
  EXPECT_EQ(heldAt(0.15), "WASD") << "north-east lets go only when it stops repeating";
  // W and D were pressed at 0.0 and ran out at 0.70; A and S, pressed at 0.1, last until 0.80.
  EXPECT_EQ(heldAt(0.75), "AS");

  // Holding W, then Space: the terminal stops repeating W, yet the run goes on.
  held.ReleaseAll();
  router.Handle(KeyPress::Char('w'), 1.0);
  router.Handle(KeyPress::Char('w'), 1.5);
  router.Handle(KeyPress::Char('w'), 1.55);
  // Without this key W would go at 1.70, 0.15 s after its last repeat. Another key gives the held
  // move keys the longer 0.70 s wait instead: Space at 1.6 carries W to 2.30, and the 3 at 2.2
  // carries it to 2.90, so at 2.95 it is up.
  router.Handle(KeyPress::Char(' '), 1.6);
  EXPECT_EQ(heldAt(1.62), "W");
  EXPECT_TRUE(engine().input().GetKeyDown("Space"));
  EXPECT_EQ(heldAt(2.2), "W") << "0.6 s after the attack, with no repeat since";
  router.Handle(KeyPress::Char('3'), 2.2);  // a skill too
  EXPECT_EQ(heldAt(2.8), "W");
  EXPECT_TRUE(engine().input().GetKeyDown("3"));
  EXPECT_EQ(heldAt(2.95), "") << "let go: no key for the first-repeat wait";
}

TEST(KeyBindingsTest, DefaultsAndAKeysFile) {
  KeyBindings keys;
  // Letters match in either case, and a key bound to nothing, such as x, gives None.
  const std::pair<KeyPress, KeyCommand> defaults[] = {
      {KeyPress::Char('w'), KeyCommand::MoveNorth},     {KeyPress::Char('W'), KeyCommand::MoveNorth},
      {KeyPress::Of(Key::Pad8), KeyCommand::MoveNorth}, {KeyPress::Of(Key::Home), KeyCommand::MoveNorthWest},
      {KeyPress::Of(Key::Pad9), KeyCommand::MoveNorthEast}, {KeyPress::Of(Key::End), KeyCommand::MoveSouthWest},
      {KeyPress::Of(Key::PageDown), KeyCommand::MoveSouthEast}, {KeyPress::Char(' '), KeyCommand::Attack},
      {KeyPress::Of(Key::Enter), KeyCommand::Click},    {KeyPress::Of(Key::Escape), KeyCommand::Back},
      {KeyPress::Char('p'), KeyCommand::Pause},         {KeyPress::Char('4'), KeyCommand::Skill4},
      {KeyPress::Char('Q'), KeyCommand::Quit},          {KeyPress::Char('x'), KeyCommand::None},
  };
  for (const auto& [key, command] : defaults) {
    EXPECT_EQ(keys.CommandOf(key), command) << KeyBindings::DisplayName(key);
  }

  // Each line is judged alone: a bad one is reported by number and skipped, and the rest still
  // apply. Comments and blank lines count towards the numbers. The text also tries indentation,
  // trailing spaces, a Windows line ending, key names in lower case and a last line without a
  // newline.
  const auto problems = keys.Apply(
      "# diagonals on the letters round W\n"
      "move-north-west = q\n"
      "  move-north-east = E KP9  \n"
      "quit = x\r\n"
      "jump = j\n"
      "pause = F13\n"
      "help\n"
      "attack =\n"
      "\n"
      "skill-1 = Space kp1");
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "keys.txt line 5: unknown command \"jump\"; its keys stay as they were",
                          "keys.txt line 6: unknown key \"F13\"; its keys stay as they were",
                          "keys.txt line 7: expected COMMAND = KEY...; its keys stay as they were",
                          "keys.txt line 8: no key for \"attack\"; its keys stay as they were",
                      }));
  // A good line replaces all keys of its command, so PageUp and Home end up with none. It also
  // takes its keys from whatever had them: q leaves quit, and Pad1 leaves move-south-west, which
  // keeps End.
  const std::pair<KeyPress, KeyCommand> changed[] = {
      {KeyPress::Char('q'), KeyCommand::MoveNorthWest}, {KeyPress::Char('e'), KeyCommand::MoveNorthEast},
      {KeyPress::Of(Key::Pad9), KeyCommand::MoveNorthEast}, {KeyPress::Of(Key::PageUp), KeyCommand::None},
      {KeyPress::Of(Key::Home), KeyCommand::None},      {KeyPress::Char('X'), KeyCommand::Quit},
      {KeyPress::Char('p'), KeyCommand::Pause},         {KeyPress::Char(' '), KeyCommand::Skill1},
      {KeyPress::Of(Key::Pad1), KeyCommand::Skill1},    {KeyPress::Of(Key::End), KeyCommand::MoveSouthWest},
  };
  for (const auto& [key, command] : changed) {
    EXPECT_EQ(keys.CommandOf(key), command) << KeyBindings::DisplayName(key);
  }
  EXPECT_EQ(keys.KeysOf(KeyCommand::Attack), std::vector<std::string>{}) << "Space went to the skill";
  // The names come back in their display form and in the order of the file.
  EXPECT_EQ(keys.KeysOf(KeyCommand::MoveNorthEast), (std::vector<std::string>{"E", "KP9"}));
}

TEST(KeyBindingsTest, TheStatusLinesHintNamesTheKeysThatWork) {
  KeyBindings keys;
  const std::vector<std::string> defaults{"? help",     "Q quit",       "Tab focus", "Enter click",
                                          "WASD move", "Space attack", "Esc back",  ": command"};
  EXPECT_EQ(terminal::KeyHints(keys), defaults);
  // The first two hints and the two spaces between them take 14 columns. "Tab focus" would make it
  // 25, past the 20 allowed. In 3 columns not even "? help" fits, so nothing is shown rather than
  // a cut-off hint.
  EXPECT_EQ(terminal::KeyHint(defaults, 20), "? help  Q quit") << "the less important go first";
  EXPECT_EQ(terminal::KeyHint(defaults, 3), "");

  ASSERT_TRUE(keys.Apply("help = h\nquit = x\nmove-north = Up\nmove-west = Left\nmove-south = Down\n"
                         "move-east = Right\nskill-1 = Space\n")
                  .empty());
  // One-letter move keys are run together as WASD, while longer names need slashes to stay
  // readable. Both go north, west, south, east.
  EXPECT_EQ(terminal::KeyHints(keys),
            (std::vector<std::string>{"H help", "X quit", "Tab focus", "Enter click", "Up/Left/Down/Right move",
                                      "Esc back", ": command"}))
      << "Space went to the skill: attack has no key to hint";
}

TEST(KeyBindingsTest, TheSessionReadsTheKeysFileOfTheDataDirectory) {
  testing::TempDir dir;
  // Written before the session exists, because the session reads its bindings when it is built.
  testing::WriteBytes(dir.path() / "keys.txt", "pause = z\nwalk = w\nquit = x\n");
  Engine engine(EngineSettings{dir.path(), 1, false});
  CommandTable table;
  terminal::TerminalSession session(engine, table);
  EXPECT_EQ(session.bindings().CommandOf(KeyPress::Char('z')), KeyCommand::Pause);
  EXPECT_EQ(session.bindings().CommandOf(KeyPress::Char('p')), KeyCommand::None);
  auto screenText = [&] {
    std::string all;
    const terminal::CharGrid screen = session.Draw(80, 24, 30);
    for (const auto& row : screen.rows()) all += row + "\n";
    return all;
  };
  std::string shown = screenText();
  EXPECT_NE(shown.find("error: keys.txt line 2: unknown command \"walk\""), std::string::npos) << shown;
  // The status line hints the keys as bound.
  EXPECT_NE(shown.find("? help  X quit"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Q quit"), std::string::npos) << shown;
  session.HandleKey(KeyPress::Char('?'));
  shown = screenText();
  // The help is built from the bindings in force, so it lists Z, the display form of the z in the
  // file.
  EXPECT_NE(shown.find("Z                   pause"), std::string::npos) << shown;

  // What cannot be read at all is one line, and every default stays.
  std::filesystem::remove(dir.path() / "keys.txt");
  // A directory under the file's name exists but cannot be read as a file, whichever user runs the
  // test.
  std::filesystem::create_directory(dir.path() / "keys.txt");
  KeyBindings keys;
  const auto problems = keys.Load(engine.files(), dir.path() / "keys.txt");
  ASSERT_EQ(problems.size(), 1u);
  // rfind with position 0 matches only at the start of the text, so this is a prefix check.
  EXPECT_EQ(problems[0].rfind("keys.txt: cannot be read", 0), 0u) << problems[0];
  EXPECT_EQ(keys.CommandOf(KeyPress::Char('p')), KeyCommand::Pause);
  EXPECT_TRUE(keys.Load(engine.files(), dir.path() / "none.txt").empty()) << "no file, no problem";
}

TEST(TerminalSessionTest, ATooSmallTerminalPausesTheGameUntilItGrows) {
  testing::TempDir dir;
  Engine engine(EngineSettings{dir.path(), 1, false});
  CommandTable table;
  terminal::TerminalSession session(engine, table);
  session.Draw(80, 24, 30);
  session.HandleKey(KeyPress::Char('w'), 0);
  // The arguments are the frame's length, the terminal's size and the current time on the same
  // clock as HandleKey. The result tells whether the game ran.
  EXPECT_TRUE(session.RunFrame(0.1, 80, 24, 0.05));
  EXPECT_TRUE(engine.input().GetKey("W"));
  const double before = engine.time().realtimeSinceStartup();

  session.Draw(79, 24, 30);
  // One column short is enough to pause. Thirty frames of 0.1 s would move the game's clock on by
  // three seconds if they counted.
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(session.RunFrame(0.1, 79, 24, 0.1));
  EXPECT_EQ(engine.time().realtimeSinceStartup(), before) << "no game time passes";
  EXPECT_FALSE(engine.input().GetKey("W")) << "the keys are let go";
  session.HandleKey(KeyPress::Char('w'), 0.2);
  session.HandleKey(KeyPress::Char('?'), 0.2);
  EXPECT_FALSE(session.helpShown()) << "nothing but quitting reaches a paused game";

  session.Draw(80, 24, 30);
  EXPECT_TRUE(session.RunFrame(0.1, 80, 24, 3.0));
  EXPECT_GT(engine.time().realtimeSinceStartup(), before);
  EXPECT_FALSE(engine.input().GetKey("W"));
  // One row short pauses as well, and this time the key is one that quits.
  session.Draw(80, 23, 30);
  session.HandleKey(KeyPress::Char('q'), 3.1);
  EXPECT_FALSE(session.running()) << "quitting does";
}

TEST(MouseReportTest, OnlyALeftPressIsAClick) {
  using terminal::LeftPressOf;
  // A body is button, column and row, closed by M for a press or m for a release. Cells are
  // counted from 1 there and from 0 in the result, so 23;16 becomes 22,15 and a column of 0 is
  // invalid. Shift adds 4 to the button number, which must not hide a left press.
  const std::pair<const char*, std::optional<std::pair<int, int>>> cases[] = {
      {"0;23;16M", std::pair{22, 15}}, {"4;1;1M", std::pair{0, 0}},  // Shift held
      {"0;300;50M", std::pair{299, 49}},                               // past the old encoding's reach
      {"0;23;16m", std::nullopt},                                      // the release
      {"1;5;5M", std::nullopt},  {"2;5;5M", std::nullopt},              // other buttons
      {"32;5;5M", std::nullopt}, {"64;5;5M", std::nullopt},             // a drag, the wheel
      {"0;0;5M", std::nullopt},  {"0;5M", std::nullopt},   {"0;5;5;5M", std::nullopt},
      {"x;5;5M", std::nullopt},  {"0;5;5", std::nullopt},  {"", std::nullopt},
  };
  for (const auto& [body, cell] : cases) {
    const auto click = LeftPressOf(body);
    // An assertion, not an expectation: once both agree, the cell below can be read without
    // checking it again.
    ASSERT_EQ(click.has_value(), cell.has_value()) << body;
    if (click) {
      EXPECT_EQ(std::pair(click->col, click->row), *cell) << body;
    }
  }
}

TEST(TerminalMessageAreaTest, WrapsLongLinesAndScrollsItsHistory) {
  terminal::MessageArea panel;
  EXPECT_FALSE(panel.Open(0));
  for (int i = 0; i < 10; ++i) panel.Add("line " + std::to_string(i), 1.0);
  panel.Add(std::string(25, 'x'), 1.0);  // wraps to 10 + 10 + 5
  // The lines were added at 1.0. The panel is open until kShowSeconds later, and closed at that
  // very moment.
  EXPECT_TRUE(panel.Open(2.0));
  EXPECT_FALSE(panel.Open(1.0 + terminal::MessageArea::kShowSeconds));
  // Ten short lines and one wrapped into three make 13 rows, of which the newest four are shown.
  EXPECT_EQ(panel.Rows(10, 4), (std::vector<std::string>{"line 9", "xxxxxxxxxx", "xxxxxxxxxx", "xxxxx"}));

  panel.Scroll(4, 10, 4);
  EXPECT_TRUE(panel.Open(100)) << "a scrolled panel stays open";
  const auto back = panel.Rows(10, 4);
  ASSERT_EQ(back.size(), 4u);
  EXPECT_EQ(back[0], "line 6");
  EXPECT_EQ(back[2], "line 8");
  EXPECT_NE(back[3].find("PgDn"), std::string::npos);
  panel.Scroll(1000, 10, 4);
  EXPECT_EQ(panel.Rows(10, 4)[0], "line 0") << "clamped at the oldest line";
  // Scrolling too far forward stops at the newest line, which also ends the scrolled state that
  // kept the panel open.
  panel.Scroll(-1000, 10, 4);
  EXPECT_FALSE(panel.scrolled());
}

TEST(TerminalSessionTest, HelpAdsAndTheSmallestScreen) {
  testing::TempDir dir;
  Engine engine(EngineSettings{dir.path(), 1, false});
  CommandTable table;
  terminal::TerminalSession session(engine, table);
  auto screenText = [&](int w = 80, int h = 24) {
    std::string all;
    const terminal::CharGrid screen = session.Draw(w, h, 30);
    for (const auto& row : screen.rows()) all += row + "\n";
    return all;
  };

  session.HandleKey(KeyPress::Char('?'));
  const std::string help = screenText();
  for (const char* key : {"Tab / Shift-Tab", "W A S D ", "Home PgUp End PgDn", "Space ", "Escape ", "P ",
                          "1 2 3 4 ", "Q / Ctrl-C", ": ", "keys.txt"}) {
    EXPECT_NE(help.find(key), std::string::npos) << key << "\n" << help;
  }
  session.HandleKey(KeyPress::Char('q'));  // any key closes the help; it does not quit
  EXPECT_FALSE(session.helpShown());
  EXPECT_TRUE(session.running());

  // Ctrl-C on the command line cancels the line instead of quitting.
  session.HandleKey(KeyPress::Char(':'));
  session.HandleKey(KeyPress::Char('x'));
  session.HandleKey(KeyPress::Of(Key::Interrupt));
  EXPECT_FALSE(session.prompt().open());
  EXPECT_TRUE(session.running());

  // A full-screen ad covers the screen and holds the game's keys until Enter closes it.
  SimulatedAds& ads = engine.Service<AdServices>().simulation();
  int closed = 0;
  ads.PushScreen("interstitial", &closed, [&] { ++closed; });
  EXPECT_NE(screenText().find("Advertisement: interstitial"), std::string::npos);
  session.HandleKey(KeyPress::Char('w'));
  engine.Frame(1.0 / 60);
  EXPECT_FALSE(engine.input().GetKey("W"));
  // The ad takes this Enter. Its callback must have run just once by the end of the next frame.
  session.HandleKey(KeyPress::Of(Key::Enter));
  engine.Frame(1.0 / 60);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(ads.OnScreen().empty());
  EXPECT_EQ(screenText().find("Advertisement"), std::string::npos);

  // Each size misses the minimum in one direction only, so neither limit can be dropped unnoticed.
  for (const auto& [w, h] : {std::pair{79, 24}, std::pair{80, 23}}) {
    const std::string notice = "terminal too small: 80x24 needed, now " + std::to_string(w) + "x" + std::to_string(h);
    const std::string shown = screenText(w, h);
    EXPECT_NE(shown.find(notice), std::string::npos) << shown;
  }
  // Narrower than the notice: on two lines.
  const std::string narrow = screenText(30, 10);
  // The notice needs 43 columns at this size. Broken after the colon it needs 19 and 23, which fit
  // in 30.
  EXPECT_NE(narrow.find("terminal too small:"), std::string::npos) << narrow;
  EXPECT_NE(narrow.find("80x24 needed, now 30x10"), std::string::npos) << narrow;
  EXPECT_EQ(screenText(80, 24).find("too small"), std::string::npos);

  // With no command line open, the same key quits.
  session.HandleKey(KeyPress::Of(Key::Interrupt));
  EXPECT_FALSE(session.running());
}

}  // namespace
}  // namespace mf
