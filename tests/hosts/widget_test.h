#pragma once

#include <string>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/text.h"
#include "support/engine_fixture.h"

namespace mf::testing {

// An engine test that lays out UI objects on the 120 x 40 reference canvas.
class WidgetTest : public EngineTest {
 protected:
  GameObject& Widget(std::string name, Rect rect, GameObject* parent = nullptr) {
    GameObject& o = engine().CreateGameObject(std::move(name), parent);
    o.rect = rect;
    return o;
  }
  Text& Label(GameObject& o, std::string text) {
    auto& t = o.AddComponent<Text>();
    t.text = std::move(text);
    return t;
  }
};

}  // namespace mf::testing
