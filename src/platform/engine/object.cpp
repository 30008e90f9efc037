#include "platform/engine/object.h"

#include <limits>
#include <memory>
#include <mutex>
#include <vector>

namespace mf {

const LifeCells::Cell LifeCells::none_ = 0;

namespace {

// Cells come in blocks that are never freed: a handle may outlive its object's engine, and
// a static one is read until the process ends. Freed cells are taken again newest first,
// so the table stays as small and as warm as the objects alive at once.
class CellTable {
 public:
  LifeCells::Cell* Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!free_.empty()) {
      LifeCells::Cell* cell = free_.back();
      free_.pop_back();
      // Freed cells are often long out of the caches; the next new object's is fetched ahead.
      if (!free_.empty()) __builtin_prefetch(free_.back(), 1);
      return cell;
    }
    if (used_ == kBlock) {
      blocks_.push_back(std::make_unique<LifeCells::Cell[]>(kBlock));
      used_ = 0;
    }
    return &blocks_.back()[used_++];
  }

  void Give(LifeCells::Cell* cell) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A cell whose generation would wrap round is retired, so no handle can ever mistake a
    // later object for the one it saw.
    if (++*cell == std::numeric_limits<LifeCells::Cell>::max()) return;
    free_.push_back(cell);
  }

 private:
  static constexpr std::size_t kBlock = 4096;
  std::mutex mutex_;
  std::vector<std::unique_ptr<LifeCells::Cell[]>> blocks_;
  std::size_t used_ = kBlock;
  std::vector<LifeCells::Cell*> free_;
};

CellTable& Table() {
  // Never destroyed: objects freed by static destructors still give their cells back.
  static CellTable* table = new CellTable;
  return *table;
}

}  // namespace

LifeCells::Cell* LifeCells::Take() { return Table().Take(); }
void LifeCells::Give(Cell* cell) { Table().Give(cell); }

}  // namespace mf
