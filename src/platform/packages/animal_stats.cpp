#include "platform/packages/animal_stats.h"

#include <algorithm>
#include <cmath>

namespace mf {

namespace {

// NaN and negatives count as 0; infinities as a very large figure, so the formulas stay finite.
float NonNegative(float v) { return v > 0 ? std::min(v, 1e6f) : 0.0f; }

// In kind-index order.
// Balanced so that a new player (5 a hit, one hit about every second, 100 health) beats a
// hyena, a cheetah or a buffalo alone with health to spare, while the big kinds of the later
// missions need upgrades. Prey runs slower than a new player (4.7 m/s) and tires to well
// under a one-key chaser's 3.3 m/s on the diagonal, so a chase ends within seconds.
constexpr HuntedKindStats kKinds[kHuntedKindCount] = {
    // health, prey, damage, interval, reach, walk, run, sprint, tired
    {90, false, 7, 1.6f, 2.0f, 1.4f, 4.0f, 8, 2.4f},     // Buffalo
    {50, false, 7, 1.2f, 1.8f, 1.8f, 4.5f, 5, 2.6f},     // cheeta
    {150, false, 12, 2.0f, 2.6f, 1.2f, 3.4f, 10, 2.2f},  // Elephant
    {120, false, 10, 1.8f, 2.2f, 1.0f, 3.2f, 8, 2.0f},   // HippoPot
    {80, false, 9, 1.4f, 2.0f, 1.6f, 4.2f, 8, 2.6f},     // Loin
    {130, false, 11, 1.9f, 2.3f, 1.2f, 3.8f, 8, 2.4f},   // Rhinoce
    {45, true, 0, 1.5f, 1.8f, 1.6f, 3.4f, 5, 1.8f},      // Zebra
    {85, false, 10, 1.4f, 2.0f, 1.6f, 4.2f, 8, 2.6f},    // whiteLoin
    {80, false, 10, 1.3f, 2.0f, 1.6f, 4.3f, 8, 2.6f},    // Tiger
    {40, false, 6, 1.1f, 1.6f, 1.8f, 4.1f, 8, 2.6f},     // hyena
    {35, true, 0, 1.5f, 1.6f, 1.8f, 3.6f, 4, 1.8f},      // Gazelle
    {70, true, 0, 1.5f, 2.0f, 1.2f, 3.0f, 5, 1.6f},      // Giraffel
};

}  // namespace

AnimalStats AnimalStatsFromProfile(float damage, float defence, float movementSpeed,
                                   float attackSpeed) {
  const float d = NonNegative(defence);
  const float s = NonNegative(movementSpeed);
  const float a = NonNegative(attackSpeed);
  AnimalStats out;
  out.attackDamage = std::max(1.0f, NonNegative(damage));
  out.defence = d / (1 + d);
  out.moveSpeed = 4 + 8 * s / (1 + s);
  out.attackInterval = 0.3f + 0.9f / (1 + a);
  return out;
}

float BoostedDamage(float attackDamage, float bonusPercent) {
  return attackDamage * (1 + NonNegative(bonusPercent) / 100);
}

HuntedKindStats HuntedKindStatsFor(int kindIndex) {
  if (kindIndex < 0 || kindIndex >= kHuntedKindCount) return {};
  HuntedKindStats stats = kKinds[kindIndex];
  stats.kind = kindIndex;  // the table leaves it out: its row says it
  return stats;
}

}  // namespace mf
