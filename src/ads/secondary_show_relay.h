#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ads/secondary_listeners.h"

namespace mf {

class Engine;

// The listener of every secondary show. It belongs to the engine, not to an ad manager, so a
// show that is still on screen when its manager is replaced (or destroyed) still ends well:
// its callbacks reach the live manager (`AdsAdmob::Instance`), and its completion puts back
// the time scale that was in force when the show began even when no manager is left.
// Reached as engine.Service<SecondaryShowRelay>().
class SecondaryShowRelay : public SecondaryShowListener {
 public:
  explicit SecondaryShowRelay(Engine& engine);

  // Called right before a secondary show: remembers the time scale in force (a pause or
  // failure window's 0.001 must survive the ad).
  void BeginShow();
  // The time scale to put back when the show completes: the one remembered by BeginShow, or 1
  // when no show has begun.
  float TimeScaleToRestore() const;

  std::weak_ptr<const void> listenerLifetime() const override { return lifetime_; }
  void OnSecondaryAdsShowFailure(const std::string& placementId, SecondaryShowError error,
                                 const std::string& message) override;
  void OnSecondaryAdsShowStart(const std::string& placementId) override;
  void OnSecondaryAdsShowClick(const std::string& placementId) override;
  // Hands the completion to the live manager, which restores the time scale; with no manager
  // left, restores it here.
  void OnSecondaryAdsShowComplete(const std::string& placementId,
                                  ShowCompletionState state) override;

 private:
  Engine& engine_;
  std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
  std::optional<float> scaleAtShow_;
};

}  // namespace mf
