#include "platform/engine/save_batch.h"

#include "platform/engine/engine.h"

namespace mf {

SaveBatch::SaveBatch(Engine& engine) : engine_(engine) { engine_.saves().BeginBatch(); }

SaveBatch::~SaveBatch() {
  if (open_) Commit();
}

bool SaveBatch::Commit() {
  if (!open_) return true;
  open_ = false;
  SavedFiles& saves = engine_.saves();
  // Only the outermost batch writes; the store joins it there.
  const bool outermost = saves.batchDepth() == 1;
  if (outermost) engine_.prefs().Flush();
  // A batch that cannot be written is kept whole by SavedFiles for the next save.
  return saves.EndBatch();
}

}  // namespace mf
