#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math_types.h"

namespace mf {

class Engine;
class GameObject;

// Where a touch lands on the UI, and which controls a window covers: the one rule behind
// Button::CanClick and Slider::CanDrag, asked by the console, the front-ends and the tests.
//
// Drawing order: the roots as Engine::Roots() lists them (the active scene's, then those
// kept across loads), each tree depth first, an object before its children and children in
// their order. So children are drawn over their parent, later siblings over earlier ones and
// later roots over earlier ones, and a touch lands on what is drawn last.
//
// An element catches touches when it is active in the hierarchy, not marked for
// destruction, placed on the canvas (a non-empty rect) and carries an enabled Image with
// raycastTarget set, a Button or a Slider. Its area is its CanvasRect(), the left and top
// edges inside, the right and bottom edges outside.
//
// A touch on an element goes to the nearest Button or Slider on it or above it, so a
// button's own icon or mark passes the touch to its button.
//
// The catchers are listed in drawing order once and kept, with their rectangles, until the
// hierarchy changes (Engine::hierarchyVersion) or a frame passes; a query is a pass over the
// catchers drawn above the point, never a walk of the scene. A rectangle or raycastTarget
// changed in the middle of a frame, with nothing else changing, counts from the next frame.
class UiRaycast {
 public:
  // A touch-catching element and its rectangle on the canvas.
  struct Catcher {
    GameObject* object;
    Rect rect;
  };

  explicit UiRaycast(Engine& engine) : engine_(engine) {}

  // The engine's one instance (an engine service).
  static UiRaycast& Of(Engine& engine);

  // The top-most element that catches touches at `point` (canvas cells), or nullptr.
  GameObject* HitAt(Vector2 point);
  // The object whose Button or Slider a touch at `point` reaches: the nearest one with a
  // Button or Slider on the hit element or above it; nullptr when the touch reaches none.
  GameObject* ControlAt(Vector2 point);
  // What covers `control` (an object with a Button or Slider), as the player sees it:
  // nullptr when a touch at the centre of its rectangle reaches it, or when it has no
  // rectangle (nothing can cover what is not on the canvas). Otherwise the outermost object
  // that holds the top-most catcher there and does not hold `control`: the window
  // ("winExit"), not its backdrop; a picture beside the control in the same panel names
  // itself. Whether `control` is active is not asked here (see Button::CanClick).
  GameObject* CoveredBy(const GameObject& control);
  // Every catcher, bottom first (drawing order), for front-ends building a hit map.
  const std::vector<Catcher>& Catchers();

 private:
  void Refresh();

  Engine& engine_;
  std::vector<Catcher> catchers_;
  std::uint64_t version_ = 0;
  std::int64_t frame_ = -1;
};

// Shorthand for UiRaycast::Of(control's engine).CoveredBy(control) != nullptr.
bool IsCovered(const GameObject& control);

}  // namespace mf
