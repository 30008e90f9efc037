#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

using testing::EngineTest;

struct Marker : Component {};
struct SpecialMarker : Marker {};
struct Other : Component {};
// A final kind: found from the engine's list of its kind, not by a walk.
struct Manager final : Component {};

class HierarchyTest : public EngineTest {
 protected:
  // Roots a (active, with inactive child b), c (inactive) and d (active, kept across loads),
  // each marked; b's mark is a SpecialMarker.
  void SetUp() override {
    a = &engine().CreateGameObject("a");
    b = &engine().CreateGameObject("b", a);
    c = &engine().CreateGameObject("c");
    d = &engine().CreateGameObject("d");
    marks = {&a->AddComponent<Marker>(), &b->AddComponent<SpecialMarker>(),
             &c->AddComponent<Marker>(), &d->AddComponent<Marker>()};
    b->SetActive(false);
    c->SetActive(false);
    engine().DontDestroyOnLoad(d);
  }
  GameObject *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
  std::vector<Marker*> marks;
};

TEST_F(HierarchyTest, FindsObjectsOfATypeOnActiveObjectsUnlessAskedForAll) {
  EXPECT_EQ(engine().FindObjectOfType<Marker>(), marks[0]);
  EXPECT_EQ(engine().FindObjectsOfType<Marker>(), (std::vector<Marker*>{marks[0], marks[3]}));
  EXPECT_EQ(engine().FindObjectsOfType<Marker>(true), marks);
  EXPECT_EQ(engine().FindObjectOfType<SpecialMarker>(), nullptr);  // only on the inactive b
  EXPECT_EQ(engine().FindObjectsOfType<SpecialMarker>(true),
            (std::vector<SpecialMarker*>{static_cast<SpecialMarker*>(marks[1])}));
  EXPECT_EQ(engine().FindObjectOfType<Other>(), nullptr);
  a->SetActive(false);
  EXPECT_EQ(engine().FindObjectOfType<Marker>(), marks[3]);  // kept roots are searched too
  EXPECT_EQ(engine().Find("a"), nullptr);
  EXPECT_EQ(engine().Find("d"), d);
}

TEST_F(HierarchyTest, AFinalKindIsFoundWithoutAWalkAndAnswersAsTheWalkWould) {
  EXPECT_EQ(engine().FindObjectOfType<Manager>(), nullptr);
  Manager& hidden = b->AddComponent<Manager>();  // b is inactive
  EXPECT_EQ(engine().FindObjectOfType<Manager>(), nullptr);
  Manager& kept = d->AddComponent<Manager>();
  EXPECT_EQ(engine().FindObjectOfType<Manager>(), &kept);
  // Two active copies: the first in the walk (the scene's roots before the kept ones) wins.
  Manager& second = engine().CreateGameObject("second").AddComponent<Manager>();
  EXPECT_EQ(engine().FindObjectOfType<Manager>(), &second);
  EXPECT_EQ(engine().FindObjectsOfType<Manager>(true), (std::vector<Manager*>{&hidden, &second, &kept}));
  engine().Destroy(&second.gameObject());
  engine().Destroy(&kept);
  Step();
  EXPECT_EQ(engine().FindObjectOfType<Manager>(), nullptr);
  b->SetActive(true);
  EXPECT_EQ(engine().FindObjectOfType<Manager>(), &hidden);
}

TEST_F(HierarchyTest, GetComponentInParentAndInChildren) {
  GameObject& leaf = engine().CreateGameObject("leaf", b);
  Other& other = leaf.AddComponent<Other>();
  EXPECT_EQ(leaf.GetComponentInParent<SpecialMarker>(), marks[1]);
  EXPECT_EQ(leaf.GetComponentInParent<Marker>(), marks[1]);  // the nearest: b's, not a's
  EXPECT_EQ(b->GetComponentInParent<Other>(), nullptr);      // does not look down
  EXPECT_EQ(a->GetComponentInChildren<Marker>(), marks[0]);  // its own first
  EXPECT_EQ(a->GetComponentInChildren<Other>(), nullptr);    // leaf is under inactive b
  EXPECT_EQ(a->GetComponentInChildren<Other>(true), &other);
  b->SetActive(true);
  EXPECT_EQ(a->GetComponentInChildren<Other>(), &other);
  EXPECT_EQ(other.GetComponentInParent<Marker>(), marks[1]);
  EXPECT_EQ(a->GetComponents<Marker>(), (std::vector<Marker*>{marks[0]}));
  EXPECT_EQ(a->FindChild("b/leaf"), &leaf);
  EXPECT_EQ(a->FindChild("b/nothing"), nullptr);
}

TEST_F(HierarchyTest, SetParentKeepsTheWorldOrTheLocalPosition) {
  struct Case {
    bool worldPositionStays;
    Vector3 local, world;
  };
  const Case cases[] = {{true, {-9, 2, 3}, {1, 2, 3}}, {false, {1, 2, 3}, {11, 2, 3}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.worldPositionStays ? "world position stays" : "local position stays");
    GameObject& parent = engine().CreateGameObject("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    GameObject& mover = engine().CreateGameObject("mover");
    mover.transform().SetLocalPosition({1, 2, 3});
    mover.SetParent(&parent, k.worldPositionStays);
    EXPECT_EQ(mover.parent(), &parent);
    EXPECT_EQ(mover.transform().localPosition(), k.local);
    EXPECT_EQ(mover.transform().position(), k.world);
    EXPECT_EQ(parent.FindChild("mover"), &mover);
  }
}

TEST_F(HierarchyTest, SetParentFollowsTheNewParentsActivityAndRefusesCycles) {
  Marker& mark = *marks[0];
  a->SetParent(c);  // c is inactive
  EXPECT_FALSE(a->activeInHierarchy());
  EXPECT_FALSE(mark.isActiveAndEnabled());
  a->SetParent(nullptr);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_TRUE(mark.isActiveAndEnabled());
  b->SetParent(nullptr);
  a->SetParent(b);
  b->SetParent(a);  // would make b its own ancestor
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_EQ(a->parent(), b);
}

TEST_F(HierarchyTest, DestroyingSomeSiblingsInOneFrameKeepsTheOthersInTheirOrder) {
  GameObject& parent = engine().CreateGameObject("parent");
  std::vector<GameObject*> children;
  for (int i = 0; i < 6; ++i) children.push_back(&engine().CreateGameObject("child" + std::to_string(i), &parent));
  GameObject& root = engine().CreateGameObject("last root");
  // The first, a middle and the last child, a root, and a child of a destroyed child together.
  GameObject& grandchild = engine().CreateGameObject("grandchild", children[2]);
  for (GameObject* gone : {children[5], children[0], &root, children[2], &grandchild}) engine().Destroy(gone);
  Step();
  std::vector<std::string> left;
  for (const auto& child : parent.children()) left.push_back(child->name());
  EXPECT_EQ(left, (std::vector<std::string>{"child1", "child3", "child4"}));
  std::vector<std::string> roots;
  for (GameObject* r : engine().Roots()) roots.push_back(r->name());
  EXPECT_EQ(roots, (std::vector<std::string>{"a", "c", "parent", "d"}));
}

}  // namespace
}  // namespace mf
