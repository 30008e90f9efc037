#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mf {

class Engine;

// What the hosts (main, the console, the terminal front-end) and the tests may do to an engine
// that game code may not. Game code loads scenes through SceneManager::LoadScene, which waits
// for the end of the frame.
class EngineHost {
 public:
  // Destroys the current scene now and builds `name` (start-up, tests). False, with an error
  // logged, for an unknown scene, and when called from inside a frame (a hook, a routine, a
  // listener) or from a scene builder: that would free the running scene under its caller.
  static bool LoadSceneNow(Engine& engine, std::string_view name);
  // The faults caught since the last call, oldest first, one line each: a hook, routine,
  // delayed call, builder or listener that threw, named with its component and object
  // ("Update of MainMenu on \"btnPlay\" failed: ..."). They are in the log too.
  static std::vector<std::string> TakeFaults(Engine& engine);
};

}  // namespace mf
