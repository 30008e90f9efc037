#pragma once

#include <array>
#include <cstddef>
#include <new>

namespace mf {

// Whether this build runs under AddressSanitizer: the engine's pools then stand aside and
// every allocation is the heap's own, so a use of freed memory is still caught.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// The core the engine's pools share (ObjectPool, FramePool): slots of equal size, one class
// for each size rounded up to 16 bytes, up to Classes x 16 bytes. A class hands out the slot
// freed last first, else carves the next one from the block its owner gave it; the owner
// chooses the blocks' sizes and any locking. Not thread-safe on its own.
template <std::size_t Classes>
class SlotClasses {
 public:
  static constexpr std::size_t kGrain = 16;
  static constexpr std::size_t kLargest = Classes * kGrain;
  static constexpr std::size_t kNone = Classes;

  // The class of a slot for `bytes`; kNone for 0 bytes or more than kLargest.
  static constexpr std::size_t ClassOf(std::size_t bytes) {
    return bytes == 0 || bytes > kLargest ? kNone : (bytes + kGrain - 1) / kGrain - 1;
  }
  static constexpr std::size_t SlotBytes(std::size_t c) { return (c + 1) * kGrain; }

  // A slot of class `c`: the one freed last, else the next carved from the class's block.
  // When the block has no room for another, `grow(c)` gives the class a new one (by Carve).
  template <class Grow>
  void* Take(std::size_t c, Grow&& grow) {
    if (void* slot = TakeFreed(c)) return slot;
    if (void* slot = TakeCarved(c)) return slot;
    grow(c);
    return TakeCarved(c);
  }
  // Class `c` carves from [block, block + bytes) from now on; the rest of its old block,
  // less than one slot, stays unused.
  void Carve(std::size_t c, char* block, std::size_t bytes) {
    classes_[c].next = block;
    classes_[c].end = block + bytes;
  }
  // Gives a slot of class `c` back: the next taken of its class.
  void Give(std::size_t c, void* slot) { classes_[c].free = ::new (slot) FreeSlot{classes_[c].free}; }
  // Slots carved so far, over every class, in use or freed.
  std::size_t carved() const { return carved_; }

 private:
  struct FreeSlot {
    FreeSlot* next;
  };
  struct Class {
    FreeSlot* free = nullptr;
    char* next = nullptr;
    char* end = nullptr;
  };
  // The slot of class `c` freed last, or nullptr when none is free. The slot after it is
  // fetched ahead: freed memory is often long out of the caches (a big scene's frame has
  // been through them since), and the next take of the class then finds its link at hand
  // instead of waiting on memory for it.
  void* TakeFreed(std::size_t c) {
    Class& k = classes_[c];
    FreeSlot* slot = k.free;
    if (slot) {
      k.free = slot->next;
      __builtin_prefetch(k.free, 1);  // a hint: never faults, even on nullptr
    }
    return slot;
  }
  // The next slot carved from class `c`'s block, or nullptr when the block has no room.
  void* TakeCarved(std::size_t c) {
    Class& k = classes_[c];
    const std::size_t bytes = SlotBytes(c);
    if (static_cast<std::size_t>(k.end - k.next) < bytes) return nullptr;
    void* slot = k.next;
    k.next += bytes;
    ++carved_;
    return slot;
  }

  std::array<Class, Classes> classes_{};
  std::size_t carved_ = 0;
};

}  // namespace mf
