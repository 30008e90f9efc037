#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math_types.h"

namespace mf {

// Finds active objects near a point of the ground (the x/z plane) without walking the
// world. Objects are filed in a grid of square cells by their world position; a query looks
// only at the cells its circle touches, measures the objects there and casts only those
// inside the radius.
//
// Keeping it current: a move, an activation change (of the object or, through its parents,
// of its activity in the hierarchy), a new parent or a new object only puts the object on a
// "moved" list (constant time, at the place of the change); the next query files what is on
// the list, with everything hanging under it, and then answers. So a frame in which nothing
// moved costs nothing, a frame in which k objects moved costs the re-filing of those k and
// what hangs under them (each object once, world placements composed from the top down, so a
// chain a thousand deep files in linear time), and no query ever walks every object. A query
// made from a hook sees every object with its activity as it is at that moment. A destroyed object leaves the
// grid and the moved list as it is freed, so a game that never queries (the menus) keeps
// no trace of the objects it made and destroyed.
//
// Every active object is filed, UI objects too (at their transform's position, usually
// the origin): the kind test of a query skips them, at the cost of one component check each
// when a query reaches the origin. Objects whose position is not a finite number are left out.
//
// Positions are filed and distances measured in double precision, so a query far out on the
// map (squares of distances past the float range) still orders its hits rightly.
//
// Results are deterministic: Within lists objects in the order they were created, and
// Nearest breaks ties the same way, so a seeded game replays alike everywhere.
class SpatialIndex {
 public:
  // Cells are `cellSize` world units square; a query radius of a few cells is cheapest.
  explicit SpatialIndex(float cellSize = 10.0f) : cellSize_(cellSize) {}
  SpatialIndex(const SpatialIndex&) = delete;
  SpatialIndex& operator=(const SpatialIndex&) = delete;

  // Every active object carrying a T whose world position lies within `radius` of `centre`
  // in the x/z plane (height ignored), the first T of each object, in filing order. A
  // negative or NaN radius finds nothing.
  template <class T>
  std::vector<T*> Within(Vector3 centre, float radius) const;

  // The T of the nearest such object that `accept` takes (called as accept(T&) or
  // accept(T*), nearest first), or nullptr. Ties go to the object filed first.
  template <class T, class Pred>
  T* Nearest(Vector3 centre, float radius, Pred accept) const;
  template <class T>
  T* Nearest(Vector3 centre, float radius) const {
    return Nearest<T>(centre, radius, [](T&) { return true; });
  }

  // Called by the engine and transforms: `object` (and its subtree) may have moved or
  // changed activity; it is filed again at the next query.
  void MarkMoved(GameObject& object);
  // Called as an object is freed: it leaves the grid and the moved list.
  void Forget(GameObject& object);

  // Objects filed at present (active ones, as of the last query).
  std::size_t size() const;
  // Objects the last filing pass placed: each moved object and what hangs under it, once.
  std::size_t lastFiled() const { return lastFiled_; }
  // Entries of the moved list, freed objects' places included: at most twice the live
  // objects waiting to be filed.
  std::size_t pendingCapacity() const { return moved_.size(); }

 private:
  struct Hit {
    GameObject* object;
    double sqrDistance;
  };
  // What a cell holds of each object filed in it: the object, and where it was filed.
  struct Entry {
    GameObject* object;
    double x, z;
  };
  // A world placement as an affine map, in double: world = m * local + t.
  struct Frame {
    double m[3][3];
    double t[3];
    static Frame Of(const GameObject& object);
    Frame Child(const GameObject& child) const;
  };

  // Files whatever moved since the last query.
  void Flush() const;
  // Whether `object` or one of its ancestors is on the moved list, worked out once per
  // object in a pass.
  bool UnderMoved(GameObject& object) const;
  // Files `object` at `frame`, and what hangs under it at theirs.
  void Refile(GameObject& object, const Frame& frame) const;
  // Files `object` alone at the world point `t`.
  void File(GameObject& object, const double (&t)[3]) const;
  void Remove(GameObject& object) const;
  // Objects within the radius, in filing order (sorted by serial).
  std::vector<Hit> Gather(Vector3 centre, float radius) const;
  // Offers the objects within the radius to `take`, nearest first (ties in filing order),
  // until it returns true. Searches outwards ring by ring of cells, so a near hit ends
  // the search early.
  void Search(Vector3 centre, float radius, const std::function<bool(GameObject&)>& take) const;
  // Cell coordinates covering [lo, hi] on one axis, or false when that span is too wide to
  // walk cell by cell.
  bool CellSpan(float lo, float hi, std::int64_t& first, std::int64_t& last) const;
  std::int64_t CellOf(float x, float z) const;

  float cellSize_;
  // Mutable: queries are const to their callers but file the moved objects first.
  mutable std::unordered_map<std::int64_t, std::vector<Entry>> cells_;
  mutable std::vector<GameObject*> moved_;
  mutable std::size_t movedHoles_ = 0;  // entries of moved_ nulled by Forget
  mutable std::size_t filed_ = 0;
  mutable std::size_t lastFiled_ = 0;
  mutable std::uint64_t stamp_ = 0;
  std::uint64_t nextSerial_ = 1;
};

template <class T>
std::vector<T*> SpatialIndex::Within(Vector3 centre, float radius) const {
  std::vector<T*> out;
  for (const Hit& h : Gather(centre, radius)) {
    if (T* t = h.object->GetComponent<T>()) out.push_back(t);
  }
  return out;
}

template <class T, class Pred>
T* SpatialIndex::Nearest(Vector3 centre, float radius, Pred accept) const {
  T* found = nullptr;
  Search(centre, radius, [&](GameObject& o) {
    T* t = o.GetComponent<T>();
    if (!t) return false;
    bool ok;
    if constexpr (std::is_invocable_v<Pred&, T*>) {
      ok = accept(t);
    } else {
      ok = accept(*t);
    }
    if (ok) found = t;
    return ok;
  });
  return found;
}

}  // namespace mf
