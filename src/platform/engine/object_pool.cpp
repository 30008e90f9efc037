#include "platform/engine/object_pool.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define MF_OBJECT_POOLS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MF_OBJECT_POOLS 0
#endif
#endif
#ifndef MF_OBJECT_POOLS
#define MF_OBJECT_POOLS 1
#endif

namespace mf {

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = ObjectPool::kLargest / kGrain;
// A size's first block holds a few dozen objects; each next block is twice the last, up to
// the size of a huge page, which the system may then back with one (one address
// translation for thousands of objects).
constexpr std::size_t kFirstBlock = std::size_t{16} << 10;
constexpr std::size_t kLargestBlock = std::size_t{2} << 20;

struct FreeSlot {
  FreeSlot* next;
};

struct SizeClass {
  FreeSlot* free = nullptr;
  char* next = nullptr;  // the unused rest of the newest block
  char* end = nullptr;
  std::size_t blockBytes = kFirstBlock;
};

class Pools {
 public:
  void* Allocate(std::size_t size) {
    const std::size_t index = (size + kGrain - 1) / kGrain - 1;
    const std::size_t slot = (index + 1) * kGrain;
    std::lock_guard<std::mutex> lock(mutex_);
    SizeClass& c = classes_[index];
    ++inUse_;
    if (FreeSlot* s = c.free) {
      c.free = s->next;
      return s;
    }
    if (c.next == nullptr || static_cast<std::size_t>(c.end - c.next) < slot) NewBlock(c, slot);
    void* out = c.next;
    c.next += slot;
    ++made_;
    return out;
  }

  void Free(void* memory, std::size_t size) {
    const std::size_t index = (size + kGrain - 1) / kGrain - 1;
    std::lock_guard<std::mutex> lock(mutex_);
    SizeClass& c = classes_[index];
    c.free = ::new (memory) FreeSlot{c.free};
    --inUse_;
  }

  std::size_t inUse() {
    std::lock_guard<std::mutex> lock(mutex_);
    return inUse_;
  }
  std::size_t made() {
    std::lock_guard<std::mutex> lock(mutex_);
    return made_;
  }

 private:
  static void NewBlock(SizeClass& c, std::size_t slot) {
    const std::size_t bytes = std::max(c.blockBytes, slot);
    const std::size_t align = bytes >= kLargestBlock ? kLargestBlock : 64;
    char* block = static_cast<char*>(::operator new(bytes, std::align_val_t{align}));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // A hint only: where the system says no, the block is simply made of small pages.
    if (bytes >= kLargestBlock) madvise(block, bytes, MADV_HUGEPAGE);
#endif
    c.next = block;
    c.end = block + bytes;
    c.blockBytes = std::min(bytes * 2, kLargestBlock);
  }

  std::mutex mutex_;
  std::array<SizeClass, kClasses> classes_{};
  std::size_t inUse_ = 0;
  std::size_t made_ = 0;
};

Pools& ThePools() {
  // Never destroyed: objects freed by static destructors still give their slots back.
  static Pools* pools = new Pools;
  return *pools;
}

}  // namespace

void* ObjectPool::Allocate(std::size_t size) {
  if (!MF_OBJECT_POOLS || size == 0 || size > kLargest) {
    return ::operator new(size, std::align_val_t{kGrain});
  }
  return ThePools().Allocate(size);
}

void ObjectPool::Free(void* memory, std::size_t size) noexcept {
  if (!memory) return;
  if (!MF_OBJECT_POOLS || size == 0 || size > kLargest) {
    ::operator delete(memory, std::align_val_t{kGrain});
    return;
  }
  ThePools().Free(memory, size);
}

bool ObjectPool::pooling() { return MF_OBJECT_POOLS != 0; }
std::size_t ObjectPool::slotsInUse() { return MF_OBJECT_POOLS ? ThePools().inUse() : 0; }
std::size_t ObjectPool::slotsMade() { return MF_OBJECT_POOLS ? ThePools().made() : 0; }

}  // namespace mf
