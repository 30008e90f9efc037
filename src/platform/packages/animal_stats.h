#pragma once

namespace mf {

// The one place where the player profile's figures become world units. The profile's
// figures arrive as plain numbers (this layer knows no profile class):
//   damage        maxDamage, 5 for a new player, +2 per upgrade
//   defence       maxDefence, 0.1 for a new player, +0.2 per upgrade
//   movementSpeed maxMovementSpeed, 0.1 for a new player, +0.2..0.3 per upgrade
//   attackSpeed   maxAttackSpeed, 0.2 for a new player, +0.2..0.3 per upgrade
// None of them has an upper limit, so every mapping keeps rising with its figure (each
// upgrade is felt) but flattens out rather than running away:
//   attackDamage   = max(1, damage)                      health points per hit (5, 7, 9 ...)
//   defence        = d / (1 + d), d = max(0, defence)    share of each hit taken away
//                                                        (0.1: 9 %, 0.3: 23 %, 1.1: 52 %)
//   moveSpeed      = 4 + 8 * s / (1 + s), s = max(0, movementSpeed)   metres a second
//                                                        (0.1: 4.7, 0.35: 6.1, 1.1: 8.2; < 12)
//   attackInterval = 0.3 + 0.9 / (1 + a), a = max(0, attackSpeed)     seconds between hits
//                                                        (0.2: 1.05, 0.45: 0.92, 1.2: 0.71; > 0.3)
// NaN or negative figures count as 0. Health needs no mapping: the profile's maxHealth is
// the player's health points as it stands.
struct AnimalStats {
  float moveSpeed = 0;
  float attackDamage = 0;
  float attackInterval = 0;
  float defence = 0;
};

AnimalStats AnimalStatsFromProfile(float damage, float defence, float movementSpeed,
                                   float attackSpeed);

// The damage of a hit that carries a bonus of `bonusPercent` (a skill's damagePercent):
//   attackDamage x (1 + bonusPercent / 100)      (5 with +10 %: 5.5; with +50 %: 7.5)
// A bonus below 0, or NaN, counts as 0.
float BoostedDamage(float attackDamage, float bonusPercent);

// What a hunted kind is like, by kind index (the catalogue's animal kinds in order:
// 0 Buffalo, 1 cheeta, 2 Elephant, 3 HippoPot, 4 Loin, 5 Rhinoce, 6 Zebra, 7 whiteLoin,
// 8 Tiger, 9 hyena, 10 Gazelle, 11 Giraffel). Prey kinds (Zebra, Gazelle, Giraffel) flee
// and deal no damage. The hunted-animal templates copy these into their agent.
//
// Why a chase ends: every kind sprints and tires. Running (fleeing or chasing) at
// `runSpeed` spends stamina, `sprintSeconds` of it when rested; spent, the animal is winded
// and runs at `tiredSpeed` until it has its second wind (kSecondWind of the sprint back,
// regained at kWindedRecovery a second while it still runs); walking or resting refills
// it at 1 a second. A prey kind's sprint beats a new player only briefly, and then only
// on the diagonal, where one direction key at a time makes 4.7 / sqrt(2) = 3.3 m/s of
// headway: so its `runSpeed` stays below a new player's 4.7 and its `tiredSpeed` below
// 3.3, by enough that the chaser keeps within reach between swings. Over a long flight a
// prey averages (runSpeed + 2 x tiredSpeed) / 3, about 2.1 to 2.4 m/s. The fighters tire
// later (their sprints outlast a duel's approach), so a player can break away from one
// that has chased for long, while a fight that starts in reach is as it was.
struct HuntedKindStats {
  float fullHealth = 60;
  bool prey = false;
  float attackDamage = 8;    // raw damage of one attack, before the player's defence
  float attackInterval = 1.5f;
  float reach = 1.8f;
  float walkSpeed = 1.5f;
  float runSpeed = 4;
  float sprintSeconds = 8;   // seconds of running at runSpeed when rested
  float tiredSpeed = 2.5f;   // metres a second, running winded
  int kind = -1;             // the kind index these are the figures of; -1 for the defaults
};

// Seconds a prey animal stands after a hit before it flees on: a hunter who has landed a
// blow keeps in reach for the next one.
inline constexpr float kFlinchSeconds = 0.4f;
// A winded animal has its second wind once this share of its sprint is back.
inline constexpr float kSecondWind = 0.5f;
// Stamina a winded animal regains per second while it still runs (a second per second
// while it walks or rests).
inline constexpr float kWindedRecovery = 0.5f;

inline constexpr int kHuntedKindCount = 12;

// The stats of kind `kindIndex`; an index outside 0..11 gets the defaults above.
HuntedKindStats HuntedKindStatsFor(int kindIndex);

}  // namespace mf
