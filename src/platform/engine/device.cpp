/*
 * Turns the device's enum values into text spelled like their enumerators, or "?" for a value
 * outside them.
 */
#include "platform/engine/device.h"

namespace mf {

const char* ToString(NetworkReachability r) {
  // Without a default label, compilers that check enum switches can warn about an unhandled
  // enumerator.
  switch (r) {
    case NetworkReachability::NotReachable: return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
  }
  return "?";
}

const char* ToString(RuntimePlatform p) {
  switch (p) {
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
  }
  return "?";
}

}  // namespace mf
