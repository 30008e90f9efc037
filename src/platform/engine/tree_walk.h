#pragma once

#include <cstddef>

#include "platform/engine/game_object.h"

namespace mf {

// What a tree walk's visitor wants after an object.
enum class WalkStep {
  Into,  // go on into the object's children
  Over,  // skip the object's children
  Stop,  // end the whole walk
};

// The one walk over an object tree: `root`, then its subtree depth first, each object before
// its children and children in their order. `visit(GameObject& object, int depth)` (depth 0
// for `root`) returns a WalkStep. False when a visitor stopped the walk. A visitor may add
// children as it goes (they are visited); it must not free any.
template <class F>
bool WalkTree(GameObject& root, F&& visit, int depth = 0) {
  switch (visit(root, depth)) {
    case WalkStep::Stop:
      return false;
    case WalkStep::Over:
      return true;
    case WalkStep::Into:
      break;
  }
  for (std::size_t i = 0; i < root.children().size(); ++i) {
    if (!WalkTree(*root.children()[i], visit, depth + 1)) return false;
  }
  return true;
}

}  // namespace mf
