/*
 * Plays the secondary service by placement id, keeping its state (initialized, loaded placements,
 * banner flags) in the shared simulation. A call is recorded first, then a chain of checks picks
 * the first failure that applies, and the result is delivered later to the listener if it is still
 * alive. Initialize has to succeed before loads can, and a load before its show. Banners follow a
 * separate path with plain callbacks and a single loaded flag instead of the placement set.
 */
#include "platform/ads/simulated_secondary_ad_service.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace mf {
namespace {

// Called ahead of any recording, so a refused call leaves no trace in the simulation.
void RequirePlacement(const std::string& placementId) {
  if (placementId.empty()) throw std::invalid_argument("placement id is empty");
}

// Pairs an error code with its message, so that one optional tells both whether a call failed and
// what to report. The code's type differs between initialization, load and show.
template <class Error>
struct Failure {
  Error error;
  std::string message;
};

}  // namespace

SimulatedFormat SimulatedSecondaryAdService::FormatOf(const std::string& placementId) const {
  auto it = sim_.settings.placements.find(placementId);
  // The fallback gives an unknown placement a format to be recorded under. It does not make the
  // placement loadable, as Load looks the id up again.
  return it == sim_.settings.placements.end() ? SimulatedFormat::SecondaryInterstitial : it->second;
}

void SimulatedSecondaryAdService::Initialize(const std::string& gameId, bool testMode,
                                             SecondaryInitializationListener* listener) {
  sim_.record.secondaryInits.push_back({gameId, testMode});
  // Thrown after the attempt is recorded and before anything is queued, so the listener hears
  // nothing.
  if (sim_.settings.secondaryInitThrows) throw std::runtime_error("the service is not set up");
  using F = Failure<SecondaryInitializationError>;
  std::optional<F> failure;
  if (gameId.empty()) {
    failure = F{SecondaryInitializationError::InvalidArgument, "game id is empty"};
  } else if (!sim_.online()) {
    failure = F{SecondaryInitializationError::InternalError, "no internet connection"};
  } else if (sim_.settings.init == SimulatedInit::Fail) {
    // The primary service stays silent under this same setting; here the listener is told.
    failure = F{SecondaryInitializationError::InternalError, "the service could not start"};
  }
  // A null listener gets an empty weak_ptr, which counts as expired. The one check on delivery
  // therefore covers both a missing listener and one that died during the wait.
  const std::weak_ptr<const void> alive = listener ? listener->listenerLifetime() : std::weak_ptr<const void>{};
  sim_.Deliver(
      [this, listener, alive, failure] {
        // Done before the lifetime check, so the service becomes initialized even when nobody is
        // left to hear of it.
        if (!failure) sim_.secondary.initialized = true;
        if (alive.expired()) return;
        if (failure) {
          listener->OnInitializationFailed(failure->error, failure->message);
        } else {
          listener->OnInitializationComplete();
        }
      },
      sim_.settings.initSeconds);
}

void SimulatedSecondaryAdService::Load(const std::string& placementId, SecondaryLoadListener* listener) {
  RequirePlacement(placementId);
  const SimulatedFormat format = FormatOf(placementId);
  sim_.RecordLoad(format, placementId);
  using F = Failure<SecondaryLoadError>;
  std::optional<F> failure;
  // The order decides what is reported: an unknown placement loaded before initialization gives
  // InitializeFailed, and only afterwards InvalidArgument.
  if (!sim_.secondary.initialized) {
    failure = F{SecondaryLoadError::InitializeFailed, "the service is not initialized"};
  } else if (!sim_.settings.placements.contains(placementId)) {
    failure = F{SecondaryLoadError::InvalidArgument, "placement " + placementId + " does not exist"};
  } else if (!sim_.online()) {
    failure = F{SecondaryLoadError::Timeout, "no internet connection"};
  } else if (sim_.settings.noFill.contains(format)) {
    failure = F{SecondaryLoadError::NoFill, "No fill"};
  }
  const std::weak_ptr<const void> alive = listener ? listener->listenerLifetime() : std::weak_ptr<const void>{};
  sim_.Deliver(
      [this, listener, alive, failure, placementId] {
        // Marked even if the listener has died, so a later Show can still use the load.
        if (!failure) sim_.secondary.loadedPlacements.insert(placementId);
        if (alive.expired()) return;
        if (failure) {
          listener->OnSecondaryAdsFailedToLoad(placementId, failure->error, failure->message);
        } else {
          listener->OnSecondaryAdsAdLoaded(placementId);
        }
      },
      sim_.settings.loadSeconds);
}

void SimulatedSecondaryAdService::Show(const std::string& placementId, SecondaryShowListener* listener) {
  RequirePlacement(placementId);
  const SimulatedFormat format = FormatOf(placementId);
  sim_.RecordShow(format, placementId);
  using F = Failure<SecondaryShowError>;
  std::optional<F> failure;
  if (!sim_.secondary.initialized) {
    failure = F{SecondaryShowError::NotInitialized, "the service is not initialized"};
  } else if (!sim_.online()) {
    // Tested before the loaded set, so an offline show of a placement that was never loaded
    // reports NoConnection, not NotReady.
    failure = F{SecondaryShowError::NoConnection, "no internet connection"};
  } else if (!sim_.secondary.loadedPlacements.contains(placementId)) {
    failure = F{SecondaryShowError::NotReady, "placement " + placementId + " is not ready"};
  } else if (sim_.settings.secondaryShow == SimulatedShowOutcome::Failed) {
    failure = F{SecondaryShowError::VideoPlayerError, "the video player failed"};
  }
  const std::weak_ptr<const void> alive = listener ? listener->listenerLifetime() : std::weak_ptr<const void>{};
  if (failure) {
    sim_.Deliver([listener, alive, failure, placementId] {
      if (!alive.expired()) listener->OnSecondaryAdsShowFailure(placementId, failure->error, failure->message);
    });
    return;
  }
  // Reached only when the show goes ahead. After a failure such as VideoPlayerError the placement
  // keeps its load and can be shown again without another one.
  sim_.secondary.loadedPlacements.erase(placementId);
  // Queued before the screen goes up, so the completion, queued on closing, comes behind it.
  sim_.Deliver([listener, alive, placementId] {
    if (!alive.expired()) listener->OnSecondaryAdsShowStart(placementId);
  });
  // Failed has already returned above, so whatever is not Skipped counts as completed.
  const ShowCompletionState state = sim_.settings.secondaryShow == SimulatedShowOutcome::Skipped
                                        ? ShowCompletionState::Skipped
                                        : ShowCompletionState::Completed;
  // The other ads pass themselves as the second argument; a placement is only an id, so there is
  // no object to pass.
  sim_.PushScreen(ToString(format), nullptr, [this, listener, alive, placementId, state] {
    sim_.Deliver([listener, alive, placementId, state] {
      if (!alive.expired()) listener->OnSecondaryAdsShowComplete(placementId, state);
    });
  });
}

void SimulatedSecondaryAdService::SetBannerPosition(SecondaryBannerPosition position) {
  sim_.secondary.bannerPosition = position;
}

void SimulatedSecondaryAdService::LoadBanner(const std::string& placementId, std::function<void()> onLoaded,
                                             std::function<void(const std::string&)> onError) {
  RequirePlacement(placementId);
  sim_.RecordLoad(SimulatedFormat::SecondaryBanner, placementId);
  std::optional<std::string> failure;
  if (!sim_.secondary.initialized) {
    failure = "the service is not initialized";
  } else if (FormatOf(placementId) != SimulatedFormat::SecondaryBanner) {
    // An id missing from the settings ends up here too, because FormatOf calls it an interstitial.
    failure = "placement " + placementId + " is not a banner";
  } else if (!sim_.online()) {
    failure = "no internet connection";
  } else if (sim_.settings.noFill.contains(SimulatedFormat::SecondaryBanner)) {
    failure = "No fill";
  }
  sim_.Deliver(
      [this, failure, onLoaded = std::move(onLoaded), onError = std::move(onError)] {
        if (failure) {
          // The flag is shared by the banner placements, so a failed load also clears what an
          // earlier one set.
          sim_.secondary.bannerLoaded = false;
          if (onError) onError(*failure);
          return;
        }
        sim_.secondary.bannerLoaded = true;
        if (onLoaded) onLoaded();
      },
      sim_.settings.loadSeconds);
}

void SimulatedSecondaryAdService::ShowBanner(const std::string& placementId) {
  RequirePlacement(placementId);
  sim_.RecordShow(SimulatedFormat::SecondaryBanner, placementId);
  // A show before the load has arrived is recorded but not remembered: the banner needs another
  // ShowBanner once loaded.
  if (sim_.secondary.bannerLoaded) sim_.secondary.bannerVisible = true;
}

}  // namespace mf
