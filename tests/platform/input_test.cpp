/*
 * Checks how key changes made between frames appear to a component that polls them in Update. The
 * watcher appends one entry per frame, and each table row changes the input before the first frame
 * and again after the second, for four frames in all. The expected entries show that a press reads
 * as down for a single frame, even if the key is up again before that frame runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "support/engine_fixture.h"

namespace mf {
namespace {

using testing::EngineTest;

// Notes, in every Update, whether Space is held and whether it went down this frame.
struct SpaceWatcher : Component {
  std::vector<std::string> frames;
  void Update() override {
    const Input& in = engine().input();
    frames.push_back(std::string(in.GetKey("Space") ? "held" : "-") +
                     (in.GetKeyDown("Space") ? ",down" : ""));
  }
};

class InputTest : public EngineTest {};

TEST_F(InputTest, KeysAsTheFramesSeeThem) {
  struct Case {
    const char* name;
    std::function<void(Input&)> before;  // between frames 0 and 1
    std::function<void(Input&)> after;   // between frames 2 and 3
    std::vector<std::string> frames;
  };
  // The third row presses a key that is already held: no second "down" appears, and the end of the
  // one-frame press does not release it.
  const Case cases[] = {
      {"pressed for one frame",
       [](Input& in) { in.PressForOneFrame("Space"); },
       [](Input&) {},
       {"held,down", "-", "-", "-"}},
      {"held, then released",
       [](Input& in) { in.SetKeyHeld("Space", true); },
       [](Input& in) { in.SetKeyHeld("Space", false); },
       {"held,down", "held", "-", "-"}},
      {"held, and pressed for a frame while held",
       [](Input& in) { in.SetKeyHeld("Space", true); },
       [](Input& in) { in.PressForOneFrame("Space"); },
       {"held,down", "held", "held", "held"}},
      {"held and released between two frames",
       [](Input& in) {
         in.SetKeyHeld("Space", true);
         in.SetKeyHeld("Space", false);
       },
       [](Input&) {},
       {"held,down", "-", "-", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    auto& watcher = engine().CreateGameObject("watcher").AddComponent<SpaceWatcher>();
    c.before(engine().input());
    Step(2);
    c.after(engine().input());
    Step(2);
    EXPECT_EQ(watcher.frames, c.frames);
  }
}

}  // namespace
}  // namespace mf
