#pragma once

#include <vector>

#include "platform/engine/engine.h"
#include "platform/packages/ai_agent.h"
#include "platform/packages/ai_target.h"
#include "platform/packages/animal_controller.h"
#include "support/engine_fixture.h"

namespace mf::testing {

// A small world: a player (AiTarget + AnimalController) and hunted animals with agents,
// made from a template as the game makes them. Every hit the player takes is recorded.
class PackagesTest : public EngineTest {
 protected:
  static constexpr const char* kAnimal = "Animal_Test";

  PackagesTest() { RegisterAnimal(engine()); }

  static void RegisterAnimal(Engine& e) {
    e.templates().Register(kAnimal, [](GameObject& root) { root.AddComponent<AiAgent>(); });
  }

  GameObject& MakePlayer(Vector3 at = {}, float defence = 0) {
    GameObject& p = engine().CreateGameObject("Player");
    p.transform().SetPosition(at);
    auto& target = p.AddComponent<AiTarget>();
    target.defence = defence;
    target.onHit.Add([this](int amount) { hits.push_back(amount); });
    p.AddComponent<AnimalController>();
    return p;
  }

  AiAgent& MakeAgent(Vector3 at, bool prey = false, float headingDegrees = 0) {
    GameObject* o = engine().Instantiate(kAnimal, at, Quaternion::AngleAxis(headingDegrees, Vector3::Up()));
    AiAgent& a = *o->GetComponent<AiAgent>();
    a.prey = prey;
    a.onDeath.Add([this, &a] { deaths.push_back(&a); });
    return a;
  }

  static float Ground(const GameObject& a, const GameObject& b) {
    return DistanceXZ(a.transform().position(), b.transform().position());
  }

  std::vector<int> hits;
  std::vector<AiAgent*> deaths;
};

}  // namespace mf::testing
