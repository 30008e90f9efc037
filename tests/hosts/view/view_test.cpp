/*
 * Builds snapshots of the engine's state and checks what a host would draw from them: widgets in
 * drawing order, hit testing, focus order, the world around the player, and messages. Four
 * fixtures set the stage: the main menu, bare widgets, bare animals, and the loaded hunt with its
 * dialog closed; the focus test runs an engine of its own. A snapshot is fixed once built, so
 * after a click, a key or a change of state the tests build another, usually after running frames.
 * Widget indices belong to the snapshot they came from and are looked up afresh in the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/scenes.h"
#include "data/game_data.h"
#include "data/global_value.h"
#include "hosts/view/view_builder.h"
#include "hosts/view/world_builder.h"
#include "menus/menu_fixture.h"
#include "platform/engine/automation.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_host.h"
#include "platform/engine/image.h"
#include "platform/engine/slider.h"
#include "platform/engine/ui_raycast.h"
#include "platform/packages/ai_agent.h"
#include "platform/packages/ai_target.h"
#include "platform/packages/animal_stats.h"
#include "hosts/widget_test.h"

namespace mf {
namespace {

using view::View;
using view::WidgetKind;

// Hit tests aim at the middle of a rectangle, where edge rules play no part: {10, 10, 20, 3} gives
// (20, 11.5).
Vector2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// The tests here look up and click main menu objects without any set-up, so they rely on the base
// fixture leaving that menu open.
class ViewMenuTest : public testing::MenuTest {};

TEST_F(ViewMenuTest, TheMainMenusPlayLiesAtItsRectangle) {
  const View v = view::BuildView(engine());
  const view::Widget* play = v.Find("Play");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->kind, WidgetKind::Button);
  EXPECT_EQ(play->text, "Play");
  // Exact equality: the view passes canvas rectangles on unscaled, and fitting them to a surface
  // is left to the host.
  EXPECT_EQ(play->rect, engine().Find("Play")->CanvasRect());
  EXPECT_TRUE(play->usable);
  const int index = v.IndexOf(engine().Find("Play"));
  EXPECT_EQ(v.ControlAt(Centre(play->rect)), index);
  // FocusPosition takes a widget index and answers with a place in focusOrder, where -1 means the
  // widget is not in it.
  EXPECT_GE(v.FocusPosition(index), 0);
  EXPECT_FALSE(v.world.shown) << "the menus show the animal only as a model";
  // The focus order holds usable controls only, in reading order.
  for (std::size_t i = 1; i < v.focusOrder.size(); ++i) {
    const Rect& a = v.widgets[static_cast<std::size_t>(v.focusOrder[i - 1])].rect;
    const Rect& b = v.widgets[static_cast<std::size_t>(v.focusOrder[i])].rect;
    // Reading order is top to bottom, then left to right among widgets with exactly the same y.
    // Two controls whose tops differ even slightly are ordered by y alone.
    EXPECT_TRUE(a.y < b.y || (a.y == b.y && a.x <= b.x));
  }
  for (int i : v.focusOrder) EXPECT_TRUE(v.widgets[static_cast<std::size_t>(i)].usable);
}

TEST_F(ViewMenuTest, TheHitMapIsTheEnginesOneRule) {
  // The main menu, then the exit prompt over it: at every point of the canvas the view's
  // hit map says what the engine's UI raycast says.
  for (const bool prompt : {false, true}) {
    SCOPED_TRACE(prompt ? "exit prompt open" : "main menu");
    if (prompt) {
      ASSERT_TRUE(engine().Find("OnExitClick")->GetComponent<Button>()->Click());
      // The click is made on the component itself; a frame then runs so that the prompt is open
      // before the view and the raycast are compared.
      Step();
    }
    const View v = view::BuildView(engine());
    UiRaycast& ray = UiRaycast::Of(engine());
    // Samples lie in the middle of each canvas unit, 0.5, 1.5 and so on, so a widget edge on a
    // whole number never falls on a sample and the two sides cannot differ over an edge alone.
    for (float y = 0.5f; y < view::kCanvasHeight; y += 1) {
      for (float x = 0.5f; x < view::kCanvasWidth; x += 1) {
        const int hit = v.HitAt({x, y});
        EXPECT_EQ(hit < 0 ? nullptr : v.widgets[static_cast<std::size_t>(hit)].object.get(), ray.HitAt({x, y}))
            << x << "," << y;
        const int control = v.ControlAt({x, y});
        GameObject* reached = ray.ControlAt({x, y});
        // The raycast can name an object that has no Button or one that cannot be clicked now,
        // while the view answers -1 there. The engine's answer is therefore reduced to clickable
        // buttons before the two are compared.
        const Button* button = reached ? reached->GetComponent<Button>() : nullptr;
        const bool usable = button && button->CanClick();
        EXPECT_EQ(control < 0 ? nullptr : v.widgets[static_cast<std::size_t>(control)].object.get(),
                  usable ? reached : nullptr)
            << x << "," << y;
      }
    }
  }
}

class ViewTest : public testing::WidgetTest {
 protected:
  Button& AddButton(std::string name, Rect rect, GameObject* parent = nullptr) {
    GameObject& o = Widget(std::move(name), rect, parent);
    // The caption is read back from the object because `name` has been moved from by this point.
    Label(o, o.name());
    return o.AddComponent<Button>();
  }
};

TEST_F(ViewTest, APointOnAnOpenWindowLandsOnTheWindow) {
  Button& under = AddButton("btnUnder", {10, 10, 20, 3});
  AddButton("btnBeside", {90, 30, 20, 3});
  // A window as the screens make them: a see-through backdrop over the whole canvas that
  // catches touches, its panel in the middle.
  GameObject& window = Widget("winExit", {0, 0, 120, 40});
  window.AddComponent<Image>().color = {0, 0, 0, 0.5f};
  GameObject& panel = Widget("Image", {5, 5, 60, 20}, &window);
  panel.AddComponent<Image>().picture = "Panel_Exit";
  Button& yes = AddButton("btnYes", {35, 9, 10, 3}, &panel);

  const View v = view::BuildView(engine());
  // The index of the panel, not of winExit. Both cover the point tested next, and the panel has to
  // win because a child lies over its parent.
  const int windowIndex = v.IndexOf(&panel);
  // The middle of btnUnder is (20, 11.5), inside the panel, which starts at (5, 5) and is 60 x 20.
  // The same point is tried again once the window is closed.
  const Vector2 onUnder = Centre(under.gameObject().CanvasRect());
  EXPECT_EQ(v.HitAt(onUnder), windowIndex);
  EXPECT_EQ(v.ControlAt(onUnder), -1) << "the window's panel takes the touch";
  // The button is still active and interactable; being covered is enough to make it unusable.
  EXPECT_FALSE(v.widgets[static_cast<std::size_t>(v.IndexOf(&under.gameObject()))].usable);
  EXPECT_EQ(v.ControlAt(Centre(yes.gameObject().CanvasRect())), v.IndexOf(&yes.gameObject()));
  EXPECT_EQ(v.HitAt({100, 35}), v.IndexOf(&window)) << "the backdrop covers the rest";
  // Tab walks the window's controls only.
  ASSERT_EQ(v.focusOrder.size(), 1u);
  // btnBeside is not under the panel, yet it is left out as well, because the backdrop covers it.
  EXPECT_EQ(v.focusOrder[0], v.IndexOf(&yes.gameObject()));

  // Closed, the screen below takes touches and focus again.
  window.SetActive(false);
  // `v` still describes the open window, so the closed state needs a snapshot of its own.
  const View after = view::BuildView(engine());
  EXPECT_EQ(after.ControlAt(onUnder), after.IndexOf(&under.gameObject()));
  EXPECT_EQ(after.focusOrder.size(), 2u);
}

TEST_F(ViewTest, WidgetsCarryTheirStateInDrawingOrder) {
  GameObject& panel = Widget("Panel", {0, 0, 60, 20});
  panel.AddComponent<Image>().picture = "Panel_Settings";
  GameObject& tab = Widget("TopButtonsClick0", {2, 2, 19, 3}, &panel);
  Label(Widget("Text", {0, 0, 19, 3}, &tab), "Customize");
  Button& tabButton = tab.AddComponent<Button>();
  Widget("selected", {0, 3, 19, 1}, &tab).AddComponent<Image>().picture = "Mark_SelectedTab";
  Slider& volume = Widget("sldVolume", {2, 8, 20, 1}, &panel).AddComponent<Slider>();
  volume.SetValue(0.25f);
  Slider& health = Widget("HealthBar", {2, 10, 20, 1}, &panel).AddComponent<Slider>();
  health.interactable = false;
  health.SetValue(0.5f);
  Button& off = AddButton("btnOff", {30, 2, 10, 3}, &panel);
  off.interactable = false;

  view::ViewOptions options;
  // Focus belongs to the host and not to the engine: it is handed in with the options and comes
  // back as the widget's `focused` flag.
  options.focused = &tab;
  const View v = view::BuildView(engine(), options);
  // A parent comes before its children, and siblings follow in the order they were made: 0 Panel,
  // 1 the tab, 2 its Text, 3 selected, 4 sldVolume, 5 HealthBar, 6 btnOff. The indices below rest
  // on this order.
  ASSERT_EQ(v.widgets.size(), 7u);
  EXPECT_EQ(v.widgets[0].name, "Panel");
  EXPECT_EQ(view::RoleOfPicture(v.widgets[0].picture), view::PictureRole::Backdrop);
  const view::Widget& t = v.widgets[1];
  EXPECT_EQ(t.kind, WidgetKind::Button);
  EXPECT_EQ(t.text, "Customize") << "a button's caption is its first child's text";
  EXPECT_TRUE(t.focused && t.usable);
  EXPECT_EQ(t.parent, 0);
  // The child's text is already carried by the tab, and this flag lets a host tell it from a label
  // in its own right.
  EXPECT_TRUE(v.widgets[2].captionOfParent);
  EXPECT_EQ(view::RoleOfPicture(v.widgets[3].picture), view::PictureRole::Mark);
  EXPECT_EQ(v.widgets[4].kind, WidgetKind::Slider);
  EXPECT_FLOAT_EQ(v.widgets[4].value, 0.25f);
  // A slider that is not interactable becomes a Bar, and its amount is then read from `fill`
  // instead of `value`.
  EXPECT_EQ(v.widgets[5].kind, WidgetKind::Bar);
  EXPECT_FLOAT_EQ(v.widgets[5].fill, 0.5f);
  EXPECT_FALSE(v.widgets[6].usable);
  EXPECT_FALSE(v.widgets[6].interactable);
  EXPECT_EQ(v.FocusPosition(6), -1);
  (void)tabButton;
}

class ViewWorldTest : public testing::EngineTest {
 protected:
  // Makes a player's animal from a position and an AiTarget alone; no scene, roster or HUD takes
  // part.
  GameObject& Player(Vector3 at) {
    GameObject& o = engine().CreateGameObject("Player_Lion");
    o.transform().SetPosition(at);
    o.AddComponent<AiTarget>();
    return o;
  }
  // The object is placed before its agent is added, so the agent starts out where the test wants
  // it. Health comes from the kind's stats, which is why the tests compare it with fullHealth and
  // not with a number.
  AiAgent& Hunted(int kind, Vector3 at) {
    GameObject& o = engine().CreateGameObject("Animal");
    o.transform().SetPosition(at);
    auto& agent = o.AddComponent<AiAgent>();
    agent.Apply(HuntedKindStatsFor(kind));
    return agent;
  }
};

TEST_F(ViewWorldTest, TheWorldListsTheAnimalsTheIndexHoldsNearThePlayer) {
  GameObject& player = Player({100, 0, 50});
  player.transform().SetHeading(90);
  Hunted(6, {103, 0, 54}).TakeDamage(15);  // a zebra, 3 east and 4 north
  Hunted(10, {96, 0, 50}).Die();           // a gazelle's body
  Hunted(4, {400, 0, 50});                 // a lion far away

  view::ViewOptions options;
  // The radii reach out from the player in both directions. The zebra is 3 and 4 units off and the
  // gazelle 4, inside 40 x 20; the lion is 300 off along x and has to be left out.
  options.worldRadiusX = 40;
  options.worldRadiusZ = 20;
  // No frame has run since the animals were made, so the snapshot has to find them, and the damage
  // and death, without one.
  const View v = view::BuildView(engine(), options);
  ASSERT_TRUE(v.world.shown);
  EXPECT_EQ(v.world.player.position, (Vector3{100, 0, 50}));
  EXPECT_FLOAT_EQ(v.world.player.heading, 90);
  ASSERT_EQ(v.world.animals.size(), 2u);
  // The zebra was made first, so this order comes from the bodies-first rule and not from
  // creation.
  EXPECT_EQ(v.world.animals[0].kind, 10);
  EXPECT_TRUE(v.world.animals[0].dead) << "bodies first";
  EXPECT_EQ(v.world.animals[1].kind, 6);
  EXPECT_EQ(view::AnimalKindName(v.world.animals[1].kind), "Zebra");
  EXPECT_FLOAT_EQ(v.world.animals[1].health, v.world.animals[1].fullHealth - 15);
  EXPECT_EQ(v.world.animals[1].position, (Vector3{103, 0, 54}));

  // The ground is the same at the same place, and moving shows against it.
  EXPECT_FALSE(v.world.ground.empty());
  const View again = view::BuildView(engine(), options);
  // The sizes are asserted first because the loop indexes both lists with the same i.
  ASSERT_EQ(again.world.ground.size(), v.world.ground.size());
  for (std::size_t i = 0; i < v.world.ground.size(); ++i) {
    EXPECT_EQ(again.world.ground[i].x, v.world.ground[i].x);
    EXPECT_EQ(again.world.ground[i].kind, v.world.ground[i].kind);
  }
  for (const view::GroundFeature& g : v.world.ground) {
    // One spacing of slack is allowed past the radius on either axis, so a feature may lie
    // slightly outside the area asked for.
    EXPECT_LE(std::abs(g.x - 100), 40 + view::kGroundSpacing);
    EXPECT_LE(std::abs(g.z - 50), 20 + view::kGroundSpacing);
  }
}

TEST_F(ViewWorldTest, TheMessageLineCarriesWhatWasPostedWhileItShows) {
  Step();
  engine().messages().Post("Gazelle down");
  engine().messages().Post("Gazelle down");  // a repeat refreshes, it does not pile up
  EXPECT_EQ(engine().messages().posted(), 1u);
  Run(1);
  engine().messages().Post("Not enough coins");
  view::ViewOptions options;
  options.messageSeconds = 3;
  // The first text is 1 second old here and the second is new, both within the 3 seconds. After
  // 2.5 more seconds they are 3.5 and 2.5 seconds old, so only the second is left.
  View v = view::BuildView(engine(), options);
  ASSERT_EQ(v.messages.size(), 2u);
  EXPECT_EQ(v.messages[0].text, "Gazelle down");
  EXPECT_EQ(v.messages[1].text, "Not enough coins");
  Run(2.5);
  v = view::BuildView(engine(), options);
  ASSERT_EQ(v.messages.size(), 1u) << "the older one has gone";
  EXPECT_EQ(v.messages[0].text, "Not enough coins");
  EXPECT_FALSE(engine().log().Contains("Not enough coins")) << "a message is not logged";
}

}  // namespace
}  // namespace mf

namespace mf {
namespace {

using view::View;

// The game's own gameplay scene: the first mission hunts one gazelle.
class ViewGameplayTest : public testing::EngineTest {
 protected:
  // The order matters: the game is registered before its scene is loaded, and frames run before
  // the click so that the dialog is there to close, then again so that the hunt is under way when
  // a test begins.
  ViewGameplayTest() {
    RegisterGame(engine());
    EngineHost::LoadSceneNow(engine(), kGamePlayScene);
    Step(2);
    automation.Click("CloseDailoge");
    Step(2);
  }
  // Texts from the engine's own record, oldest first. Unlike the messages of a view, they are not
  // cut off by messageSeconds.
  std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const PlayerMessage& m : engine().messages().recent()) out.push_back(m.text);
    return out;
  }
  // Members are initialised before the constructor's body runs, so the body can already click with
  // it; the engine comes from the base class, which is built earlier still.
  Automation automation{engine()};
};

// Focus from none starts in the window on top: the mission's dialog, then the pause window,
// though the HUD's Pause comes first in reading order.
TEST(ViewFocusTest, FromNothingFocusStartsInTheWindowOnTop) {
  // The hunt fixture closes the dialog as it starts, so this test sets up its own engine to see it
  // open. The directory is declared first and so outlives the engine that uses it.
  testing::TempDir dir;
  Engine engine(EngineSettings{dir.path()});
  engine.MakeCurrent();
  RegisterGame(engine);
  ASSERT_TRUE(EngineHost::LoadSceneNow(engine, kGamePlayScene));
  for (int i = 0; i < 2; ++i) engine.Frame(1.0 / 60);
  // Names the widget that focus lands on when nothing has it, or "-" for none. FocusStart answers
  // with a place in focusOrder, which has to be turned into a widget index before the name can be
  // read.
  auto start = [&](int step) {
    const View v = view::BuildView(engine);
    const int at = v.FocusStart(step);
    return at < 0 ? std::string("-") : v.widgets[static_cast<std::size_t>(v.focusOrder[static_cast<std::size_t>(at)])].name;
  };
  const View intro = view::BuildView(engine);
  ASSERT_FALSE(intro.focusOrder.empty());
  EXPECT_EQ(intro.widgets[static_cast<std::size_t>(intro.focusOrder[0])].name, "btnPause");
  EXPECT_EQ(start(1), "CloseDailoge");
  // Going forward starts at the window's first control and going back at its last. In the dialog
  // they are the same one; in the pause window they are btnResume and btnHome.
  EXPECT_EQ(start(-1), "CloseDailoge");

  Automation automation(engine);
  ASSERT_TRUE(automation.Click("CloseDailoge").ok());
  ASSERT_TRUE(automation.Click("btnPause").ok());
  for (int i = 0; i < 2; ++i) engine.Frame(1.0 / 60);
  EXPECT_EQ(start(1), "btnResume");
  EXPECT_EQ(start(-1), "btnHome");
}

TEST_F(ViewGameplayTest, TheHuntShowsItsTargetAndTheMessageLineHearsTheEvents) {
  const View v = view::BuildView(engine());
  ASSERT_TRUE(v.world.shown);
  EXPECT_TRUE(v.world.radar.shown) << "the HUD's radar";
  ASSERT_EQ(v.world.targets.size(), 1u);
  EXPECT_EQ(view::AnimalKindName(v.world.targets[0].kind), "Gazelle");
  EXPECT_TRUE(v.world.targets[0].target);

  // The map: its ground ends 150 m out each way, the river runs across it, and the player's
  // animal stops at the edge.
  EXPECT_FLOAT_EQ(v.world.maxX, 150);
  EXPECT_FLOAT_EQ(v.world.minZ, -150);
  ASSERT_EQ(v.world.water.size(), 1u);
  EXPECT_TRUE(v.world.water[0].Contains(-45, 100));
  GameObject* player = engine().Find("Player");
  ASSERT_NE(player, nullptr);
  player->transform().SetPosition({149, 0, 0});
  // The animal starts one metre short of the edge, and a second of holding the key would carry it
  // past 150 if nothing stopped it. The key is let go before the position is read.
  engine().input().SetKeyHeld("D", true);
  Run(1);
  engine().input().SetKeyHeld("D", false);
  Step();
  EXPECT_FLOAT_EQ(player->transform().position().x, 150);
  // The edge itself counts as on the map, so an animal stopped there is still on it.
  EXPECT_TRUE(view::BuildView(engine()).world.OnMap(150, 0));

  AiAgent* gazelle = engine().FindObjectOfType<AiAgent>();
  ASSERT_NE(gazelle, nullptr);
  gazelle->Die();
  // The mission ends some time after the kill, so the run has to be long enough for its message to
  // follow the first one.
  Run(3.5);
  const std::vector<std::string> said = Messages();
  ASSERT_GE(said.size(), 2u);
  EXPECT_EQ(said[0], "Gazelle down");
  // rfind with position 0 matches only at the start, so this asks for the beginning of the message
  // and leaves open what follows the coins.
  EXPECT_EQ(said.back().rfind("Mission complete: +100 coins", 0), 0u) << said.back();
  EXPECT_FALSE(engine().log().Contains("Gazelle down")) << "messages stay out of the log";
  const View after = view::BuildView(engine());
  ASSERT_FALSE(after.messages.empty());
  EXPECT_EQ(after.messages.back().text, said.back());
}

TEST_F(ViewGameplayTest, TheKeyHintsShowWhereKeysAreTheInputAndNeverUnderAWindow) {
  // Gives the index of the first key hint, or -1. It is called again for each new view, as an
  // index from an earlier one may no longer fit.
  const auto hint = [](const View& v) {
    for (std::size_t i = 0; i < v.widgets.size(); ++i) {
      if (v.widgets[i].keyHint) return static_cast<int>(i);
    }
    return -1;
  };
  const View hunt = view::BuildView(engine());
  const int at = hint(hunt);
  ASSERT_GE(at, 0) << "the in-play overlay is the key hints";
  EXPECT_NE(hunt.widgets[static_cast<std::size_t>(at)].text.find("W A S D"), std::string::npos);
  EXPECT_TRUE(hunt.ShowsKeyHint(at, true)) << "keys are the input: shown";
  EXPECT_FALSE(hunt.ShowsKeyHint(at, false)) << "a touch screen: not shown";
  EXPECT_EQ(std::count_if(hunt.widgets.begin(), hunt.widgets.end(), [](const view::Widget& w) { return w.keyHint; }), 1)
      << "nothing else of the HUD is a key hint";

  // A see-through window over the hunt hides them: the pause window, then the success one.
  ASSERT_TRUE(automation.Click("btnPause"));
  Step();
  const View paused = view::BuildView(engine());
  // The hint is still among the widgets while the game is paused. Hiding it is the work of
  // ShowsKeyHint, so a host that draws by the widget list alone would show it under the window.
  ASSERT_GE(hint(paused), 0);
  EXPECT_TRUE(paused.Behind(hint(paused)));
  EXPECT_FALSE(paused.ShowsKeyHint(hint(paused), true));
  ASSERT_TRUE(automation.Click("btnResume"));
  Step();
  const View resumed = view::BuildView(engine());
  EXPECT_TRUE(resumed.ShowsKeyHint(hint(resumed), true)) << "back after the pause";
  engine().FindObjectOfType<AiAgent>()->Die();
  Run(3.5);
  ASSERT_TRUE(*automation.IsActive("winLevelUp"));
  const View won = view::BuildView(engine());
  ASSERT_GE(hint(won), 0);
  EXPECT_FALSE(won.ShowsKeyHint(hint(won), true));
}

TEST_F(ViewGameplayTest, TheSnapshotTellsHowLongAgoThePlayersAnimalSwung) {
  view::ViewBuilder builder(engine());
  // A negative time means that no swing has been seen, which keeps it apart from 0, a swing in
  // this very frame.
  EXPECT_LT(builder.Build().world.player.sinceSwing, 0) << "no swing yet";
  // A swing between two snapshots, as a tap lands between two frames.
  engine().input().SetKeyHeld("Space", true);
  // The key is down for one frame only and up again before the next snapshot, so the swing has to
  // be known from its time and not from the key's state.
  Step();
  engine().input().SetKeyHeld("Space", false);
  const double just = builder.Build().world.player.sinceSwing;
  EXPECT_GE(just, 0);
  EXPECT_LT(just, 0.05);
  Run(0.5);
  EXPECT_NEAR(builder.Build().world.player.sinceSwing, 0.5, 0.05);
}

TEST_F(ViewGameplayTest, ThePlayersAnimalIsTheKindTheRosterSaysWasChosen) {
  const auto& roster = engine().Service<GameData>().charactersData.characters;
  ASSERT_GE(roster.size(), 4u);
  for (std::size_t i = 0; i < roster.size(); ++i) {
    SCOPED_TRACE(roster[i].name);
    // The choice is made before the scene loads, as the player's animal is created during loading.
    GlobalValue::SetCurrentPlayer(static_cast<int>(i));
    EngineHost::LoadSceneNow(engine(), kGamePlayScene);
    Step(2);
    const View v = view::BuildView(engine());
    ASSERT_TRUE(v.world.shown);
    // The kind's name is compared with the roster's as text, so a roster entry renamed without its
    // kind fails here.
    EXPECT_EQ(view::AnimalKindName(v.world.player.kind), roster[i].name);
  }
}

TEST_F(ViewGameplayTest, AWonMissionKeepsTheWorldBehindItsWindowWithoutThePlayer) {
  view::ViewBuilder builder(engine());
  // Copied by value, so it still holds the old position after the builder has made further
  // snapshots.
  const Vector3 stood = builder.Build().world.player.position;
  ASSERT_TRUE(builder.last().world.player.present);
  AiAgent* gazelle = engine().FindObjectOfType<AiAgent>();
  ASSERT_NE(gazelle, nullptr);
  gazelle->Die();
  Run(3.5);
  ASSERT_TRUE(*automation.IsActive("winLevelUp"));
  ASSERT_EQ(engine().Find("Player"), nullptr) << "the won mission takes the player's animal away";
  const View& behind = builder.Build();
  ASSERT_TRUE(behind.world.shown) << "the ground stays under the success window";
  EXPECT_FALSE(behind.world.player.present);
  // The player's object is gone, so the place has to be the one known from the earlier snapshot;
  // the same builder makes both for that reason.
  EXPECT_EQ(behind.world.player.position, stood);
  EXPECT_FALSE(behind.world.ground.empty());

  // Back in the menus there is no world at all.
  ASSERT_TRUE(automation.Click("winLevelUp/btnHome"));
  Run(6);
  // The remembered place must not keep the world alive once the hunt's scene has been left.
  EXPECT_FALSE(builder.Build().world.shown);
}

}  // namespace
}  // namespace mf
