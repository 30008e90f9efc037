#include "platform/engine/frame_pool.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define MF_FRAMES_ON_THE_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MF_FRAMES_ON_THE_HEAP 1
#endif
#endif

namespace mf {

#ifdef MF_FRAMES_ON_THE_HEAP

void* FramePool::Allocate(std::size_t bytes) { return ::operator new(bytes); }
void FramePool::Free(void* frame, std::size_t bytes) noexcept { ::operator delete(frame, bytes); }

#else

namespace {

constexpr std::size_t kGrain = 16;     // the heap's alignment for a frame
constexpr std::size_t kClasses = 32;   // slots of 16 to 512 bytes
constexpr std::size_t kBlockBytes = std::size_t{64} << 10;

struct FreeSlot {
  FreeSlot* next;
};

// One size of slot: the slots freed, and what is left of the block being carved.
struct SlotClass {
  FreeSlot* free = nullptr;
  char* carve = nullptr;
  std::size_t left = 0;
};

std::array<SlotClass, kClasses>& Classes() {
  // Never destroyed: frames may still be freed by statics destroyed at exit.
  static auto* classes = new std::array<SlotClass, kClasses>{};
  return *classes;
}

constexpr std::size_t Grains(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain; }

}  // namespace

void* FramePool::Allocate(std::size_t bytes) {
  const std::size_t grains = Grains(bytes);
  if (grains == 0 || grains > kClasses) return ::operator new(bytes);
  SlotClass& c = Classes()[grains - 1];
  if (FreeSlot* slot = c.free) {
    c.free = slot->next;
    return slot;
  }
  const std::size_t slotBytes = grains * kGrain;
  if (c.left < slotBytes) {
    // The rest of the old block (less than one slot) stays unused.
    c.carve = static_cast<char*>(::operator new(kBlockBytes));
    c.left = kBlockBytes;
  }
  void* slot = c.carve;
  c.carve += slotBytes;
  c.left -= slotBytes;
  return slot;
}

void FramePool::Free(void* frame, std::size_t bytes) noexcept {
  const std::size_t grains = Grains(bytes);
  if (grains == 0 || grains > kClasses) {
    ::operator delete(frame, bytes);
    return;
  }
  SlotClass& c = Classes()[grains - 1];
  c.free = ::new (frame) FreeSlot{c.free};
}

#endif

}  // namespace mf
