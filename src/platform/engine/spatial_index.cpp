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

float SqrDistanceXZ(Vector3 a, Vector3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

}  // namespace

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
  SpatialSlot& s = object.spatial_;
  if (s.dirtyIndex != SpatialSlot::kNone) return;
  s.dirtyIndex = moved_.size();
  moved_.push_back(&object);
}

void SpatialIndex::Forget(GameObject& object) {
  SpatialSlot& s = object.spatial_;
  if (s.dirtyIndex != SpatialSlot::kNone) {
    moved_[s.dirtyIndex] = nullptr;
    s.dirtyIndex = SpatialSlot::kNone;
    ++movedHoles_;
    // Closed up in order (the list's order is the filing order, hence the tie-break), once
    // holes are half of it: amortized constant time per forgotten object.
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
    std::vector<GameObject*>& cell = it->second;
    GameObject* last = cell.back();
    cell[s.indexInCell] = last;
    last->spatial_.indexInCell = s.indexInCell;
    cell.pop_back();
    if (cell.empty()) cells_.erase(it);
  }
  s.indexed = false;
  s.indexInCell = SpatialSlot::kNone;
  --filed_;
}

void SpatialIndex::Refile(GameObject& object) const {
  SpatialSlot& s = object.spatial_;
  const Vector3 p = object.transform().position();
  if (!object.activeInHierarchy() || !Finite(p)) {
    Remove(object);
  } else {
    const std::int64_t cell = CellOf(p.x, p.z);
    if (!s.indexed || s.cell != cell) {
      Remove(object);
      std::vector<GameObject*>& list = cells_[cell];
      s.cell = cell;
      s.indexInCell = list.size();
      s.indexed = true;
      list.push_back(&object);
      ++filed_;
    }
    if (s.serial == 0) s.serial = nextSerial_++;
    s.position = p;
  }
  for (const auto& child : object.children()) Refile(*child);
}

void SpatialIndex::Flush() const {
  // Nothing here runs game code, so nothing adds to the list or frees an object meanwhile.
  for (std::size_t i = 0; i < moved_.size(); ++i) {
    GameObject* o = moved_[i];
    if (!o) continue;
    o->spatial_.dirtyIndex = SpatialSlot::kNone;
    Refile(*o);
  }
  moved_.clear();
  movedHoles_ = 0;
}

std::vector<SpatialIndex::Hit> SpatialIndex::Gather(Vector3 centre, float radius) const {
  Flush();
  std::vector<Hit> hits;
  if (!(radius >= 0) || !Finite(centre)) return hits;
  const float r2 = radius * radius;
  auto take = [&](const std::vector<GameObject*>& cell) {
    for (GameObject* o : cell) {
      const float d2 = SqrDistanceXZ(o->spatial_.position, centre);
      if (d2 <= r2) hits.push_back({o, d2});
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
  const float r2 = radius * radius;
  auto later = [](const Hit& a, const Hit& b) {
    if (a.sqrDistance != b.sqrDistance) return a.sqrDistance > b.sqrDistance;
    return a.object->spatial_.serial > b.object->spatial_.serial;
  };
  std::priority_queue<Hit, std::vector<Hit>, decltype(later)> pending(later);
  auto collect = [&](const std::vector<GameObject*>& cell) {
    for (GameObject* o : cell) {
      const float d2 = SqrDistanceXZ(o->spatial_.position, centre);
      if (d2 <= r2) pending.push({o, d2});
    }
  };
  // Offers every pending hit no farther than `reach`; true once one is taken.
  auto offer = [&](float reach) {
    const float reach2 = reach * reach;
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
    if (offer(static_cast<float>(k) * cellSize_)) return;
  }
  offer(radius);
}

}  // namespace mf
