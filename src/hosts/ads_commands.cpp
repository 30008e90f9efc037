/*
 * Runs the `ads` console command, which reads and steers the simulated ad services reached through
 * the engine's AdServices. Without further words it prints the ad manager's flags beside the
 * simulation's state; with a sub-command it closes the top ad or changes one setting in place.
 * RunAds checks the word count first, then hands the named choices to Pick, which compares against
 * the same ToString words that PrintState prints. CloseFullScreenAd sits outside the command so
 * that other hosts can close an ad by the same path.
 */
#include "hosts/ads_commands.h"

#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_manager.h"
#include "hosts/command_table.h"
#include "platform/ads/ad_services.h"
#include "platform/ads/simulated_ads.h"
#include "platform/engine/engine.h"

namespace mf {
namespace {

constexpr const char* kUsage =
    "ads [close | init ok|none|fail | fill FORMAT on|off | show completed|skipped|failed | "
    "consent unknown|notrequired|required|obtained]";

std::string Flag(bool value) { return value ? "true" : "false"; }

// `name` turns an item into something a std::string can be built from. Two items named "banner"
// and "rewarded" give "banner rewarded"; an empty list gives "none", so a printed line never ends
// at its equals sign.
template <class List, class Name>
std::string Join(const List& list, Name name) {
  std::string out;
  for (const auto& item : list) out += (out.empty() ? "" : " ") + std::string(name(item));
  return out.empty() ? "none" : out;
}

// These words are also what `ads init` accepts, because Pick compares the typed word with them.
// The usage texts spell the words out by hand and must be changed along with them.
const char* ToString(SimulatedInit init) {
  switch (init) {
    case SimulatedInit::Ok: return "ok";
    case SimulatedInit::NoStatus: return "none";
    case SimulatedInit::Fail: return "fail";
  }
  // Reached only by a value outside the enumerators. The switch has no default label, so a
  // compiler that warns about unhandled enumerators can point here when one is added.
  return "?";
}

const char* ToString(SimulatedShowOutcome outcome) {
  switch (outcome) {
    case SimulatedShowOutcome::Completed: return "completed";
    case SimulatedShowOutcome::Skipped: return "skipped";
    case SimulatedShowOutcome::Failed: return "failed";
  }
  return "?";
}

// Finds `word` among the names of `values`; false with the choices in `error` otherwise.
template <class T, std::size_t N>
bool Pick(std::string_view what, const std::string& word, const T (&values)[N], T& out, std::string& error) {
  // Collects the names passed over, so after a full miss it holds all the choices. For `ads init
  // x` the error becomes: unknown start-up outcome "x" (ok|none|fail).
  std::string choices;
  for (const T& v : values) {
    if (word == ToString(v)) {
      // Written only on a match, so a mistyped word leaves the current setting as it was.
      out = v;
      return true;
    }
    choices += (choices.empty() ? "" : "|") + std::string(ToString(v));
  }
  error = "unknown " + std::string(what) + " \"" + word + "\" (" + choices + ")";
  return false;
}

void PrintState(CommandContext& ctx) {
  SimulatedAds& sim = ctx.engine.Service<AdServices>().simulation();
  auto& out = ctx.out;
  // There may be no manager at this moment; its flags are then replaced by one line, and the
  // simulation's lines below are printed all the same.
  if (AdsAdmob* ads = AdsAdmob::Instance.get()) {
    out.push_back("manager = " + ads->gameObject().name());
    out.push_back("AdsInit = " + Flag(ads->AdsInit));
    out.push_back("BannerAdLoaded = " + Flag(ads->BannerAdLoaded));
    out.push_back("RectangleLoaded = " + Flag(ads->RectangleLoaded));
    out.push_back("AppOpenLoaded = " + Flag(ads->AppOpenLoaded));
    out.push_back("InterstitialLoaded = " + Flag(ads->InterstitialLoaded));
    out.push_back("RewardedLoaded = " + Flag(ads->RewardedLoaded));
    out.push_back("CanLoadAd = " + Flag(ads->CanLoadAd));
    out.push_back("AlreadyDisplay = " + Flag(ads->AlreadyDisplay));
  } else {
    out.push_back("manager = none");
  }
  auto formatName = [](SimulatedFormat f) { return ToString(f); };
  auto text = [](const std::string& s) { return s; };
  out.push_back("loaded = " + Join(sim.LoadedFormats(), formatName));
  out.push_back("onScreen = " + Join(sim.OnScreen(), text));
  out.push_back("banners = " + Join(sim.VisibleBanners(), formatName));
  out.push_back("secondaryInitialized = " + Flag(sim.secondary.initialized));
  out.push_back("init = " + std::string(ToString(sim.settings.init)));
  out.push_back("noFill = " + Join(sim.settings.noFill, formatName));
  out.push_back("show = " + std::string(ToString(sim.settings.secondaryShow)));
  out.push_back("consent = " + std::string(ToString(sim.settings.consentStatus)));
}

bool RunAds(CommandContext& ctx, const std::vector<std::string>& args, std::string& error) {
  SimulatedAds& sim = ctx.engine.Service<AdServices>().simulation();
  if (args.empty()) {
    PrintState(ctx);
    return true;
  }
  const std::string& sub = args[0];
  // The count includes the sub-command itself, so `ads init ok` has 2 words and `ads fill banner
  // on` has 3. It must pass before args[1] or args[2] is read.
  auto arity = [&](std::size_t words, const char* usage) {
    if (args.size() == words) return true;
    error = std::string("usage: ") + usage;
    return false;
  };
  if (sub == "close") {
    if (!arity(1, "ads close")) return false;
    // Holds the name of what was closed, or nothing, which is reported as a failed command.
    const auto closed = CloseFullScreenAd(ctx.engine);
    if (!closed) {
      error = "no full-screen ad is on screen";
      return false;
    }
    ctx.out.push_back("closed = " + *closed);
    return true;
  }
  if (sub == "init") {
    if (!arity(2, "ads init ok|none|fail")) return false;
    constexpr SimulatedInit values[] = {SimulatedInit::Ok, SimulatedInit::NoStatus, SimulatedInit::Fail};
    return Pick("start-up outcome", args[1], values, sim.settings.init, error);
  }
  if (sub == "fill") {
    if (!arity(3, "ads fill FORMAT on|off")) return false;
    const auto format = ParseSimulatedFormat(args[1]);
    if (!format) {
      error = "unknown ad format \"" + args[1] +
              "\" (banner|rectangle|appopen|interstitial|rewarded|secondary-interstitial|secondary-rewarded|"
              "secondary-banner)";
      return false;
    }
    // Tested before the setting is touched, so a bad last word changes nothing.
    if (args[2] != "on" && args[2] != "off") {
      error = "fill must be on or off, not \"" + args[2] + "\"";
      return false;
    }
    // The setting lists the formats that get no ad, so `on` takes the format out and `off` puts it
    // in.
    if (args[2] == "on") {
      sim.settings.noFill.erase(*format);
    } else {
      sim.settings.noFill.insert(*format);
    }
    return true;
  }
  if (sub == "show") {
    if (!arity(2, "ads show completed|skipped|failed")) return false;
    constexpr SimulatedShowOutcome values[] = {SimulatedShowOutcome::Completed, SimulatedShowOutcome::Skipped,
                                               SimulatedShowOutcome::Failed};
    return Pick("show outcome", args[1], values, sim.settings.secondaryShow, error);
  }
  if (sub == "consent") {
    if (!arity(2, "ads consent unknown|notrequired|required|obtained")) return false;
    constexpr ConsentStatus values[] = {ConsentStatus::Unknown, ConsentStatus::NotRequired, ConsentStatus::Required,
                                        ConsentStatus::Obtained};
    return Pick("consent status", args[1], values, sim.settings.consentStatus, error);
  }
  error = "unknown ads sub-command \"" + sub + "\" (close, init, fill, show, consent)";
  return false;
}

}  // namespace

std::optional<std::string> CloseFullScreenAd(Engine& engine) {
  SimulatedAds& sim = engine.Service<AdServices>().simulation();
  // Taken before CloseTop, because the name of the closed ad has to outlive its place on the
  // screen list.
  const std::vector<std::string> screen = sim.OnScreen();
  // The empty test comes first and also keeps back() valid below. A refused close gives nullopt
  // too, so the caller never hears of an ad that stayed open.
  if (screen.empty() || !sim.CloseTop()) return std::nullopt;
  return screen.back();
}

// RunAds is a plain function with no state of its own, so the table entry stays valid wherever the
// table is moved or copied.
void RegisterAdsCommands(CommandTable& table) {
  table.Register("ads", kUsage,
                 "print the ad manager and the ads on screen; close the shown ad; set the simulated ad services",
                 RunAds);
}

}  // namespace mf
