#pragma once

#include "hosts/view/view.h"
#include "hosts/view/world_builder.h"

namespace mf {
class Engine;
}

namespace mf::view {

// Builds the view of one engine, once a frame, in one pass over the drawn UI and one query
// of the spatial index around the player's animal. Keeps the last snapshot and reuses its
// storage, so a frame on an unchanged screen allocates next to nothing.
class ViewBuilder {
 public:
  explicit ViewBuilder(Engine& engine) : engine_(engine) {}

  // A fresh snapshot of what is on screen now (see view.h). Valid until the next Build.
  const View& Build(const ViewOptions& options = {});
  // The last snapshot built (empty before the first Build).
  const View& last() const { return view_; }

 private:
  Engine& engine_;
  View view_;
  SurfaceCache surfaces_;
};

// A one-off snapshot, for tests and tools.
View BuildView(Engine& engine, const ViewOptions& options = {});

}  // namespace mf::view
