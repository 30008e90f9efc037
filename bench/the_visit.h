#pragma once

// The one survival visit a native benchmark program keeps at a time, over a scratch data
// directory.

#include <memory>

#include "scratch_dir.h"
#include "survival_visit.h"

namespace mf::bench {

// The game's singletons belong to one engine at a time, so only one visit lives at once:
// asking for another size ends the one there and builds the new one afresh (outside any
// timed loop; with the spawner filling its herd in one frame, in well under a second).
inline SurvivalVisit& TheVisit(int animals) {
  struct Survival {
    explicit Survival(int n) : visit(n, EngineSettings{dir.path(), 1, false}) {}
    ScratchDir dir;
    SurvivalVisit visit;
  };
  static std::unique_ptr<Survival> visit;
  static int size = -1;
  if (size != animals) {
    visit.reset();
    visit = std::make_unique<Survival>(animals);
    size = animals;
  }
  visit->visit.engine.MakeCurrent();
  return visit->visit;
}

}  // namespace mf::bench
