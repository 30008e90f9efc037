#pragma once

#include <cstddef>
#include <cstdint>

namespace mf {

// What the spatial index keeps on each game object: where it was last filed. Only
// SpatialIndex reads or writes it.
struct SpatialSlot {
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // Its place in the index's moved list, if it is on it (GameObject::movedPending_ says
  // whether, on the object's first cache line).
  std::size_t dirtyIndex = kNone;
  std::uint64_t serial = 0;        // order of creation: a stable tie-break
  bool indexed = false;
  // Set during one filing pass (its `stamp`): the object or one of its ancestors is on the
  // moved list.
  bool underMoved = false;
  std::uint64_t stamp = 0;
  std::int64_t cell = 0;
  std::size_t indexInCell = kNone;
};

}  // namespace mf
