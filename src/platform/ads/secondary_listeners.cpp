/*
 * Maps the secondary service's error and completion enums to upper-case names with underscores.
 * The overloads are independent and keep no state: the argument's type picks one, so InternalError
 * and InvalidArgument read the same from each error enum. The results are string literals, so
 * callers may keep the pointer.
 */
#include "platform/ads/secondary_listeners.h"

namespace mf {

const char* ToString(SecondaryInitializationError error) {
  switch (error) {
    case SecondaryInitializationError::InternalError: return "INTERNAL_ERROR";
    case SecondaryInitializationError::InvalidArgument: return "INVALID_ARGUMENT";
    case SecondaryInitializationError::AdBlockerDetected: return "AD_BLOCKER_DETECTED";
  }
  // The switch has no default, so a compiler can warn about an enumerator left without a case;
  // only a value outside the list lands here.
  return "?";
}

const char* ToString(SecondaryLoadError error) {
  switch (error) {
    case SecondaryLoadError::InitializeFailed: return "INITIALIZE_FAILED";
    case SecondaryLoadError::InternalError: return "INTERNAL_ERROR";
    case SecondaryLoadError::InvalidArgument: return "INVALID_ARGUMENT";
    case SecondaryLoadError::NoFill: return "NO_FILL";
    case SecondaryLoadError::Timeout: return "TIMEOUT";
  }
  return "?";
}

const char* ToString(SecondaryShowError error) {
  switch (error) {
    case SecondaryShowError::NotInitialized: return "NOT_INITIALIZED";
    case SecondaryShowError::NotReady: return "NOT_READY";
    case SecondaryShowError::VideoPlayerError: return "VIDEO_PLAYER_ERROR";
    case SecondaryShowError::InvalidArgument: return "INVALID_ARGUMENT";
    case SecondaryShowError::NoConnection: return "NO_CONNECTION";
    case SecondaryShowError::AlreadyShowing: return "ALREADY_SHOWING";
    case SecondaryShowError::InternalError: return "INTERNAL_ERROR";
  }
  return "?";
}

const char* ToString(ShowCompletionState state) {
  switch (state) {
    case ShowCompletionState::Skipped: return "SKIPPED";
    case ShowCompletionState::Completed: return "COMPLETED";
    case ShowCompletionState::Unknown: return "UNKNOWN";
  }
  return "?";
}

}  // namespace mf
