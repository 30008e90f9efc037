/*
 * Turns the player profile into JSON text and back, and moves it between memory and the profile
 * file through the engine's SavedFiles. Loading hands SavedFiles a callback that parses into a
 * temporary record and replaces `player` only on success; the outcome then decides whether the
 * file is written again. Render and Parse name the same members, so a field added to one needs the
 * same key in the other. Saving and loading both maintain `synced`, which the boot object checks
 * before it reads the file.
 */
#include "data/player_data.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/files.h"
#include "platform/serialization/shortest_float.h"

namespace mf {
namespace {

using Json = nlohmann::ordered_json;

// Through the float's shortest decimal text, so 0.1f is written as 0.1 and reads back
// exactly (the double nearest 0.1f would print as 0.10000000149011612).
double ShortestDouble(float f) { return serialization::ShortestDouble(f); }

// Reads members of one JSON object into fields, remembering the first problem.
class MemberReader {
 public:
  // Holds a reference to the object, which must outlive the reader. `where` goes in front of each
  // key in messages: "skills[1]." gives "skills[1].coolDownTime is not a finite 32-bit float".
  MemberReader(const Json& object, std::string where) : object_(object), where_(std::move(where)) {}

  // A missing member leaves the field at the value it came with, and so does a bad one, which is
  // also recorded as a problem. A number written with a fraction, such as 5.0, counts as a float
  // and is refused.
  void Int(const char* key, std::int32_t& field) {
    const Json* v = Find(key);
    if (!v) return;
    if (v->is_number_integer()) {
      // The JSON library holds non-negative integers as unsigned and negative ones as signed, so
      // each kind is range-checked in its own type. 3000000000 exceeds 2147483647 and fails rather
      // than wrapping to a negative number.
      if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
          field = static_cast<std::int32_t>(u);
          return;
        }
      } else {
        const auto i = v->get<std::int64_t>();
        if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max()) {
          field = static_cast<std::int32_t>(i);
          return;
        }
      }
    }
    Fail(key, "a 32-bit integer");
  }

  void Float(const char* key, float& field) {
    const Json* v = Find(key);
    if (!v) return;
    // Whole numbers are accepted too, so 1 reads as 1.0f.
    if (v->is_number()) {
      // Halfway between FLT_MAX and 2^128: anything below rounds to a finite float. The
      // shortest text of FLT_MAX itself (3.4028235e+38) reads as a double just above it.
      constexpr double kRoundsToFinite = 3.4028235677973366e38;
      const double d = v->get<double>();
      if (std::fabs(d) < kRoundsToFinite) {
        const float max = std::numeric_limits<float>::max();
        // A double slightly above the largest float is clamped rather than cast, because
        // converting a value outside float's range is undefined. So 3.4028235e+38 becomes FLT_MAX,
        // while 1e39 has already failed the test above.
        field = std::fabs(d) > max ? (d > 0 ? max : -max) : static_cast<float>(d);
        return;
      }
    }
    Fail(key, "a finite 32-bit float");
  }

  void Bool(const char* key, bool& field) {
    const Json* v = Find(key);
    if (!v) return;
    // There is no conversion from other kinds: the text "true" or the number 1 is a problem here.
    if (v->is_boolean()) {
      field = v->get<bool>();
      return;
    }
    Fail(key, "true or false");
  }

  void Text(const char* key, std::string& field) {
    const Json* v = Find(key);
    if (!v) return;
    if (v->is_string()) {
      field = v->get<std::string>();
      return;
    }
    Fail(key, "a text");
  }

  // Builds the list aside and moves it into the field at the end, so one bad skill leaves the
  // earlier list whole. An empty array is valid and empties the list.
  void Skills(const char* key, std::vector<Skill>& field) {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_array()) return Fail(key, "an array");
    std::vector<Skill> skills;
    for (std::size_t i = 0; i < v->size(); ++i) {
      const std::string at = where_ + key + "[" + std::to_string(i) + "]";
      const Json& item = (*v)[i];
      if (!item.is_object()) {
        if (problem_.empty()) problem_ = at + " is not an object";
        return;
      }
      // Each skill gets its own reader, whose prefix carries the index. Members missing from the
      // item keep the defaults of a new Skill.
      MemberReader reader(item, at + ".");
      Skill skill;
      reader.Int("damagePercent", skill.damagePercent);
      reader.Float("coolDownTime", skill.coolDownTime);
      reader.Bool("unlock", skill.unlock);
      if (!reader.problem().empty()) {
        if (problem_.empty()) problem_ = reader.problem();
        return;
      }
      skills.push_back(skill);
    }
    field = std::move(skills);
  }

  const std::string& problem() const { return problem_; }

 private:
  // The returned pointer refers into the object itself and is good only while that object is alive
  // and unchanged.
  const Json* Find(const char* key) const {
    const auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }
  void Fail(const char* key, const char* wanted) {
    // Later problems do not replace the first, so the message names the earliest bad member in
    // reading order, not in file order.
    if (problem_.empty()) problem_ = where_ + key + " is not " + wanted;
  }

  const Json& object_;
  std::string where_;
  std::string problem_;
};

}  // namespace

std::string PlayerData::FilePath() { return Engine::Current().persistentDataPath() + kFileName; }

std::string PlayerData::Render(const Player& p) {
  // The ordered JSON type keeps members in the order they are assigned here. Equal profiles
  // therefore give equal bytes, which the skipping of unchanged saves depends on.
  Json doc = Json::object();
  doc["name"] = p.name;
  doc["playerLevel"] = p.playerLevel;
  doc["currentXP"] = p.currentXP;
  doc["requiredXP"] = p.requiredXP;
  doc["maxHuntAnimal"] = p.maxHuntAnimal;
  doc["coinAgainstHealth"] = p.coinAgainstHealth;
  doc["currHealthCount"] = p.currHealthCount;
  doc["maxHealth"] = p.maxHealth;
  doc["coinAgainstDefence"] = p.coinAgainstDefence;
  doc["currDefenceCount"] = p.currDefenceCount;
  doc["maxDefence"] = ShortestDouble(p.maxDefence);
  doc["coinAgainstAttack"] = p.coinAgainstAttack;
  doc["currAttackCount"] = p.currAttackCount;
  doc["maxDamage"] = p.maxDamage;
  doc["coinAgainstSpeed"] = p.coinAgainstSpeed;
  doc["currSpeedCount"] = p.currSpeedCount;
  doc["maxMovementSpeed"] = ShortestDouble(p.maxMovementSpeed);
  doc["maxAttackSpeed"] = ShortestDouble(p.maxAttackSpeed);
  // This reference points into `doc`, whose members sit in a vector; adding another member while
  // it is in use could move them and leave it dangling. Put new members above this line.
  Json& skills = doc["skills"] = Json::array();
  for (const Skill& s : p.skills) {
    Json skill = Json::object();
    skill["damagePercent"] = s.damagePercent;
    skill["coolDownTime"] = ShortestDouble(s.coolDownTime);
    skill["unlock"] = s.unlock;
    skills.push_back(std::move(skill));
  }
  // replace: a name that is not UTF-8 must not stop the save.
  return doc.dump(4, ' ', false, Json::error_handler_t::replace);
}

bool PlayerData::Parse(std::string_view text, Player& out, std::string& error) {
  // With exceptions off, malformed text comes back as a discarded value, which is tested before
  // anything else is asked of it.
  const Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  if (!doc.is_object()) {
    error = "the root is not an object";
    return false;
  }
  // Reading starts from a new record, so an older file without some member gets that member's
  // default, for example requiredXP 400.
  Player p;
  MemberReader r(doc, "");
  r.Text("name", p.name);
  r.Int("playerLevel", p.playerLevel);
  r.Int("currentXP", p.currentXP);
  r.Int("requiredXP", p.requiredXP);
  r.Int("maxHuntAnimal", p.maxHuntAnimal);
  r.Int("coinAgainstHealth", p.coinAgainstHealth);
  r.Int("currHealthCount", p.currHealthCount);
  r.Int("maxHealth", p.maxHealth);
  r.Int("coinAgainstDefence", p.coinAgainstDefence);
  r.Int("currDefenceCount", p.currDefenceCount);
  r.Float("maxDefence", p.maxDefence);
  r.Int("coinAgainstAttack", p.coinAgainstAttack);
  r.Int("currAttackCount", p.currAttackCount);
  r.Int("maxDamage", p.maxDamage);
  r.Int("coinAgainstSpeed", p.coinAgainstSpeed);
  r.Int("currSpeedCount", p.currSpeedCount);
  r.Float("maxMovementSpeed", p.maxMovementSpeed);
  r.Float("maxAttackSpeed", p.maxAttackSpeed);
  r.Skills("skills", p.skills);
  // Checked once after all the reads: the reader carries on past a problem, and a partly filled
  // record is dropped here.
  if (!r.problem().empty()) {
    error = r.problem();
    return false;
  }
  out = std::move(p);
  return true;
}

void PlayerData::ResetData() {
  // Fields are copied one by one because assigning the whole record would also set maxHuntAnimal
  // to 0 and empty the authored skills. A new field that should reset needs its own line.
  const Player fresh;
  player.name = fresh.name;
  player.playerLevel = fresh.playerLevel;
  player.currentXP = fresh.currentXP;
  player.requiredXP = fresh.requiredXP;
  player.coinAgainstHealth = fresh.coinAgainstHealth;
  player.currHealthCount = fresh.currHealthCount;
  player.maxHealth = fresh.maxHealth;
  player.coinAgainstDefence = fresh.coinAgainstDefence;
  player.currDefenceCount = fresh.currDefenceCount;
  player.maxDefence = fresh.maxDefence;
  player.coinAgainstAttack = fresh.coinAgainstAttack;
  player.currAttackCount = fresh.currAttackCount;
  player.maxDamage = fresh.maxDamage;
  player.coinAgainstSpeed = fresh.coinAgainstSpeed;
  player.currSpeedCount = fresh.currSpeedCount;
  player.maxMovementSpeed = fresh.maxMovementSpeed;
  player.maxAttackSpeed = fresh.maxAttackSpeed;
  SaveData();
}

void PlayerData::SaveData() {
  // SavedFiles logs a failure; an unchanged profile writes nothing.
  if (Engine::Current().saves().Save(FilePath(), "the profile", Render(player))) synced = true;
}

void PlayerData::LoadData() {
  SavedFiles& saves = Engine::Current().saves();
  const std::string path = FilePath();
  const SavedFiles::Outcome outcome = saves.Load(path, "the profile", [this](std::string_view text) {
    Player loaded;
    std::string error;
    // The returned text is the verdict for SavedFiles: a reason rejects the content, an empty
    // string accepts it.
    if (!Parse(text, loaded, error)) return error;
    player = std::move(loaded);
    return std::string();
  });
  // Set for each outcome, Refused included, so the boot object's load-once check does not read the
  // file again in this run.
  synced = true;
  switch (outcome) {
    case SavedFiles::Outcome::Missing:
      ResetData();
      break;
    case SavedFiles::Outcome::Read:
      // Read from the previous save: put the file back in place.
      if (!files::Exists(saves.fs(), path)) SaveData();
      break;
    case SavedFiles::Outcome::Lost:
      // The damaged file is kept aside; without a file the next load would reset the
      // profile, so what memory holds is written instead.
      SaveData();
      break;
    // Nothing is written, and the profile in memory stays in use for this run.
    case SavedFiles::Outcome::Refused:
      break;
  }
}

}  // namespace mf
