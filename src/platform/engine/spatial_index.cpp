#include "platform/engine/spatial_index.h"

#include <cmath>
#include <queue>

namespace mf {

namespace {

constexpr std::int64_t kCellLimit = std::int64_t{1} << 30;

std::int64_t Key(std::int64_t cx, std::int64_t cz) {
  const std::uint64_t packed = (static_cast<std::uint64_t>(cx) << 32) |
                               (static_cast<std::uint64_t>(cz) & 0xffffffffu);
  return static_cast<std::int64_t>(packed);
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.z) && std::isfinite(v.y); }

double SqrDistanceXZ(double x, double z, Vector3 c) {
  const double dx = x - c.x, dz = z - c.z;
  return dx * dx + dz * dz;
}

}  // namespace

SpatialIndex::Frame SpatialIndex::Frame::Of(const GameObject& object) {
  const Frame world{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}};
  // Most moved objects are roots (animals walking about): no chain to gather.
  if (!object.parent()) return world.Child(object);
  // Up to the root, then composed back down: the same order the filing walk uses.
  std::vector<const GameObject*> chain;
  for (const GameObject* o = &object; o; o = o->parent()) chain.push_back(o);
  Frame f = world;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) f = f.Child(**it);
  return f;
}

SpatialIndex::Frame SpatialIndex::Frame::Child(const GameObject& child) const {
  const Transform& placement = child.transform();
  const Quaternion q = placement.localRotation();
  const Vector3 p = placement.localPosition(), s = placement.localScale();
  const double x = q.x, y = q.y, z = q.z, w = q.w;
  // The rotation's matrix, its columns scaled: local = R * (S * v).
  const double r[3][3] = {
      {(1 - 2 * (y * y + z * z)) * s.x, 2 * (x * y - w * z) * s.y, 2 * (x * z + w * y) * s.z},
      {2 * (x * y + w * z) * s.x, (1 - 2 * (x * x + z * z)) * s.y, 2 * (y * z - w * x) * s.z},
      {2 * (x * z - w * y) * s.x, 2 * (y * z + w * x) * s.y, (1 - 2 * (x * x + y * y)) * s.z},
  };
  const double lp[3] = {p.x, p.y, p.z};
  Frame out;
  for (int i = 0; i < 3; ++i) {
    out.t[i] = t[i];
    for (int k = 0; k < 3; ++k) out.t[i] += m[i][k] * lp[k];
    for (int j = 0; j < 3; ++j) {
      out.m[i][j] = 0;
      for (int k = 0; k < 3; ++k) out.m[i][j] += m[i][k] * r[k][j];
    }
  }
  return out;
}

std::int64_t SpatialIndex::CellOf(float x, float z) const {
  auto axis = [this](float v) {
    const double c = std::floor(static_cast<double>(v) / cellSize_);
    return static_cast<std::int64_t>(std::clamp(c, -double(kCellLimit), double(kCellLimit)));
  };
  return Key(axis(x), axis(z));
}

bool SpatialIndex::CellSpan(float lo, float hi, std::int64_t& first, std::int64_t& last) const {
  const double a = std::floor(static_cast<double>(lo) / cellSize_);
  const double b = std::floor(static_cast<double>(hi) / cellSize_);
  // Wider than the grid holds cells, or out where cells are clamped together: walking the
  // occupied cells is cheaper, and right.
  if (!(b - a < static_cast<double>(cells_.size()) + 1)) return false;
  if (!(a > -double(kCellLimit) && b < double(kCellLimit))) return false;
  first = static_cast<std::int64_t>(a);
  last = static_cast<std::int64_t>(b);
  return true;
}

void SpatialIndex::MarkMoved(GameObject& object) {
  if (object.movedPending_) return;  // on the list since an earlier move
  SpatialSlot& s = object.spatial_;
  if (s.serial == 0) s.serial = nextSerial_++;
  object.movedPending_ = true;
  s.dirtyIndex = moved_.size();
  moved_.push_back(&object);
}

void SpatialIndex::Forget(GameObject& object) {
  SpatialSlot& s = object.spatial_;
  if (s.dirtyIndex != SpatialSlot::kNone) {
    moved_[s.dirtyIndex] = nullptr;
    s.dirtyIndex = SpatialSlot::kNone;
    object.movedPending_ = false;
    ++movedHoles_;
    // Closed up in order once holes are half of the list: amortized constant time per
    // forgotten object, and the list stays within twice the objects waiting on it.
    if (2 * movedHoles_ > moved_.size()) {
      std::size_t kept = 0;
      for (GameObject* o : moved_) {
        if (!o) continue;
        o->spatial_.dirtyIndex = kept;
        moved_[kept++] = o;
      }
      moved_.resize(kept);
      movedHoles_ = 0;
    }
  }
  Remove(object);
}

std::size_t SpatialIndex::size() const {
  Flush();
  return filed_;
}

void SpatialIndex::Remove(GameObject& object) const {
  SpatialSlot& s = object.spatial_;
  if (!s.indexed) return;
  auto it = cells_.find(s.cell);
  if (it != cells_.end()) {
    std::vector<Entry>& cell = it->second;
    const Entry last = cell.back();
    cell[s.indexInCell] = last;
    last.object->spatial_.indexInCell = s.indexInCell;
    cell.pop_back();
    if (cell.empty()) cells_.erase(it);
  }
  s.indexed = false;
  s.indexInCell = SpatialSlot::kNone;
  --filed_;
}

void SpatialIndex::Refile(GameObject& object, const Frame& frame) const {
  File(object, frame.t);
  for (const auto& child : object.children()) Refile(*child, frame.Child(*child));
}

void SpatialIndex::File(GameObject& object, const double (&t)[3]) const {
  SpatialSlot& s = object.spatial_;
  ++lastFiled_;
  const Vector3 p{static_cast<float>(t[0]), static_cast<float>(t[1]), static_cast<float>(t[2])};
  if (!object.activeInHierarchy() || !Finite(p) || !std::isfinite(t[0]) || !std::isfinite(t[2])) {
    Remove(object);
  } else {
    const std::int64_t cell = CellOf(p.x, p.z);
    if (!s.indexed || s.cell != cell) {
      Remove(object);
      std::vector<Entry>& list = cells_[cell];
      s.cell = cell;
      s.indexInCell = list.size();
      s.indexed = true;
      list.push_back({&object, t[0], t[2]});
      ++filed_;
    } else {
      Entry& e = cells_[cell][s.indexInCell];
      e.x = t[0];
      e.z = t[2];
    }
  }
}

bool SpatialIndex::UnderMoved(GameObject& object) const {
  // Up to the first ancestor this pass has already answered for, then down again: every
  // object is visited once per pass, however deep the tree and however many of it moved.
  std::vector<GameObject*> path;
  GameObject* at = &object;
  while (at && at->spatial_.stamp != stamp_) {
    path.push_back(at);
    at = at->parent();
  }
  bool under = at && at->spatial_.underMoved;
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    SpatialSlot& s = (*it)->spatial_;
    under = under || s.dirtyIndex != SpatialSlot::kNone;
    s.stamp = stamp_;
    s.underMoved = under;
  }
  return under;
}

void SpatialIndex::Flush() const {
  if (moved_.size() == movedHoles_) {
    moved_.clear();
    movedHoles_ = 0;
    return;
  }
  // Nothing here runs game code, so nothing adds to the list or frees an object meanwhile.
  // The tops are the moved objects with no moved ancestor; filing each of them files what
  // hangs under it.
  ++stamp_;
  lastFiled_ = 0;
  std::vector<GameObject*> tops;
  for (GameObject* o : moved_) {
    if (!o) continue;
    GameObject* parent = o->parent();
    if (!parent || !UnderMoved(*parent)) tops.push_back(o);
  }
  for (GameObject* o : moved_) {
    if (!o) continue;
    o->spatial_.dirtyIndex = SpatialSlot::kNone;
    o->movedPending_ = false;
  }
  moved_.clear();
  movedHoles_ = 0;
  for (GameObject* o : tops) {
    if (!o->parent() && o->children().empty()) {
      // A lone root (an animal walking about) is where its transform says: no frame to
      // compose, for itself or for anything under it.
      const Vector3 at = o->transform().localPosition();
      const double t[3] = {at.x, at.y, at.z};
      File(*o, t);
    } else {
      Refile(*o, Frame::Of(*o));
    }
  }
}

std::vector<SpatialIndex::Hit> SpatialIndex::Gather(Vector3 centre, float radius) const {
  Flush();
  std::vector<Hit> hits;
  if (!(radius >= 0) || !Finite(centre)) return hits;
  const double r2 = static_cast<double>(radius) * radius;
  auto take = [&](const std::vector<Entry>& cell) {
    for (const Entry& e : cell) {
      const double d2 = SqrDistanceXZ(e.x, e.z, centre);
      if (d2 <= r2) hits.push_back({e.object, d2});
    }
  };
  std::int64_t x0, x1, z0, z1;
  if (CellSpan(centre.x - radius, centre.x + radius, x0, x1) &&
      CellSpan(centre.z - radius, centre.z + radius, z0, z1) &&
      (x1 - x0 + 1) * (z1 - z0 + 1) <= static_cast<std::int64_t>(cells_.size())) {
    for (std::int64_t cz = z0; cz <= z1; ++cz) {
      for (std::int64_t cx = x0; cx <= x1; ++cx) {
        auto it = cells_.find(Key(cx, cz));
        if (it != cells_.end()) take(it->second);
      }
    }
  } else {
    for (const auto& [key, cell] : cells_) take(cell);
  }
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    return a.object->spatial_.serial < b.object->spatial_.serial;
  });
  return hits;
}

void SpatialIndex::Search(Vector3 centre, float radius,
                          const std::function<bool(GameObject&)>& take) const {
  Flush();
  if (!(radius >= 0) || !Finite(centre)) return;
  const double r2 = static_cast<double>(radius) * radius;
  auto later = [](const Hit& a, const Hit& b) {
    if (a.sqrDistance != b.sqrDistance) return a.sqrDistance > b.sqrDistance;
    return a.object->spatial_.serial > b.object->spatial_.serial;
  };
  std::priority_queue<Hit, std::vector<Hit>, decltype(later)> pending(later);
  auto collect = [&](const std::vector<Entry>& cell) {
    for (const Entry& e : cell) {
      const double d2 = SqrDistanceXZ(e.x, e.z, centre);
      if (d2 <= r2) pending.push({e.object, d2});
    }
  };
  // Offers every pending hit no farther than `reach`; true once one is taken.
  auto offer = [&](double reach) {
    const double reach2 = reach * reach;
    while (!pending.empty() && pending.top().sqrDistance <= reach2) {
      GameObject* o = pending.top().object;
      pending.pop();
      if (take(*o)) return true;
    }
    return false;
  };

  std::int64_t x0, x1, z0, z1;
  const bool walkable = CellSpan(centre.x - radius, centre.x + radius, x0, x1) &&
                        CellSpan(centre.z - radius, centre.z + radius, z0, z1) &&
                        (x1 - x0 + 1) * (z1 - z0 + 1) <= 4 * static_cast<std::int64_t>(cells_.size());
  if (!walkable) {
    for (const auto& [key, cell] : cells_) collect(cell);
    offer(radius);
    return;
  }
  // Rings of cells around the centre's cell. Once ring k is read, every point within
  // k cells' width of the centre has been seen, so those hits can be offered in order.
  // Inside the spans just checked, so within the cell limit.
  const std::int64_t ccx = static_cast<std::int64_t>(std::floor(static_cast<double>(centre.x) / cellSize_));
  const std::int64_t ccz = static_cast<std::int64_t>(std::floor(static_cast<double>(centre.z) / cellSize_));
  const std::int64_t rings = std::max({ccx - x0, x1 - ccx, ccz - z0, z1 - ccz});
  auto visit = [&](std::int64_t cx, std::int64_t cz) {
    if (cx < x0 || cx > x1 || cz < z0 || cz > z1) return;
    auto it = cells_.find(Key(cx, cz));
    if (it != cells_.end()) collect(it->second);
  };
  for (std::int64_t k = 0; k <= rings; ++k) {
    if (k == 0) {
      visit(ccx, ccz);
    } else {
      for (std::int64_t cx = ccx - k; cx <= ccx + k; ++cx) {
        visit(cx, ccz - k);
        visit(cx, ccz + k);
      }
      for (std::int64_t cz = ccz - k + 1; cz <= ccz + k - 1; ++cz) {
        visit(ccx - k, cz);
        visit(ccx + k, cz);
      }
    }
    if (offer(static_cast<double>(k) * cellSize_)) return;
  }
  offer(radius);
}

}  // namespace mf
