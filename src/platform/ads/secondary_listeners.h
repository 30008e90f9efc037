#pragma once

#include <memory>
#include <string>

namespace mf {

// Why the secondary service could not start, load or show.
enum class SecondaryInitializationError { InternalError, InvalidArgument, AdBlockerDetected };
enum class SecondaryLoadError { InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class SecondaryShowError {
  NotInitialized, NotReady, VideoPlayerError, InvalidArgument, NoConnection, AlreadyShowing, InternalError
};
// How a shown placement ended.
enum class ShowCompletionState { Skipped = 0, Completed = 1, Unknown = 2 };

// The names the game logs, e.g. "NO_FILL", "COMPLETED".
const char* ToString(SecondaryInitializationError error);
const char* ToString(SecondaryLoadError error);
const char* ToString(SecondaryShowError error);
const char* ToString(ShowCompletionState state);

// Base of the secondary service's listeners. The service takes the listener's lifetime token
// when it is handed a listener and drops every callback once the token has expired, so a
// listener may go away with callbacks still under way.
class SecondaryListener {
 public:
  virtual ~SecondaryListener() = default;
  // Expires when the listener is freed (an engine object returns its own lifetime()).
  virtual std::weak_ptr<const void> listenerLifetime() const = 0;
};

class SecondaryInitializationListener : public virtual SecondaryListener {
 public:
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(SecondaryInitializationError error, const std::string& message) = 0;
};

class SecondaryLoadListener : public virtual SecondaryListener {
 public:
  virtual void OnSecondaryAdsAdLoaded(const std::string& placementId) = 0;
  virtual void OnSecondaryAdsFailedToLoad(const std::string& placementId, SecondaryLoadError error,
                                          const std::string& message) = 0;
};

class SecondaryShowListener : public virtual SecondaryListener {
 public:
  virtual void OnSecondaryAdsShowFailure(const std::string& placementId, SecondaryShowError error,
                                         const std::string& message) = 0;
  virtual void OnSecondaryAdsShowStart(const std::string& placementId) = 0;
  virtual void OnSecondaryAdsShowClick(const std::string& placementId) = 0;
  virtual void OnSecondaryAdsShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

}  // namespace mf
