#include "platform/ads/ad_services.h"

#include "platform/ads/simulated_ads.h"
#include "platform/ads/simulated_consent_service.h"
#include "platform/ads/simulated_primary_ad_service.h"
#include "platform/ads/simulated_secondary_ad_service.h"

namespace mf {

AdServices::AdServices(Engine& engine)
    : simulation_(std::make_unique<SimulatedAds>(engine)),
      primary_(std::make_unique<SimulatedPrimaryAdService>(*simulation_)),
      secondary_(std::make_unique<SimulatedSecondaryAdService>(*simulation_)),
      consent_(std::make_unique<SimulatedConsentService>(*simulation_)) {}

// Members go in reverse order: the services before the simulation they stand on.
AdServices::~AdServices() = default;

}  // namespace mf
