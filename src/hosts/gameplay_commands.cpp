/*
 * Backs the console's gameplay commands with handlers that read or change the running scene. Each
 * handler checks its argument count first, then either puts any output in ctx.out and returns
 * true, or sets error and returns false. Those that deal with animals find the player and the live
 * agents through the helpers at the top, anew on each command, so no pointer is kept from one
 * command to the next. RegisterGameplayCommands binds the handlers to their names.
 */
#include "hosts/gameplay_commands.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "data/catalogue.h"
#include "data/characters_data.h"
#include "gameplay/kill_tracking/ai_animal_controler.h"
#include "gameplay/kill_tracking/player_health_system.h"
#include "gameplay/minimap/map_marker.h"
#include "hosts/command_args.h"
#include "hosts/command_table.h"
#include "hosts/view/played_animal.h"
#include "platform/engine/automation.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/packages/ai_agent.h"
#include "platform/packages/ai_target.h"
#include "platform/packages/ai_target_registry.h"
#include "platform/packages/animal_controller.h"
#include "platform/serialization/shortest_float.h"

namespace mf {
namespace {

namespace args = command_args;

// The kinds by their enum names, in Animaltype order.
constexpr const char* kKindNames[kAnimaltypeCount] = {
    "Buffalo", "cheeta", "Elephant", "HippoPot", "Loin",    "Rhinoce",
    "Zebra",   "whiteLoin", "Tiger", "hyena",    "Gazelle", "Giraffel",
};

// A hold of a day is plenty for any script.
constexpr double kMaxHoldSeconds = 86400;
// The top of the range Hit accepts. Hit narrows the number to float and gets an int amount back,
// and a million is far inside both types.
constexpr double kMaxHit = 1e6;

// Shortest text that reads back as the same float ("1", "0.001", "37.5").
std::string Short(float v) { return serialization::ShortestText(v); }

// Two decimals for positions and distances: 3.14159 prints as 3.14. The largest float has 39
// digits before the point, so with sign, point, decimals and terminator it needs 44 of the 64
// bytes.
std::string Fixed(float v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

// Only a name with a space is quoted, to show where it ends; Zebra#2 prints bare.
std::string Quoted(const std::string& name) {
  return name.find(' ') == std::string::npos ? name : "\"" + name + "\"";
}

// The size test must come first: std::equal is given only the start of b and would read past a
// shorter one. The casts are needed because std::tolower is undefined for a negative char.
bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The kind a word names, any letter case ("zebra", "Loin"), or -1.
int KindOf(std::string_view word) {
  // The index found is the kind's number, so the table has to keep the enum's order; "ZEBRA" gives
  // 6.
  for (int k = 0; k < kAnimaltypeCount; ++k) {
    if (SameLetters(word, kKindNames[k])) return k;
  }
  return -1;
}

// The kind of a hunted animal, from its kill bookkeeping; -1 for an animal without one.
int KindOf(const AiAgent& agent) {
  const auto* c = agent.GetComponentInParent<AiAnimalControler>();
  return c ? static_cast<int>(c->animaltype) : -1;
}

// The range check guards the table lookup: the -1 that KindOf gives for an animal without
// bookkeeping prints as "-".
std::string KindName(int kind) {
  return kind >= 0 && kind < kAnimaltypeCount ? kKindNames[kind] : "-";
}

// Every live hunted animal on an active object, in scene order.
std::vector<AiAgent*> LiveAgents(const Engine& engine) {
  std::vector<AiAgent*> agents = engine.FindObjectsOfType<AiAgent>();
  std::erase_if(agents, [](const AiAgent* a) { return a->dead(); });
  return agents;
}

AiTarget* PlayerTarget(Engine& engine) { return engine.Service<AiTargetRegistry>().Current(); }

// The player's animal: the one agents hunt, else whatever carries the player's health or
// controller (a player template without a target).
GameObject* PlayerObject(Engine& engine) {
  if (AiTarget* t = PlayerTarget(engine)) return &t->gameObject();
  if (auto* h = engine.FindObjectOfType<PlayerHealthSystem>()) return &h->gameObject();
  if (auto* c = engine.FindObjectOfType<AnimalController>()) return &c->gameObject();
  return nullptr;
}

// Measured over x and z, so a difference in height does not make an animal count as farther away.
float GroundDistance(const GameObject& a, const GameObject& b) {
  return DistanceXZ(a.transform().position(), b.transform().position());
}

// The live agent nearest the player (the first in scene order without one) that `accept`
// takes, or nullptr.
template <class Accept>
AiAgent* NearestAgent(Engine& engine, Accept accept) {
  GameObject* player = PlayerObject(engine);
  AiAgent* best = nullptr;
  float bestDistance = 0;
  for (AiAgent* a : LiveAgents(engine)) {
    if (!accept(*a)) continue;
    const float d = player ? GroundDistance(*player, a->gameObject()) : 0;
    // The strict < leaves a tie with the earlier agent. With no player every d is 0, which is how
    // the first accepted agent in scene order comes out.
    if (!best || d < bestDistance) best = a, bestDistance = d;
  }
  return best;
}

// Looks upward from the agent first, then among its children. "none" means there is no marker at
// all; "hidden" means there is one, but it is not visible, or its image is missing, disabled or on
// an inactive object. PlainHunter::ParseAnimal tests for marker=shown at the end of the line, so
// both the wording and the place matter.
std::string MarkerState(const AiAgent& agent) {
  const auto* marker = agent.GetComponentInParent<MapMarker>();
  if (!marker) marker = agent.GetComponentInChildren<MapMarker>();
  if (!marker) return "none";
  const Image* image = marker->MarkerImage();
  const bool shown = marker->isVisible() && image && image->enabled() &&
                     image->gameObject().activeInHierarchy();
  return shown ? "shown" : "hidden";
}

// With no live animal the output is the single line "none", and the command still succeeds.
// PlainHunter::ParseAnimal reads these lines back: name and kind by position, x, z and distance by
// key. Without a player the distance is "-", which that parser turns down because it is not a
// number.
bool ListAnimals(CommandContext& ctx, const std::vector<std::string>& a, std::string& error) {
  if (!args::Count(a, 0, 0, "animals", error)) return false;
  const GameObject* player = PlayerObject(ctx.engine);
  const std::vector<AiAgent*> agents = LiveAgents(ctx.engine);
  if (agents.empty()) ctx.out.push_back("none");
  // Each listed by a name that addresses it: "Zebra#2" where several share a name.
  std::vector<const GameObject*> objects;
  for (const AiAgent* agent : agents) objects.push_back(&agent->gameObject());
  // names[i] is used for agents[i] below, so objects has to be filled in the agents' order, with
  // none left out.
  const std::vector<std::string> names = ctx.automation.Addresses(objects);
  for (std::size_t i = 0; i < agents.size(); ++i) {
    const AiAgent* agent = agents[i];
    const GameObject& o = agent->gameObject();
    const Vector3 p = o.transform().position();
    ctx.out.push_back(Quoted(names[i]) + " " + KindName(KindOf(*agent)) + " " +
                      Short(agent->health()) + "/" + Short(agent->fullHealth) + " x=" +
                      Fixed(p.x) + " z=" + Fixed(p.z) + " distance=" +
                      (player ? Fixed(GroundDistance(*player, o)) : std::string("-")) +
                      " marker=" + MarkerState(*agent));
  }
  return true;
}

// The roster name of the player's animal.
std::string PlayerKind(const GameObject& player) {
  const Characters* animal = view::PlayedAnimal(player);
  return animal ? animal->name : "-";
}

bool ShowPlayer(CommandContext& ctx, const std::vector<std::string>& a, std::string& error) {
  if (!args::Count(a, 0, 0, "player", error)) return false;
  GameObject* player = PlayerObject(ctx.engine);
  if (!player) {
    error = "no player animal in the scene";
    return false;
  }
  std::string health = "-";
  // Health stays "-" when the player's object does not itself carry a PlayerHealthSystem; the rest
  // of the line is still printed.
  if (const auto* h = player->GetComponent<PlayerHealthSystem>()) {
    health = std::to_string(h->CurrentHealth) + "/" + std::to_string(h->StartingHealth);
  }
  const Vector3 p = player->transform().position();
  ctx.out.push_back(Quoted(player->name()) + " " + PlayerKind(*player) + " " + health +
                    " x=" + Fixed(p.x) + " z=" + Fixed(p.z) +
                    " heading=" + Fixed(player->transform().heading()));
  return true;
}

// A name is tried before a kind. Several live matches are refused rather than one being picked,
// while dead matches are only remembered for the error text. So if the sole object named "Zebra"
// is dead, the word is still tried as a kind and the nearest live Zebra dies instead.
bool Kill(CommandContext& ctx, const std::vector<std::string>& a, std::string& error) {
  if (!args::Count(a, 1, 1, "kill NAME|KIND", error)) return false;
  AiAgent* victim = nullptr;
  std::vector<AiAgent*> named;
  bool namedDead = false;
  for (GameObject* o : ctx.automation.FindAll(a[0])) {
    if (auto* agent = o->GetComponent<AiAgent>()) {
      if (agent->dead()) {
        namedDead = true;
      } else {
        named.push_back(agent);
      }
    }
  }
  if (named.size() > 1) {
    error = std::to_string(named.size()) + " live animals are named \"" + a[0] +
            "\"; name one as \"" + a[0] + "#N\" (as animals lists them) or give a kind";
    return false;
  }
  if (named.size() == 1) {
    victim = named.front();
  } else if (const int kind = KindOf(a[0]); kind >= 0) {
    victim = NearestAgent(ctx.engine, [kind](const AiAgent& ag) { return KindOf(ag) == kind; });
    if (!victim) {
      error = "no live " + std::string(kKindNames[kind]) + " in the scene";
      return false;
    }
  } else {
    error = namedDead ? "\"" + a[0] + "\" is already dead"
                      : "no animal named \"" + a[0] + "\" and no such kind";
    return false;
  }
  const std::string line = "killed " + Quoted(victim->gameObject().name()) + " " +
                           KindName(KindOf(*victim));
  victim->Die();  // may destroy things or end the visit: nothing below reads it
  ctx.out.push_back(line);
  return true;
}

// Needs the current AiTarget itself, not just PlayerObject: a player found only by its health or
// controller has nothing here for the attack to go through. The attacker is the nearest live agent
// of any kind.
bool Hit(CommandContext& ctx, const std::vector<std::string>& a, std::string& error) {
  if (!args::Count(a, 1, 1, "hit N", error)) return false;
  const auto raw = args::Number(a[0], 0, kMaxHit, "N", error);
  if (!raw) return false;
  if (*raw <= 0) {
    error = "N must be above 0";
    return false;
  }
  AiTarget* target = PlayerTarget(ctx.engine);
  if (!target) {
    error = "no player animal for the animals to attack";
    return false;
  }
  AiAgent* attacker = NearestAgent(ctx.engine, [](const AiAgent&) { return true; });
  if (!attacker) {
    error = "no live animal to attack the player";
    return false;
  }
  // The amount and both names are read before the attack lands, so the printed line does not
  // depend on what the attack changes. ReceiveAttack below is given the raw N, not this reduced
  // amount.
  const int amount = target->DamageFor(static_cast<float>(*raw));
  const std::string line = Quoted(attacker->gameObject().name()) + " hits " +
                           Quoted(target->gameObject().name()) + " for " + std::to_string(amount);
  target->ReceiveAttack(static_cast<float>(*raw), attacker);
  ctx.out.push_back(line);
  return true;
}

bool Hold(CommandContext& ctx, const std::vector<std::string>& a, std::string& error) {
  if (!args::Count(a, 2, 2, "hold KEY SECONDS", error)) return false;
  if (!Input::IsKnownKey(a[0])) {
    std::string known;
    for (const std::string_view k : Input::KnownKeys()) known += (known.empty() ? "" : ", ") + std::string(k);
    error = "unknown key \"" + a[0] + "\"; the keys are " + known;
    return false;
  }
  const auto seconds = args::Number(a[1], 0, kMaxHoldSeconds, "SECONDS", error);
  if (!seconds) return false;
  // Rounds to whole frames at 60 a second: 0.25 gives 15, and 0.005 gives 0. The cap of a day
  // comes to 5,184,000 frames, well within an int.
  const int frames = static_cast<int>(std::lround(*seconds * 60));
  Input& input = ctx.engine.input();
  // The key goes down before the frames run, so the first of them already sees it, and is released
  // after the last so that it does not stay held for the next command.
  input.SetKeyHeld(a[0], true);
  ctx.automation.Step(frames);
  input.SetKeyHeld(a[0], false);
  return true;
}

bool TimeScale(CommandContext& ctx, const std::vector<std::string>& a, std::string& error) {
  if (!args::Count(a, 0, 0, "timescale", error)) return false;
  ctx.out.push_back(Short(ctx.engine.time().timeScale()));
  return true;
}

}  // namespace

// The second argument is the usage text, and each handler passes the same words to args::Count;
// change the two together.
void RegisterGameplayCommands(CommandTable& table) {
  table.Register("animals", "animals",
                 "one line per live hunted animal: name, kind, health/full, x, z, distance to "
                 "the player, whether its minimap marker is shown",
                 ListAnimals);
  table.Register("player", "player", "the player's animal: name, kind, health/full, x, z, heading",
                 ShowPlayer);
  table.Register("kill", "kill NAME|KIND",
                 "the named animal, or the nearest live one of that kind, dies as if its "
                 "health ran out",
                 Kill);
  table.Register("hit", "hit N",
                 "the nearest live animal's attack of N reaches the player, less its defence",
                 Hit);
  table.Register("hold", "hold KEY SECONDS", "holds a key down for SECONDS of 1/60 s frames", Hold);
  table.Register("timescale", "timescale", "prints the time scale", TimeScale);
}

}  // namespace mf
