#include "platform/engine/object_pool.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <new>

#include "platform/engine/slot_classes.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace mf {

namespace {

using Slots = SlotClasses<ObjectPool::kLargest / 16>;
static_assert(Slots::kLargest == ObjectPool::kLargest);

// A size's first block holds a few dozen objects; each next block is twice the last, up to
// the size of a huge page, which the system may then back with one (one address
// translation for thousands of objects).
constexpr std::size_t kFirstBlock = std::size_t{16} << 10;
constexpr std::size_t kLargestBlock = std::size_t{2} << 20;

class Pools {
 public:
  Pools() { blockBytes_.fill(kFirstBlock); }

  void* Allocate(std::size_t c) {
    std::lock_guard<std::mutex> lock(mutex_);
    void* slot = slots_.Take(c, [this](std::size_t k) { NewBlock(k); });
    ++inUse_;
    return slot;
  }

  void Free(void* memory, std::size_t c) {
    std::lock_guard<std::mutex> lock(mutex_);
    slots_.Give(c, memory);
    --inUse_;
  }

  std::size_t inUse() {
    std::lock_guard<std::mutex> lock(mutex_);
    return inUse_;
  }
  std::size_t made() {
    std::lock_guard<std::mutex> lock(mutex_);
    return slots_.carved();
  }

 private:
  void NewBlock(std::size_t c) {
    const std::size_t bytes = std::max(blockBytes_[c], Slots::SlotBytes(c));
    const std::size_t align = bytes >= kLargestBlock ? kLargestBlock : 64;
    char* block = static_cast<char*>(::operator new(bytes, std::align_val_t{align}));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // A hint only: where the system says no, the block is simply made of small pages.
    if (bytes >= kLargestBlock) madvise(block, bytes, MADV_HUGEPAGE);
#endif
    slots_.Carve(c, block, bytes);
    blockBytes_[c] = std::min(bytes * 2, kLargestBlock);
  }

  std::mutex mutex_;
  Slots slots_;
  std::array<std::size_t, Slots::kNone> blockBytes_{};
  std::size_t inUse_ = 0;
};

Pools& ThePools() {
  // Never destroyed: objects freed by static destructors still give their slots back.
  static Pools* pools = new Pools;
  return *pools;
}

constexpr std::size_t kHeapAlignment = 16;

}  // namespace

void* ObjectPool::Allocate(std::size_t size) {
  const std::size_t c = Slots::ClassOf(size);
  if (kAddressSanitizer || c == Slots::kNone) return ::operator new(size, std::align_val_t{kHeapAlignment});
  return ThePools().Allocate(c);
}

void ObjectPool::Free(void* memory, std::size_t size) noexcept {
  if (!memory) return;
  const std::size_t c = Slots::ClassOf(size);
  if (kAddressSanitizer || c == Slots::kNone) {
    ::operator delete(memory, std::align_val_t{kHeapAlignment});
    return;
  }
  ThePools().Free(memory, c);
}

bool ObjectPool::pooling() { return !kAddressSanitizer; }
std::size_t ObjectPool::slotsInUse() { return kAddressSanitizer ? 0 : ThePools().inUse(); }
std::size_t ObjectPool::slotsMade() { return kAddressSanitizer ? 0 : ThePools().made(); }

}  // namespace mf
