#pragma once

#include <map>
#include <string>

namespace mf {

// The request sent with every primary ad load. The game always sends an empty one.
struct AdRequest {};

// Why a primary load or show failed.
struct AdError {
  int code = 0;
  std::string message;

  // "<message> (code <code>)", the form the game writes to its log.
  std::string ToString() const;
};

// What the ad network says about the ad it served.
struct ResponseInfo {
  std::string responseId;
  std::string adapter;

  // "responseId: <id>, adapter: <adapter>"; empty parts for an ad not yet served.
  std::string ToString() const;
};

// Sizes and places of primary banner views.
enum class AdSize { Banner, MediumRectangle };
enum class AdPosition { Top, BottomLeft };

// The state of one mediation adapter after the primary service started.
struct AdapterStatus {
  bool ready = false;
  std::string description;
};

// What the primary service reports when its start-up completes.
struct InitializationStatus {
  std::map<std::string, AdapterStatus> adapters;
};

// What a rewarded ad grants when it has been watched.
struct Reward {
  std::string type;
  double amount = 0;
};

const char* ToString(AdSize size);
const char* ToString(AdPosition position);

}  // namespace mf
