/*
 * Turns object names and paths into the game objects they name, then reads those objects or acts
 * on them. ParseAddress splits a path, Collect matches it against the tree under each root, and
 * FindOne narrows the matches to a single active object or to an error that says why it could not.
 * Clicking, reading a label and moving a slider start from FindOne; clicks and slider moves then
 * ask the UI hit test whether something covers the control. PressKey runs no frame itself, so its
 * key waits for the next frame, which Step or Wait can run. Preferences, log lines and files under
 * the data directory are read without touching the hierarchy.
 */
#include "platform/engine/automation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <typeinfo>
#include <unordered_map>

#include "platform/engine/audio_source.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/file_system.h"
#include "platform/engine/image.h"
#include "platform/engine/slider.h"
#include "platform/engine/text.h"
#include "platform/engine/tree_walk.h"
#include "platform/engine/type_name.h"
#include "platform/engine/ui_raycast.h"
#include "platform/serialization/quoted.h"
#include "platform/serialization/shortest_float.h"
#include "platform/serialization/utf8.h"

namespace mf {
namespace {

namespace fs = std::filesystem;

// Adds the quotes and nothing else: a quote or line break inside the name goes into the message as
// it is.
std::string Quoted(std::string_view name) {
  return "\"" + std::string(name) + "\"";
}

// A name or path as the console takes it: the parts of "A/B/C" and, from a "#N" ending,
// which of the matches it names (1 for the first; 0 when it names them all).
struct Address {
  // Views into the path given to ParseAddress, so that string must outlive the Address.
  std::vector<std::string_view> parts;
  std::size_t index = 0;
};

// The address `path` gives, or nullopt when a part is empty ("", "/A", "A//B", "A/") or its
// "#N" ending is not a whole number from 1 ("A#", "A#0", "A#x").
std::optional<Address> ParseAddress(std::string_view path) {
  Address address;
  // A '#' counts as a number sign in the last part alone. In "A#2/B" a slash follows it, so "A#2"
  // stays an ordinary name.
  if (const auto hash = path.rfind('#'); hash != std::string_view::npos && path.find('/', hash) == std::string_view::npos) {
    const std::string_view digits = path.substr(hash + 1);
    std::size_t n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The whole ending must be digits: "2x" parses as 2 but stops before the x, and a number too
    // large for size_t sets ec. 0 is refused because an index of 0 means that no number was given.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || n == 0) return std::nullopt;
    address.index = n;
    path = path.substr(0, hash);
  }
  // For "A/B" the first pass stores "A" and drops "A/"; the second finds no slash, stores "B" and
  // returns. "A/" leaves an empty rest for the second pass, which refuses it.
  while (true) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (part.empty()) return std::nullopt;
    address.parts.push_back(part);
    if (slash == std::string_view::npos) return address;
    path.remove_prefix(slash + 1);
  }
}

// The object's names from its root down: "winPause/btnHome".
std::string PathOf(const GameObject& o) {
  std::string path = o.name();
  for (const GameObject* at = o.parent(); at; at = at->parent()) path = at->name() + "/" + path;
  return path;
}

// "3 active objects match "Caption"; add #N for the Nth in hierarchy order: #1
// GamePlayUIHandler/Caption, #2 GamePlayUIHandler/Caption, #3 winPause/Caption".
std::string Ambiguous(std::string_view what, std::string_view path, const std::vector<GameObject*>& found) {
  constexpr std::size_t kListed = 10;
  std::string error = std::to_string(found.size()) + " " + std::string(what) + " match \"" + std::string(path) +
                      "\"; add #N for the Nth in hierarchy order:";
  // At most ten matches are spelled out, numbered from 1 as ParseAddress expects them back. With
  // 12 matches the line ends in ", and 2 more".
  for (std::size_t i = 0; i < found.size() && i < kListed; ++i) {
    error += (i ? ", #" : " #") + std::to_string(i + 1) + " " + PathOf(*found[i]);
  }
  if (found.size() > kListed) error += ", and " + std::to_string(found.size() - kListed) + " more";
  return error;
}

// True when `o` is named by the last part and, going up from it, each earlier part names an
// ancestor above the one the part after it named: "A/B" is a B anywhere under an A. The
// nearest ancestor that fits is taken, which finds a match whenever there is one.
bool Matches(const GameObject& o, const std::vector<std::string_view>& parts) {
  if (o.name() != parts.back()) return false;
  const GameObject* at = o.parent();
  // Starts at the part before the last, which the object itself has already matched, and works
  // towards the first. For "A/B" and an object at X/A/C/B, C is passed over and A fits.
  for (auto part = parts.rbegin() + 1; part != parts.rend(); ++part) {
    while (at && at->name() != *part) at = at->parent();
    if (!at) return false;
    // Steps above the ancestor just used, so one object cannot stand for two parts: "A/A/B" needs
    // two A's above the B. Taking the nearest fit leaves the most ancestors for the parts still to
    // come.
    at = at->parent();
  }
  return true;
}

// Appends to `found` without clearing it, so FindAll can gather the matches of several roots in
// one list whose order gives the "#N" numbers.
void Collect(GameObject& root, const std::vector<std::string_view>& parts, bool includeInactive,
             std::vector<GameObject*>& found) {
  WalkTree(root, [&](GameObject& o, int) {
    // An object below an inactive one is itself inactive in the hierarchy, so the whole branch can
    // be passed over.
    if (!includeInactive && !o.activeInHierarchy()) return WalkStep::Over;
    if (Matches(o, parts)) found.push_back(&o);
    return WalkStep::Into;
  });
}

std::string Shortest(float f) { return serialization::ShortestText(f); }

std::string Bool(bool b) {
  return b ? "true" : "false";
}

// A component as the tree shows it: its name, then the state of the widgets.
std::string Describe(const Component& c) {
  // The name comes from the object's real class, while the casts below also accept derived
  // classes. The first cast that fits decides what state is shown; a component that fits none
  // shows just its name.
  std::string s = Automation::ComponentName(c);
  if (const auto* t = dynamic_cast<const mf::Text*>(&c)) {
    s += "(text=" + serialization::Quoted(t->text) + ")";
  } else if (const auto* b = dynamic_cast<const Button*>(&c)) {
    s += "(interactable=" + Bool(b->interactable) + ")";
  } else if (const auto* sl = dynamic_cast<const Slider*>(&c)) {
    s += "(value=" + Shortest(sl->value()) + ", min=" + Shortest(sl->minValue) +
         ", max=" + Shortest(sl->maxValue);
    if (!sl->interactable) s += ", interactable=false";
    s += ")";
  } else if (const auto* im = dynamic_cast<const Image*>(&c)) {
    s += "(picture=" + serialization::Quoted(im->picture) + ", fill=" + Shortest(im->fillAmount) + ")";
  } else if (const auto* a = dynamic_cast<const AudioSource*>(&c)) {
    s += "(clip=" + serialization::Quoted(a->clip) + ", volume=" + Shortest(a->volume()) +
         ", playing=" + Bool(a->isPlaying());
    if (a->mute) s += ", mute=true";
    s += ")";
  }
  if (!c.enabled()) s += " (disabled)";
  return s;
}

void DumpTree(GameObject& root, std::vector<std::string>& out) {
  WalkTree(root, [&](GameObject& o, int depth) {
    if (!o.activeInHierarchy()) return WalkStep::Over;
    std::string line(static_cast<std::size_t>(depth) * 2, ' ');
    line += o.name();
    // The first component follows a colon and the later ones a comma. An object without components
    // is a line with its name alone.
    const char* separator = ": ";
    for (const auto& c : o.components()) {
      line += separator;
      line += Describe(*c);
      separator = ", ";
    }
    out.push_back(std::move(line));
    return WalkStep::Into;
  });
}

// Text is well-formed UTF-8 with no control bytes but tab, line feed and carriage return.
bool LooksLikeText(std::string_view bytes) {
  for (const char ch : bytes) {
    // Plain char may be signed. Without the cast, bytes from 0x80 up would be negative, count as
    // below 0x20, and make any non-ASCII text look binary.
    const auto c = static_cast<unsigned char>(ch);
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f) return false;
  }
  return serialization::IsValidUtf8(bytes);
}

// A final line feed ends the last line and starts no new one: "a\nb\n" gives two lines, "a\n\nb"
// three with an empty one between, and empty text none. A carriage return before the line feed
// stays on its line.
std::vector<std::string> TextLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    lines.emplace_back(text.substr(0, nl));
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return lines;
}

// "00000010  7b 22 61 22 ...  |{"a"...|", 16 bytes a line, as hex dumps usually look.
std::vector<std::string> HexLines(std::string_view bytes) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size(); at += 16) {
    const std::string_view row = bytes.substr(at, 16);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%08zx ", at);
    std::string line = buf;
    std::string ascii;
    // Runs over all 16 columns even when the row is shorter. For 20 bytes the second row has
    // offset 00000010, 4 bytes and 12 blanks of three characters, so its text column lines up with
    // the row above.
    for (std::size_t i = 0; i < 16; ++i) {
      if (i == 8) line += ' ';
      if (i < row.size()) {
        const auto c = static_cast<unsigned char>(row[i]);
        std::snprintf(buf, sizeof buf, " %02x", c);
        line += buf;
        // Bytes outside printable ASCII become dots, so a control byte or part of a UTF-8 sequence
        // can't upset the terminal or the columns.
        ascii += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '.';
      } else {
        line += "   ";
      }
    }
    lines.push_back(line + "  |" + ascii + "|");
  }
  return lines;
}

// True when `inner` is `outer` or lies below it (both canonical).
bool IsWithin(const fs::path& inner, const fs::path& outer) {
  // Compares whole path elements, not characters: "/data2/x" starts with the text "/data" but is
  // not within it. An inner path that runs out first lies above the outer one and fails too.
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // the empty last element of a path ending in a separator
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

// Fails when a window, panel or image that catches touches lies over the control.
Status Uncovered(const GameObject& control, std::string_view path) {
  if (const GameObject* cover = UiRaycast::Of(control.engine()).CoveredBy(control)) {
    return Status::Fail(Quoted(path) + " is covered by " + Quoted(cover->name()));
  }
  return Done{};
}

}  // namespace

// A malformed path and a number beyond the last match both give an empty list; callers that must
// tell them apart parse the path themselves first.
std::vector<GameObject*> Automation::FindAll(std::string_view path, bool includeInactive) const {
  std::vector<GameObject*> found;
  const auto address = ParseAddress(path);
  if (!address) return found;
  // All roots are searched before a number is applied, since "#N" counts across them: with two
  // matches under the first root, "#3" is the first match under a later one.
  for (GameObject* root : engine_.Roots()) Collect(*root, address->parts, includeInactive, found);
  if (address->index == 0) return found;
  if (address->index > found.size()) return {};
  return {found[address->index - 1]};
}

Result<GameObject*> Automation::FindOne(std::string_view path) const {
  // Checked here because FindAll would return an empty list, and a typing error would then be
  // reported as a missing object.
  if (!ParseAddress(path)) return Result<GameObject*>::Fail("bad object name " + Quoted(path));
  const auto found = FindAll(path);
  if (found.empty()) return Result<GameObject*>::Fail("no active object " + Quoted(path));
  if (found.size() > 1) return Result<GameObject*>::Fail(Ambiguous("active objects", path, found));
  return found.front();
}

std::vector<std::string> Automation::Addresses(const std::vector<const GameObject*>& objects) const {
  // One walk: how many active objects bear each wanted name, and where each wanted one falls.
  std::unordered_map<std::string_view, std::size_t> seen;
  for (const GameObject* o : objects) seen.emplace(o->name(), 0);
  std::unordered_map<const GameObject*, std::size_t> number;
  // Each wanted object starts at 0, which remains if the walk never reaches it, as for an inactive
  // one. A real number is never 0.
  for (const GameObject* o : objects) number.emplace(o, 0);
  for (GameObject* root : engine_.Roots()) {
    WalkTree(*root, [&](GameObject& o, int) {
      if (!o.activeInHierarchy()) return WalkStep::Over;
      if (const auto name = seen.find(o.name()); name != seen.end()) {
        // Counted before it is noted, so the first bearer gets 1. Roots are taken in FindAll's
        // order and inactive branches are passed over as there, which makes the number the one a
        // plain-name lookup expects.
        ++name->second;
        if (const auto at = number.find(&o); at != number.end()) at->second = name->second;
      }
      return WalkStep::Into;
    });
  }
  std::vector<std::string> out;
  out.reserve(objects.size());
  for (const GameObject* o : objects) {
    const std::size_t n = number[o];
    // With three active objects named "Zebra", the second has n = 2 and a total of 3, giving
    // "Zebra#2". The total is known only after the whole walk, so the first one can't be given its
    // "#1" any earlier.
    out.push_back(seen[o->name()] > 1 && n > 0 ? o->name() + "#" + std::to_string(n) : o->name());
  }
  return out;
}

Status Automation::Click(std::string_view path) {
  const auto object = FindOne(path);
  if (!object) return Status::Fail(object.error());
  auto* button = (*object)->GetComponent<Button>();
  if (!button) return Status::Fail(Quoted(path) + " has no Button");
  // Asked before CanClick, so a button that is both covered and not interactable is reported as
  // covered.
  if (const auto covered = Uncovered(**object, path); !covered) return covered;
  if (!button->CanClick()) {
    return Status::Fail("button " + Quoted(path) +
                        (button->enabled() ? " is not interactable" : " is disabled"));
  }
  // CanClick has already passed, but the button's own answer still decides: a refused click must
  // not be reported as done.
  if (!button->Click()) return Status::Fail("button " + Quoted(path) + " did not take the click");
  return Done{};
}

// The label must be on the named object itself, as its descendants are not searched. Being covered
// doesn't matter here, unlike for Click.
Result<std::string> Automation::ReadText(std::string_view path) const {
  const auto object = FindOne(path);
  if (!object) return Result<std::string>::Fail(object.error());
  const auto* label = (*object)->GetComponent<mf::Text>();
  if (!label) return Result<std::string>::Fail(Quoted(path) + " has no Text");
  return label->text;
}

Result<GameObject*> Automation::TopButtonLabelled(std::span<const std::string_view> labels) const {
  auto labelOf = [](GameObject& control) -> const mf::Text* {
    const mf::Text* found = nullptr;
    // The control itself is visited first, so its own Text wins over one further down. The walk
    // ends at the first Text found: if that one has another wording, deeper labels are not tried.
    WalkTree(control, [&](GameObject& o, int) {
      if (!o.activeInHierarchy()) return WalkStep::Over;
      found = o.GetComponent<mf::Text>();
      return found ? WalkStep::Stop : WalkStep::Into;
    });
    return found;
  };
  // A copy: asking whether a button is covered may refresh the hit test's list.
  const std::vector<UiRaycast::Catcher> catchers = UiRaycast::Of(engine_).Catchers();
  // Goes backwards because the list is in drawing order: of two buttons with a wanted label, the
  // one drawn later lies on top and is returned. The order of `labels` gives no preference.
  for (auto it = catchers.rbegin(); it != catchers.rend(); ++it) {
    GameObject& o = *it->object;
    const auto* button = o.GetComponent<Button>();
    if (!button || !button->CanClick()) continue;
    const mf::Text* label = labelOf(o);
    if (label && std::find(labels.begin(), labels.end(), label->text) != labels.end()) return &o;
  }
  return Result<GameObject*>::Fail("no usable button on screen carries that label");
}

Status Automation::SetSlider(std::string_view path, float value) {
  // Refused before anything is looked up: a NaN compares false with both ends of a range, so
  // clamping could not be relied on to bring it inside.
  if (!std::isfinite(value)) return Status::Fail("slider value must be a finite number");
  const auto object = FindOne(path);
  if (!object) return Status::Fail(object.error());
  auto* slider = (*object)->GetComponent<Slider>();
  if (!slider) return Status::Fail(Quoted(path) + " has no Slider");
  if (const auto covered = Uncovered(**object, path); !covered) return covered;
  if (!slider->CanDrag()) {
    return Status::Fail("slider " + Quoted(path) +
                        (slider->enabled() ? " is not interactable" : " is disabled"));
  }
  slider->SetValue(value);
  return Done{};
}

Result<bool> Automation::IsActive(std::string_view path) const {
  if (!ParseAddress(path)) return Result<bool>::Fail("bad object name " + Quoted(path));
  // FindOne can't serve here, as it sees active objects alone. Since inactive ones are counted
  // too, "winPause#2" may name a different object here than it does for Click.
  const auto found = FindAll(path, /*includeInactive=*/true);
  if (found.empty()) return Result<bool>::Fail("no object " + Quoted(path));
  if (found.size() > 1) return Result<bool>::Fail(Ambiguous("objects", path, found));
  return found.front()->activeInHierarchy();
}

void Automation::PressKey(std::string_view key) {
  engine_.input().PressForOneFrame(key);
}

// The quit request is checked before every frame, including the first, so no frame runs once the
// game has quit. Zero or negative `frames` runs none.
void Automation::Step(int frames) {
  // A game that quits stops the host's frames, so stepping stops with it.
  for (int i = 0; i < frames && !engine_.application().quitRequested(); ++i) {
    engine_.Frame(kFrameSeconds);
  }
}

void Automation::Wait(double seconds) {
  // A thousandth of a frame absorbs the rounding of summed 1/60 s steps.
  const double until = engine_.time().realtimeSinceStartup() + seconds - kFrameSeconds * 1e-3;
  while (engine_.time().realtimeSinceStartup() < until && !engine_.application().quitRequested()) {
    engine_.Frame(kFrameSeconds);
  }
}

Result<std::vector<std::string>> Automation::Tree(std::string_view path) const {
  std::vector<std::string> out;
  // Must come before FindOne, which refuses an empty path as malformed; here it stands for the
  // whole hierarchy.
  if (path.empty()) {
    for (GameObject* root : engine_.Roots()) DumpTree(*root, out);
    return out;
  }
  const auto object = FindOne(path);
  if (!object) return Result<std::vector<std::string>>::Fail(object.error());
  DumpTree(**object, out);
  return out;
}

std::vector<std::string> Automation::Preferences() const {
  std::vector<std::string> out;
  for (const auto& [key, value] : engine_.prefs().entries()) {
    out.push_back(key + " = " + PreferenceStore::Format(value));
  }
  return out;
}

Result<std::string> Automation::Preference(std::string_view key) const {
  const auto& entries = engine_.prefs().entries();
  // Looks the key up without adding it, so asking for an unknown preference leaves the store
  // unchanged.
  const auto it = entries.find(key);
  if (it == entries.end()) return Result<std::string>::Fail("no preference " + Quoted(key));
  return PreferenceStore::Format(it->second);
}

Result<std::vector<std::string>> Automation::ReadFile(std::string_view relativePath) const {
  using R = Result<std::vector<std::string>>;
  const std::string shown = Quoted(relativePath);
  if (relativePath.empty()) return R::Fail("no file named");
  // System calls take a path as text ending at its first NUL, so the file opened could differ from
  // the one checked and named in the errors.
  if (relativePath.find('\0') != std::string_view::npos) {
    return R::Fail("file path " + shown + " holds a NUL byte");
  }
  const fs::path rel(relativePath);
  // Joining a rooted path to the base would replace some or all of the base. has_root_path also
  // catches Windows forms such as "C:x", which are rooted but not absolute.
  if (rel.is_absolute() || rel.has_root_path()) {
    return R::Fail("file path " + shown + " is absolute; give a path inside the data directory");
  }
  // Compares whole parts, so a file named "a..b" is still allowed.
  for (const auto& part : rel) {
    if (part == "..") return R::Fail("file path " + shown + " may not contain \"..\"");
  }
  // Symbolic links are followed, so a link that leads outside is caught here.
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(engine_.dataDirectory(), ec);
  if (ec) return R::Fail("cannot resolve the data directory: " + ec.message());
  // The weak form accepts a path whose last parts don't exist, so a missing file gets as far as
  // the "no file" message below. Both paths are resolved before IsWithin compares them, or a link
  // inside either would spoil the comparison.
  const fs::path target = fs::weakly_canonical(base / rel, ec);
  if (ec) return R::Fail("cannot resolve " + shown + ": " + ec.message());
  if (!IsWithin(target, base)) return R::Fail(shown + " leads outside the data directory");

  const auto status = fs::status(target, ec);
  if (ec || !fs::exists(status)) return R::Fail("no file " + shown + " in the data directory");
  if (fs::is_directory(status)) return R::Fail(shown + " is a directory");
  // Devices, pipes and sockets stop here, before their size is asked for: they have no meaningful
  // one, and reading them might block.
  if (!fs::is_regular_file(status)) return R::Fail(shown + " is not a regular file");
  const auto size = fs::file_size(target, ec);
  if (ec) return R::Fail("cannot read " + shown + ": " + ec.message());
  if (size > kMaxFileBytes) {
    return R::Fail(shown + " is too large to print (" + std::to_string(size) + " bytes)");
  }
  std::string error;
  std::string bytes;
  // The limit is passed again because the file may have grown since its size was taken.
  if (!engine_.files().Read(target, kMaxFileBytes, bytes, error)) return R::Fail(error);
  return LooksLikeText(bytes) ? TextLines(bytes) : HexLines(bytes);
}

std::vector<std::string> Automation::LogLines(std::size_t count) const {
  std::vector<std::string> out;
  for (const auto& line : engine_.log().Last(count)) {
    // Any level other than Error is shown as "info: ".
    out.push_back((line.level == LogLevel::Error ? "error: " : "info: ") + line.text);
  }
  return out;
}

// typeid on a reference to a polymorphic class gives the object's actual class, so a Button passed
// as a Component is still named Button.
std::string Automation::ComponentName(const Component& component) {
  return TypeName(typeid(component));
}

}  // namespace mf
