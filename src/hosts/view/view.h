#pragma once

// The view: one snapshot, per frame, of what is on screen, for every front-end to paint.
//
// It is built by ViewBuilder (view_builder.h) from the engine's UI rectangles, world
// transforms and spatial index, and it carries no notion of any front-end: no cells, no
// pixels, no colours of a palette, no keys. A front-end scales the canvas to its own
// surface, paints the widgets in order and the world under them, and sends input back
// through the automation layer (a touch at a canvas point, a click on a control).
//
// Units
//   UI     canvas units of the 120 x 40 reference canvas every rectangle is authored in:
//          x to the right, y down, (0, 0) the top-left corner.
//   World  metres on the ground plane: x to the east, z to the north; headings in degrees,
//          0 facing north (+z), 90 facing east (+x).
//
// Reading it
//   - `widgets` in drawing order: a front-end that paints them first to last gets the
//     overlaps right (children over their parents, later siblings over earlier ones, later
//     roots over earlier ones).
//   - `ControlAt(point)` and `HitAt(point)`: where a touch lands (the hit map).
//   - `focusOrder`: the controls Tab walks, in reading order.
//   - `world`: what lies around the player's animal, when there is one in play.
//   - `messages`: the player-facing message line (the game's events in the player's words).
//   - What is on screen but not in the game's own scene (simulated ads) is the ad services'
//     to report; the view leaves it out.
//
// The snapshot holds no pointer a front-end must keep valid: `object` handles are weak and
// read as empty once the object is gone. Build a new view every frame.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math_types.h"
#include "platform/engine/object.h"

namespace mf::view {

// The reference canvas.
inline constexpr float kCanvasWidth = 120;
inline constexpr float kCanvasHeight = 40;

enum class WidgetKind : std::uint8_t {
  Panel,   // an Image: a screen's backdrop, a window's frame, an icon, a mark (`picture`)
  Label,   // a Text of its own (a button's caption is the button's `text` instead)
  Button,  // a Button: `text` is its caption; `fill` < 1 when its image fills (a cool-down)
  Slider,  // a Slider the player can drag: `value` in [minValue, maxValue]
  Bar,     // a Slider the player cannot drag: a figure shown as a bar (health, progress)
};

// One thing drawn on the canvas.
struct Widget {
  WidgetKind kind = WidgetKind::Panel;
  // The object's name ("btnPlay"): for automation and tests to address it. Never a thing
  // to show a player.
  std::string name;
  // Weak handle on the object, to send input back through the automation layer.
  Ref<GameObject> object;
  // Axis-aligned bounds on the canvas (a turned or scaled rectangle: its placed bounds).
  Rect rect;
  // The turn of the placed rectangle on the canvas, degrees, counter-clockwise as seen.
  float rotation = 0;
  // Index of the nearest ancestor in `widgets`, or -1 (a widget at the top of its screen).
  int parent = -1;
  // Index of the root widget of its tree in `widgets` (itself for a root): the screen or
  // window it belongs to.
  int root = 0;
  // Nesting depth among drawn widgets: 0 for a root.
  int depth = 0;

  // Label: its text. Button: its caption (its own Text, else the first active child's).
  // Printable as given; may be empty. Newlines split lines.
  std::string text;
  // A shorter form of `text` the game gives for a surface too narrow for it; may be empty.
  std::string shortText;
  // The picture id of the object's Image ("Icon_Gazelle", "Mark_SelectedTab", "Lock");
  // empty for none. An id names art, not words: a front-end draws it or leaves it blank,
  // and never prints it (see PictureRole).
  std::string picture;
  // The Image's tint; alpha 0 is a clear image (catches touches, draws nothing), alpha
  // between 0 and 1 a see-through one (a dimmer over what is below). White for a widget
  // without an Image.
  Color color{1, 1, 1, 1};
  // The Image's fill amount, 0..1 (1: whole); for a Bar, its value as a share of its range.
  float fill = 1;

  // Sliders and bars.
  float value = 0, minValue = 0, maxValue = 1;

  // Whether touches landing on it stop here (an Image set to catch them, any button or
  // slider). A touch-catching widget blocks every widget below it in drawing order.
  bool catchesTouches = false;
  // Button or slider: interactable as set by the game (shown disabled when false).
  bool interactable = false;
  // Button or slider: the player can use it now under the one rule (interactable, active,
  // and the top-most touch-catching widget at its centre).
  bool usable = false;
  // The control the front-end's focus is on (ViewOptions::focused).
  bool focused = false;
  // A control the front-end holds pressed (ViewOptions::pressed).
  bool pressed = false;
  // A Text that is the caption of its parent button: the button draws it, so a front-end
  // skips it.
  bool captionOfParent = false;
  // Inside the radar (the widget whose picture is "MiniMap_Frame", and everything under
  // it): `world.radar` says the same in world terms, so a front-end that paints the radar
  // from there skips these.
  bool inRadar = false;
  // Part of the in-play key hints ("Move: W A S D ..."): a front-end shows it only where
  // keys are how the player plays, and not while a window is over it (ShowsKeyHint).
  bool keyHint = false;
};

// What a picture id stands for, so a front-end can draw it as art without a table of ids.
enum class PictureRole : std::uint8_t {
  None,         // no picture
  Backdrop,     // a screen's or window's panel art ("Panel_*", "Splash_*", "Background_*")
  Mark,         // the mark of a chosen item: the selected tab, quality, group ("Selected", "Mark_*")
  Lock,         // a lock over something not yet owned ("Lock")
  AnimalIcon,   // an animal kind's picture ("Icon_Gazelle", "Marker_Zebra", "Portrait_Lion")
  RadarArrow,   // the player's arrow in the radar ("MiniMap_Arrow")
  RadarFrame,   // the radar's round frame ("MiniMap_Frame")
  Art,          // any other picture: a button's or an item's art
};
PictureRole RoleOfPicture(std::string_view picture);

// The animal kinds, in the catalogue's order; -1 for none.
inline constexpr int kAnimalKindCount = 12;
// The kind's name as a player reads it ("Gazelle", "White Lion"); empty for an unknown kind.
std::string_view AnimalKindName(int kind);
// The kind a picture names by its last part ("Marker_Zebra" -> 6); -1 when it names none.
int AnimalKindOfPicture(std::string_view picture);

// --- The world around the player's animal ------------------------------------------------

enum class GroundKind : std::uint8_t { Grass, Stone, Tree, Water };

// A feature of the ground: deterministic from its place, so the same spot always shows the
// same feature and the player's movement is seen against it.
struct GroundFeature {
  GroundKind kind = GroundKind::Grass;
  float x = 0, z = 0;  // metres
};

// An area of water (a river), axis-aligned on the ground.
struct WaterArea {
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
  bool Contains(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
};

struct Animal {
  int kind = -1;  // see AnimalKindName
  Vector3 position{};
  float heading = 0;
  float health = 0, fullHealth = 0;
  bool dead = false;
  // One of what the player is hunting now (the radar marks it).
  bool target = false;
};

struct PlayerAnimal {
  // The animal the player chose to play (see AnimalKindName); -1 when the game does not say.
  int kind = -1;
  Vector3 position{};
  float heading = 0;
  // False once the animal has left the world while the hunt's scene stays (a won mission
  // takes it away behind the success window): the world is still drawn about the place it
  // last stood, without it.
  bool present = true;
  // Seconds of game time since the animal last swung (hit or miss), so a front-end can show
  // the strike; negative before its first swing.
  double sinceSwing = -1;
};

// One marker of the radar, placed by the minimap.
struct RadarMarker {
  Vector2 centre{};  // canvas units
  int kind = -1;
  float opacity = 1;  // below 1: fading on the rim, the animal is beyond the radar's reach
};

struct Radar {
  bool shown = false;
  Rect rect{};        // the round panel's bounds, canvas units
  Vector2 centre{};   // canvas units
  float arrowHeading = 0;  // the player's arrow: degrees, 0 pointing up (north)
  std::vector<RadarMarker> markers;
};

struct World {
  // False outside play (menus, splash): then nothing below is set.
  bool shown = false;
  PlayerAnimal player;
  // The part of the ground the snapshot covers: `radiusX` x `radiusZ` metres around the
  // player (ViewOptions::worldRadius).
  float radiusX = 0, radiusZ = 0;
  // Where the map ends: the ground outside [minX, maxX] x [minZ, maxZ] is no map.
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
  std::vector<GroundFeature> ground;
  std::vector<WaterArea> water;
  // The animals the spatial index holds within the covered area, bodies first (a living
  // animal standing on a body is painted over it), then in the index's order.
  std::vector<Animal> animals;
  // Every living target of the hunt, near or far, for a pointer at the edge of the screen
  // to a target outside the drawn area.
  std::vector<Animal> targets;
  Radar radar;

  bool OnMap(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
};

// --- The message line -------------------------------------------------------------------

struct Message {
  std::string text;
  double age = 0;  // seconds since it was posted (real time)
};

// --- The snapshot -----------------------------------------------------------------------

struct View {
  std::vector<Widget> widgets;
  // Indices in `widgets` of the controls focus moves through, in reading order (top to
  // bottom, then left to right): usable buttons and sliders only, so, when a window covers
  // the screen (its backdrop catches the touches), only that window's.
  std::vector<int> focusOrder;
  World world;
  // The latest messages still showing, oldest first (at most a few).
  std::vector<Message> messages;

  // The widget a touch at `point` stops on: the top-most touch-catching widget under it;
  // -1 for none.
  int HitAt(Vector2 point) const;
  // The control a touch at `point` reaches: the button or slider that the widget it stops
  // on belongs to (itself or its nearest control ancestor), when that control is usable;
  // -1 otherwise (a touch on a window's panel reaches nothing below it).
  int ControlAt(Vector2 point) const;
  // The index of the widget of `object`, or -1.
  int IndexOf(const GameObject* object) const;
  // The first widget named `name` in drawing order, or nullptr.
  const Widget* Find(std::string_view name) const;
  // The position of `index` in focusOrder, or -1.
  int FocusPosition(int index) const;
  // Where focus goes from none: the position in focusOrder of the first control (`step` > 0,
  // Tab) or the last (Shift-Tab) of the window on top, the root of the last usable control
  // drawn, so a dialog that has just opened takes the first key; -1 when nothing can focus.
  int FocusStart(int step) const;
  // Whether a later screen or window covers widget `index` at its centre (a touch there
  // lands on that window): the player sees it dimmed behind the window, if at all.
  bool Behind(int index) const;
  // Whether a front-end draws widget `index` as far as the key hints go: every widget but
  // a key hint, which shows only when `keysAreInput` and nothing covers it (Behind).
  bool ShowsKeyHint(int index, bool keysAreInput) const;
};

// What the front-end asks of the next snapshot.
struct ViewOptions {
  // The control its focus is on, and the ones held pressed (a finger on each of them, or
  // the mouse on one); marked in the widgets.
  const GameObject* focused = nullptr;
  std::span<const GameObject* const> pressed;
  // Metres around the player's animal the world part covers, each way.
  float worldRadiusX = 60;
  float worldRadiusZ = 24;
  // Seconds a message stays on the message line.
  double messageSeconds = 5;
};

}  // namespace mf::view
