#pragma once

#include <memory>

namespace mf {

class Engine;
class PrimaryAdService;
class SecondaryAdService;
class ConsentService;
class SimulatedAds;

// The ad services of one run, owned by the engine: engine.Service<AdServices>(). Game code
// talks to the three interfaces only; tests, the console and the terminal front-end reach
// the simulation behind them to set it up and to act as the user.
class AdServices {
 public:
  explicit AdServices(Engine& engine);
  ~AdServices();
  AdServices(const AdServices&) = delete;
  AdServices& operator=(const AdServices&) = delete;

  PrimaryAdService& primary() { return *primary_; }
  SecondaryAdService& secondary() { return *secondary_; }
  ConsentService& consent() { return *consent_; }
  SimulatedAds& simulation() { return *simulation_; }

 private:
  std::unique_ptr<SimulatedAds> simulation_;
  std::unique_ptr<PrimaryAdService> primary_;
  std::unique_ptr<SecondaryAdService> secondary_;
  std::unique_ptr<ConsentService> consent_;
};

}  // namespace mf
