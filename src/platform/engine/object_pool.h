#pragma once

#include <cstddef>

namespace mf {

// Where engine objects (game objects and components) live: blocks of equal-sized slots, one
// pool for each size rounded up to 16 bytes (up to kLargest; bigger objects come from the
// ordinary heap). Objects of one kind are so laid side by side in the order they were made,
// and a frame's pass over them (the Update list, a spawner's herd) streams through memory
// the processor can fetch ahead, instead of jumping about a heap shared with every string
// and vector. A freed slot is taken again first by the next object of its size. Memory is
// kept for reuse, never handed back, and the pools live as long as the process.
//
// Under AddressSanitizer there are no pools: every object is its own heap allocation, so a
// use after free is still caught.
class ObjectPool {
 public:
  static constexpr std::size_t kLargest = 1024;

  // Memory for an object of `size` bytes, aligned to 16. Thread-safe; throws std::bad_alloc
  // when the system has no more.
  static void* Allocate(std::size_t size);
  // Gives back what Allocate(size) returned, with the same size. Thread-safe.
  static void Free(void* memory, std::size_t size) noexcept;

  // Whether objects come from the pools in this build (not under AddressSanitizer).
  static bool pooling();
  // Pooled slots handed out and not yet given back, over every size.
  static std::size_t slotsInUse();
  // Pooled slots made so far, in use or free: grows only when no freed slot fits.
  static std::size_t slotsMade();
};

}  // namespace mf
