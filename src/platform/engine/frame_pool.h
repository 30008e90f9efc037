#pragma once

#include <cstddef>

namespace mf {

// Where routine frames live. The scheduler resumes every due routine each frame and each
// resume reads its frame, and stopping an owner's routines walks their frames: so frames sit
// packed side by side, one pool per size rounded up to 16 bytes, carved from large blocks.
// They are kept apart from the engine objects' pools (ObjectPool), where a frame would share
// slots with components of its size and an owner's frames would drift apart as objects come
// and go; and the pool takes no lock, as routines are made, resumed and freed only on the
// engine's thread. A freed slot is taken again first by the next frame of its size; the
// blocks are never handed back.
//
// Frames larger than the biggest slot, and every frame under AddressSanitizer (so that a use
// of a freed frame is still caught), come from the ordinary heap.
class FramePool {
 public:
  // Storage for a frame of `bytes`, aligned to 16; throws std::bad_alloc when the system has
  // no more.
  static void* Allocate(std::size_t bytes);
  // Gives back what Allocate(bytes) returned, with the same size.
  static void Free(void* frame, std::size_t bytes) noexcept;
};

}  // namespace mf
