/*
 * Sets the material's vertical texture offset from total game time, with no running sum.
 */
#include "gameplay/mission_controller/river.h"

#include "platform/engine/engine.h"
#include "platform/engine/mesh_renderer.h"

namespace mf {

void River::Start() { renderer_ = GetComponent<MeshRenderer>(); }

void River::Update() {
  if (MeshRenderer* surface = renderer_.get()) {
    // The product stays double until the final narrowing to float.
    const double offset = engine().time().time() * static_cast<double>(scrollSpeed);
    surface->material.mainTextureOffset = {0, static_cast<float>(offset)};
  }
}

}  // namespace mf
