/*
 * Files components under registered kinds, so a lookup by type reads a list instead of walking the
 * scenes. AddKind numbers a kind, KindsOf finds a type's kinds by casting, and SetActive lists or
 * unlists by those bits.
 */
#include "platform/engine/component_registry.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/component.h"

namespace mf {

std::size_t ComponentRegistry::NextKindId() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

bool ComponentRegistry::AddKind(std::size_t id, Cast cast) {
  // Each kind needs its own bit in a 64-bit mask.
  if (kinds_.size() >= kMaxKinds) return false;
  if (id >= localOf_.size()) localOf_.resize(id + 1, -1);
  localOf_[id] = static_cast<int>(kinds_.size());
  kinds_.push_back({cast, {}});
  kindsOfType_.clear();  // every type's answer may gain the new kind
  return true;
}

std::uint64_t ComponentRegistry::KindsOf(Component& c) {
  const auto [it, fresh] = kindsOfType_.try_emplace(typeid(c), 0);
  if (fresh) {
    for (std::size_t k = 0; k < kinds_.size(); ++k) {
      // The cast runs once per dynamic type; matching kinds 0 and 2 gives mask 5.
      if (kinds_[k].cast(c)) it->second |= std::uint64_t{1} << k;
    }
  }
  return it->second;
}

void ComponentRegistry::Added(Component& c, bool active) {
  if (kinds_.empty()) return;
  // Unlisted under the old bits first; otherwise SetActive would return early for a listed
  // component and miss a new kind.
  SetActive(c, false);
  c.registryKinds_ = KindsOf(c);
  SetActive(c, active);
}

void ComponentRegistry::SetActive(Component& c, bool active) {
  if (c.registryKinds_ == 0 || c.registryListed_ == active) return;
  c.registryListed_ = active;
  for (std::size_t k = 0; k < kinds_.size(); ++k) {
    if (!(c.registryKinds_ >> k & 1)) continue;
    std::vector<Entry>& listed = kinds_[k].listed;
    if (active) {
      listed.push_back({&c, kinds_[k].cast(c)});
    } else {
      const auto it = std::find_if(listed.begin(), listed.end(),
                                   [&](const Entry& e) { return e.component == &c; });
      // Removal does not keep the list's order.
      if (it != listed.end()) {
        *it = listed.back();
        listed.pop_back();
      }
    }
  }
}

}  // namespace mf
