#pragma once

#include <cstddef>

namespace mf {

// Where routine frames live. The scheduler resumes every due routine each frame, and each
// resume reads its frame, so frames sit side by side in slots of whole cache lines carved
// from large blocks, not scattered among the objects the game allocates: a frame of 65 to
// 128 bytes fills exactly two adjacent lines. A freed slot is kept for the next frame of its
// size; the blocks are never handed back, so the pool holds what the busiest moment needed.
//
// Frames larger than the biggest slot, and every frame in a build with AddressSanitizer
// (whose checks on the heap should see frames too), come from the ordinary heap.
//
// The engine runs on one thread; so does the pool (it takes no lock).
class FramePool {
 public:
  // Storage for a frame of `bytes`; throws std::bad_alloc when the heap is exhausted.
  static void* Allocate(std::size_t bytes);
  // Returns the storage of a frame of `bytes` (the size it was allocated with).
  static void Free(void* frame, std::size_t bytes) noexcept;
};

}  // namespace mf
