/*
 * Checks the engine's spatial index, which tells which components of a type lie within a radius
 * over the ground and which is nearest. The tests place objects through the engine, then move,
 * switch, reparent or destroy them and query again. They never tell the index of a change, so a
 * query has to reflect it by itself. Lists are compared in order, and that order is the order of
 * creation, not of distance.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

struct Animal : Component {
  bool dead = false;
};
// A query for Animal finds a Deer too, while one for Deer leaves other animals out, so matching
// follows inheritance.
struct Deer : Animal {};
struct Tree : Component {};

class SpatialIndexTest : public testing::EngineTest {
 protected:
  template <class T = Animal>
  T& Place(const char* name, Vector3 at, GameObject* parent = nullptr) {
    GameObject& o = engine().CreateGameObject(name, parent);
    o.transform().SetPosition(at);
    return o.AddComponent<T>();
  }
  template <class T>
  std::vector<std::string> NamesWithin(Vector3 centre, float radius) {
    // Keeps the order in which Within returns its results, so the comparisons check that order as
    // well.
    std::vector<std::string> names;
    for (T* t : engine().spatial().Within<T>(centre, radius)) names.push_back(t->name());
    return names;
  }
  using Names = std::vector<std::string>;
};

TEST_F(SpatialIndexTest, WithinFindsTheKindInsideTheRadiusOverTheGround) {
  Place("near", {3, 0, 4});
  Place("high", {0, 500, 1});  // height does not count
  Place<Deer>("deer", {-6, 0, 0});
  Place<Tree>("tree", {1, 0, 1});
  Place("edge", {0, 0, -10});  // exactly on the radius
  Place("far", {30, 0, 0});
  Place("across a cell border", {-10.5f, 0, -0.5f});

  // The radius is inclusive, so "edge" counts at exactly 10. The last animal placed is about 10.51
  // from the origin and left out, but only about 0.71 from {-10, 0, 0}, where a later query finds
  // it.
  EXPECT_EQ(NamesWithin<Animal>({0, 0, 0}, 10), (Names{"near", "high", "deer", "edge"}));
  EXPECT_EQ(NamesWithin<Deer>({0, 0, 0}, 10), (Names{"deer"}));
  EXPECT_EQ(NamesWithin<Tree>({0, 0, 0}, 10), (Names{"tree"}));
  EXPECT_EQ(NamesWithin<Animal>({-10, 0, 0}, 1), (Names{"across a cell border"}));
  EXPECT_EQ(NamesWithin<Animal>({0, 0, 0}, 1000).size(), 6u);
  // A radius that is not a number, negative, or no bound at all.
  EXPECT_TRUE(NamesWithin<Animal>({0, 0, 0}, -1).empty());
  EXPECT_TRUE(NamesWithin<Animal>({0, 0, 0}, std::numeric_limits<float>::quiet_NaN()).empty());
  EXPECT_EQ(NamesWithin<Animal>({0, 0, 0}, std::numeric_limits<float>::infinity()).size(), 6u);
}

TEST_F(SpatialIndexTest, FarAwayAndBrokenPositionsAreAnsweredOrLeftOut) {
  // Near 1e12 neighbouring floats are 65536 apart, so the second animal is set off by 1e6; a step
  // of 1 would be lost in rounding and put both in one place.
  const float far = 1e12f;
  Place("far out", {far, 0, -far});
  Place("beside it", {far, 0, -far + 1e6f});
  Animal& lost = Place("lost", {std::numeric_limits<float>::quiet_NaN(), 0, 0});
  EXPECT_EQ(NamesWithin<Animal>({far, 0, -far}, 1), (Names{"far out"}));
  EXPECT_EQ(engine().spatial().Nearest<Animal>({far, 0, -far}, 10)->name(), "far out");
  EXPECT_EQ(engine().spatial().Nearest<Animal>({-far, 0, far}, 10), nullptr);
  // A position that is not a number is nowhere; back on the map it is found again.
  EXPECT_EQ(NamesWithin<Animal>({0, 0, 0}, std::numeric_limits<float>::infinity()).size(), 2u);
  lost.transform().SetPosition({1, 0, 1});
  EXPECT_EQ(NamesWithin<Animal>({0, 0, 0}, 5), (Names{"lost"}));
}

TEST_F(SpatialIndexTest, FollowsMovesActivityAndDestruction) {
  Animal& a = Place("a", {0, 0, 0});
  GameObject& herd = engine().CreateGameObject("herd");
  Place("b", {1, 0, 0}, &herd);
  EXPECT_EQ(NamesWithin<Animal>({0, 0, 0}, 5), (Names{"a", "b"}));

  a.gameObject().transform().SetPosition({100, 0, 100});
  EXPECT_EQ(NamesWithin<Animal>({0, 0, 0}, 5), (Names{"b"}));
  EXPECT_EQ(NamesWithin<Animal>({100, 0, 100}, 5), (Names{"a"}));

  // A parent's move carries its children, in the index too.
  herd.transform().SetPosition({100, 0, 98});
  EXPECT_TRUE(NamesWithin<Animal>({0, 0, 0}, 5).empty());
  // The child keeps its offset of 1 from the herd, which puts it at {101, 0, 98}, about 2.2 from
  // the centre.
  EXPECT_EQ(NamesWithin<Animal>({100, 0, 100}, 5), (Names{"a", "b"}));

  herd.SetActive(false);
  EXPECT_EQ(NamesWithin<Animal>({100, 0, 100}, 5), (Names{"a"}));
  herd.SetActive(true);
  EXPECT_EQ(NamesWithin<Animal>({100, 0, 100}, 5), (Names{"a", "b"}));

  // Still found until the end of the frame, gone after.
  engine().Destroy(&herd);
  EXPECT_EQ(NamesWithin<Animal>({100, 0, 100}, 5), (Names{"a", "b"}));
  Step();
  EXPECT_EQ(NamesWithin<Animal>({100, 0, 100}, 5), (Names{"a"}));

  // Moved, then destroyed before any query looked: nothing dangles.
  a.gameObject().transform().SetPosition({1, 0, 1});
  engine().Destroy(&a.gameObject());
  Step();
  EXPECT_TRUE(NamesWithin<Animal>({0, 0, 0}, 1000).empty());
  EXPECT_EQ(engine().spatial().size(), 0u);
}

TEST_F(SpatialIndexTest, ObjectsDestroyedBeforeAnyQueryLeaveNothingBehind) {
  // The menus: screens come and go, things move, and nothing ever asks the index.
  GameObject& stays = engine().CreateGameObject("stays");
  for (int round = 0; round < 2000; ++round) {
    GameObject& screen = engine().CreateGameObject("screen");
    engine().CreateGameObject("button", &screen).transform().SetPosition({1, 0, 1});
    stays.transform().SetPosition({float(round % 7), 0, 0});
    engine().Destroy(&screen);
    Step();
    // At most three objects have changes waiting at once: stays, screen and button. The bound
    // holds over all rounds only if a destroyed object's entry goes with it and repeated moves of
    // one object do not pile up.
    ASSERT_LE(engine().spatial().pendingCapacity(), 4u) << "round " << round;
  }
  // What is still waiting is filed in the order it was made.
  Place("first", {0, 0, 0});
  Place("second", {0, 0, 0});
  EXPECT_EQ(NamesWithin<Animal>({0, 0, 0}, 1), (Names{"first", "second"}));
}

// Asks the index, from its hooks, which animals it can see about the origin.
struct Lookout : Component {
  explicit Lookout(std::vector<std::string>& journal) : seen(&journal) {}
  void OnEnable() override { Look("on"); }
  void OnDisable() override { Look("off"); }
  // Writes one line for each look: the hook's word, then the names found, as in "on a b".
  void Look(const char* when) {
    std::string line = when;
    for (Animal* a : engine().spatial().Within<Animal>({0, 0, 0}, 100)) line += " " + a->name();
    seen->push_back(line);
  }
  std::vector<std::string>* seen;
};

TEST_F(SpatialIndexTest, AQueryFromAHookSeesTheActivityOfThatMoment) {
  std::vector<std::string> seen;
  GameObject& herd = engine().CreateGameObject("herd");
  Place("a", {1, 0, 0}, &herd);
  GameObject& b = engine().CreateGameObject("b", &herd);
  b.AddComponent<Animal>();
  // This hook runs as the component is added, after a and b's own Animal but before c exists,
  // which gives the first entry, "on a b".
  b.AddComponent<Lookout>(seen);
  Place("c", {2, 0, 0}, &herd);
  // When b's OnDisable runs, a and b itself already count as inactive and c does not yet, which
  // gives "off c".
  herd.SetActive(false);
  EXPECT_TRUE(NamesWithin<Animal>({0, 0, 0}, 100).empty());
  herd.SetActive(true);
  EXPECT_EQ(NamesWithin<Animal>({0, 0, 0}, 100), (Names{"a", "b", "c"}));
  // b looks while the herd's activity passes down it: a has changed already, c not yet.
  EXPECT_EQ(seen, (std::vector<std::string>{"on a b", "off c", "on a b"}));
}

TEST_F(SpatialIndexTest, FarOutDistancesAreMeasuredInDoublePrecision) {
  // Squares of these distances are past the float range.
  Place("farther", {3e19f, 0, 0});
  Place("nearer", {2e19f, 0, 0});
  // In float the squares, 9e38 and 4e38, would both become infinity and tie, and a tie goes to the
  // older object, which is "farther". Only the wider type tells them apart.
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(engine().spatial().Nearest<Animal>({0, 0, 0}, inf)->name(), "nearer");
  EXPECT_EQ(engine().spatial().Nearest<Animal>({5e19f, 0, 0}, inf)->name(), "farther");
  EXPECT_EQ(NamesWithin<Animal>({0, 0, 0}, 2.5e19f), (Names{"nearer"}));
}

TEST_F(SpatialIndexTest, ADeepChainIsFiledOnceAndInItsPlace) {
  // Each link is a child of the one before, one unit along its parent's x axis, and the turns
  // alternate, so the chain climbs like a staircase. The last link's place thus depends on all
  // those above it.
  GameObject* at = nullptr;
  for (int i = 0; i < 1000; ++i) {
    at = &engine().CreateGameObject("link", at);
    at->transform().SetLocalPosition({1, 0, 0});
    at->transform().SetLocalRotation(Quaternion::AngleAxis(i % 2 ? 90.0f : -90.0f, Vector3::Up()));
  }
  at->AddComponent<Animal>();
  Animal* end = engine().spatial().Nearest<Animal>({0, 0, 0}, 1e6f);
  ASSERT_NE(end, nullptr);
  // Links are filed even without an Animal, each once, although every one of them was moved and
  // has a moved ancestor or is the top.
  EXPECT_EQ(engine().spatial().lastFiled(), 1000u);
  const Vector3 p = end->transform().position();
  // Only the last link has an Animal, so a hit within 0.01 shows that the index and the transform
  // agree on where it is.
  EXPECT_EQ(NamesWithin<Animal>(p, 0.01f), (Names{"link"}));
  // Moving the top and the end refiles the chain once, not once per link.
  engine().Roots().front()->transform().SetPosition({10, 0, 0});
  at->transform().SetLocalPosition({2, 0, 0});
  EXPECT_EQ(NamesWithin<Animal>(at->transform().position(), 0.01f), (Names{"link"}));
  EXPECT_EQ(engine().spatial().lastFiled(), 1000u);
}

TEST_F(SpatialIndexTest, AnObjectMadeOrMovedUnderAnInactiveParentIsNotFound) {
  GameObject& pen = engine().CreateGameObject("pen");
  pen.SetActive(false);
  Animal& a = Place("a", {2, 0, 2}, &pen);
  EXPECT_TRUE(NamesWithin<Animal>({0, 0, 0}, 5).empty());
  // The object's own switch stays on throughout. Leaving the inactive parent is enough to make it
  // findable, and going back hides it again.
  a.gameObject().SetParent(nullptr);
  EXPECT_EQ(NamesWithin<Animal>({0, 0, 0}, 5), (Names{"a"}));
  a.gameObject().SetParent(&pen);
  EXPECT_TRUE(NamesWithin<Animal>({0, 0, 0}, 5).empty());
}

TEST_F(SpatialIndexTest, NearestTakesTheClosestAcceptedOneAndBreaksTiesByAge) {
  // This one and "second" are both exactly 5 away, so the tie goes to the one made first. The tree
  // is nearer than any animal but of the wrong type.
  Animal& first = Place("first", {5, 0, 0});
  Place("second", {0, 0, 5});  // as near as the first
  Animal& close = Place("close", {1, 0, 1});
  Place<Tree>("tree", {0, 0, 0.5f});
  Place("far", {40, 0, 0});
  SpatialIndex& index = engine().spatial();

  EXPECT_EQ(index.Nearest<Animal>({0, 0, 0}, 100), &close);
  close.dead = true;
  // The filter may take the component by reference, as here, or by pointer, as in the call further
  // down. A rejected component does not end the search; the next nearest is tried.
  auto alive = [](Animal& a) { return !a.dead; };
  EXPECT_EQ(index.Nearest<Animal>({0, 0, 0}, 100, alive), &first);
  EXPECT_EQ(index.Nearest<Animal>({0, 0, 0}, 100, [&](Animal* a) { return a != &first && !a->dead; })->name(),
            "second");
  EXPECT_EQ(index.Nearest<Animal>({0, 0, 0}, 3, alive), nullptr);  // only the dead one is that close
  EXPECT_EQ(index.Nearest<Deer>({0, 0, 0}, 100), nullptr);
  EXPECT_EQ(index.Nearest<Animal>({39, 0, 0}, 100)->name(), "far");
  // An unbounded radius must still end the search, and with the same answer.
  EXPECT_EQ(index.Nearest<Animal>({39, 0, 0}, std::numeric_limits<float>::infinity())->name(), "far");
}

TEST_F(SpatialIndexTest, NearestAgreesWithAPlainScanOverAScatteredHerd) {
  std::vector<Animal*> herd;
  for (int i = 0; i < 300; ++i) {
    const Vector3 at{static_cast<float>(engine().random().Range(-200.0f, 200.0f)), 0,
                     static_cast<float>(engine().random().Range(-200.0f, 200.0f))};
    herd.push_back(&Place("animal", at));
  }
  for (int q = 0; q < 50; ++q) {
    // Centres reach 50 units beyond the square the herd is scattered over, so a search can start
    // outside it and may find nothing, in which case both sides give a null pointer.
    const Vector3 centre{engine().random().Range(-250.0f, 250.0f), 0, engine().random().Range(-250.0f, 250.0f)};
    const float radius = engine().random().Range(1.0f, 120.0f);
    // The scan follows the index's own rules: a distance equal to the radius is inside, and since
    // herd is in order of creation, the strict comparison leaves a tie with the older animal.
    Animal* best = nullptr;
    float bestDistance = radius;
    std::size_t inside = 0;
    for (Animal* a : herd) {
      const float d = DistanceXZ(a->gameObject().transform().position(), centre);
      if (d > radius) continue;
      ++inside;
      if (!best || d < bestDistance) best = a, bestDistance = d;
    }
    SCOPED_TRACE(q);
    EXPECT_EQ(engine().spatial().Nearest<Animal>(centre, radius), best);
    EXPECT_EQ(engine().spatial().Within<Animal>(centre, radius).size(), inside);
    // Keep the herd on the move between queries.
    herd[static_cast<std::size_t>(q)]->gameObject().transform().Translate({3, 0, -7});
  }
}

}  // namespace
}  // namespace mf
