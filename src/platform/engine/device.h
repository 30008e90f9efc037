#pragma once

#include <string>

namespace mf {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer };

// What the game may ask of the device. Every value is settable by the host and the tests.
class Device {
 public:
  NetworkReachability internetReachability() const { return reachability_; }
  void SetInternetReachability(NetworkReachability r) { reachability_ = r; }

  // System memory in megabytes.
  int systemMemorySize() const { return memoryMb_; }
  void SetSystemMemorySize(int megabytes) { memoryMb_ = megabytes; }

  RuntimePlatform platform() const { return platform_; }
  void SetPlatform(RuntimePlatform p) { platform_ = p; }

 private:
  NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
  int memoryMb_ = 4096;
  RuntimePlatform platform_ = RuntimePlatform::Android;
};

const char* ToString(NetworkReachability r);
const char* ToString(RuntimePlatform p);

}  // namespace mf
