#include "platform/engine/frame_pool.h"

#include <new>

#include "platform/engine/slot_classes.h"

namespace mf {

namespace {

using Slots = SlotClasses<32>;  // slots of 16 to 512 bytes
constexpr std::size_t kBlockBytes = std::size_t{64} << 10;

Slots& TheSlots() {
  // Never destroyed: frames may still be freed by statics destroyed at exit.
  static auto* slots = new Slots;
  return *slots;
}

}  // namespace

void* FramePool::Allocate(std::size_t bytes) {
  const std::size_t c = Slots::ClassOf(bytes);
  if (kAddressSanitizer || c == Slots::kNone) return ::operator new(bytes);
  Slots& slots = TheSlots();
  return slots.Take(c, [&](std::size_t k) {
    slots.Carve(k, static_cast<char*>(::operator new(kBlockBytes)), kBlockBytes);
  });
}

void FramePool::Free(void* frame, std::size_t bytes) noexcept {
  const std::size_t c = Slots::ClassOf(bytes);
  if (kAddressSanitizer || c == Slots::kNone) {
    ::operator delete(frame, bytes);
    return;
  }
  TheSlots().Give(c, frame);
}

}  // namespace mf
