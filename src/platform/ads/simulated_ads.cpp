/*
 * Keeps the shared state of the simulated ad network: a log of loads and shows, a stack of
 * full-screen content and a list of live ad objects. Queries work out their answers from this
 * state at the time of the call, so they follow changed settings and connection without a refresh.
 * Work handed to Deliver goes to the engine's routines, while CloseTop runs the close handler
 * directly. Ad objects are held as raw pointers and must be unregistered before they are freed.
 */
#include "platform/ads/simulated_ads.h"

#include <algorithm>
#include <utility>

#include "platform/engine/engine.h"

namespace mf {
namespace {

// Read in both directions, so a name printed by ToString parses back to the same format.
constexpr std::pair<SimulatedFormat, const char*> kFormatNames[] = {
    {SimulatedFormat::Banner, "banner"},
    {SimulatedFormat::Rectangle, "rectangle"},
    {SimulatedFormat::AppOpen, "appopen"},
    {SimulatedFormat::Interstitial, "interstitial"},
    {SimulatedFormat::Rewarded, "rewarded"},
    {SimulatedFormat::SecondaryInterstitial, "secondary-interstitial"},
    {SimulatedFormat::SecondaryRewarded, "secondary-rewarded"},
    {SimulatedFormat::SecondaryBanner, "secondary-banner"},
};

}  // namespace

const char* ToString(SimulatedFormat format) {
  for (const auto& [f, name] : kFormatNames) {
    if (f == format) return name;
  }
  return "?";
}

std::optional<SimulatedFormat> ParseSimulatedFormat(std::string_view name) {
  for (const auto& [f, text] : kFormatNames) {
    if (name == text) return f;
  }
  return std::nullopt;
}

SimulatedAds::SimulatedAds(Engine& engine) : engine_(engine) {}

std::vector<std::string> SimulatedAds::OnScreen() const {
  std::vector<std::string> out;
  for (const auto& s : screen_) out.push_back(s.what);
  return out;
}

std::vector<SimulatedFormat> SimulatedAds::LoadedFormats() const {
  // The set merges several ads of one format and yields the formats in enum order.
  std::set<SimulatedFormat> formats;
  for (const SimulatedAdObject* o : live_) {
    if (o->ready()) formats.insert(o->format());
  }
  for (const auto& placement : secondary.loadedPlacements) {
    // A loaded placement absent from the settings has no known format and is left out.
    if (auto it = settings.placements.find(placement); it != settings.placements.end()) formats.insert(it->second);
  }
  if (secondary.bannerLoaded) formats.insert(SimulatedFormat::SecondaryBanner);
  return {formats.begin(), formats.end()};
}

std::vector<SimulatedFormat> SimulatedAds::VisibleBanners() const {
  std::set<SimulatedFormat> formats;
  for (const SimulatedAdObject* o : live_) {
    if (o->visible()) formats.insert(o->format());
  }
  // A banner's ad comes over the network as it shows: offline, none is in view.
  if (secondary.bannerLoaded && secondary.bannerVisible && online()) formats.insert(SimulatedFormat::SecondaryBanner);
  return {formats.begin(), formats.end()};
}

int SimulatedAds::LoadCount(SimulatedFormat format) const {
  return static_cast<int>(std::count_if(record.loads.begin(), record.loads.end(),
                                        [&](const SimulatedAdCall& c) { return c.format == format; }));
}

int SimulatedAds::ShowCount(SimulatedFormat format) const {
  return static_cast<int>(std::count_if(record.shows.begin(), record.shows.end(),
                                        [&](const SimulatedAdCall& c) { return c.format == format; }));
}

const SimulatedAdCall* SimulatedAds::LastLoad(SimulatedFormat format) const {
  for (auto it = record.loads.rbegin(); it != record.loads.rend(); ++it) {
    // The pointer refers into record.loads; a later RecordLoad may reallocate the vector and leave
    // it dangling.
    if (it->format == format) return &*it;
  }
  return nullptr;
}

bool SimulatedAds::CloseTop() {
  if (screen_.empty()) return false;
  // The entry leaves the stack before its handler runs, so the handler can push or remove content
  // without destroying itself or disturbing this call.
  Screen top = std::move(screen_.back());
  screen_.pop_back();
  if (top.onClose) top.onClose();
  return true;
}

bool SimulatedAds::ClickBanner(SimulatedFormat format) {
  for (SimulatedAdObject* o : live_) {
    // Returns right after the tap, so the loop does not continue over live_ if Click changes it.
    if (o->format() == format && o->visible()) return o->Click();
  }
  return false;
}

bool SimulatedAds::online() const {
  return engine_.device().internetReachability() != NetworkReachability::NotReachable;
}

void SimulatedAds::Deliver(std::function<void()> call, double realSeconds) {
  engine_.routines().Post(std::move(call), realSeconds);
}

std::optional<AdError> SimulatedAds::LoadOutcome(SimulatedFormat format) const {
  // The connection is checked first: offline, a format in noFill still ends with code 2, not 3.
  if (!online()) return AdError{2, "Network error."};
  if (settings.noFill.contains(format)) return AdError{3, "No fill."};
  return std::nullopt;
}

ResponseInfo SimulatedAds::NextResponse() {
  // Counts up before use, so the first answer is "sim-response-1".
  return {"sim-response-" + std::to_string(++responses_), "simulated"};
}

SimulatedAdCall SimulatedAds::Call(SimulatedFormat format, const std::string& id) const {
  return {format, id, engine_.time().realtimeSinceStartup(), engine_.time().time()};
}

void SimulatedAds::RecordLoad(SimulatedFormat format, const std::string& id) {
  record.loads.push_back(Call(format, id));
}

void SimulatedAds::RecordShow(SimulatedFormat format, const std::string& id) {
  record.shows.push_back(Call(format, id));
}

void SimulatedAds::PushScreen(std::string what, const void* owner, std::function<void()> onClose) {
  screen_.push_back({std::move(what), owner, std::move(onClose)});
}

void SimulatedAds::RemoveFromScreen(const void* owner) {
  // Entries pushed with a null owner cannot be told apart, so null removes nothing.
  if (!owner) return;
  // Removes the owner's entries at any depth and drops their handlers uncalled.
  std::erase_if(screen_, [owner](const Screen& s) { return s.owner == owner; });
}

void SimulatedAds::Register(SimulatedAdObject* object) { live_.push_back(object); }

void SimulatedAds::Unregister(SimulatedAdObject* object) { std::erase(live_, object); }

}  // namespace mf
