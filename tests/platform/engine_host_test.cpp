// Calls meant for the engine and its hosts are out of game code's reach: these checks stop
// the build if one becomes public again.
#include "platform/engine/engine_host.h"

#include "platform/engine/engine.h"

namespace mf {
namespace {

template <class T>
concept LoadsASceneAtOnce = requires(T& engine) { engine.LoadSceneNow("Splash"); };
template <class T>
concept AdvancesTime = requires(T& time) { time.Advance(1.0); };
template <class T>
concept EdgesInputFrames = requires(T& input) {
  input.BeginFrame();
  input.EndFrame();
};
template <class T>
concept SetsTheQuitHandler = requires(T& app) { app.SetQuitHandler([] {}); };
template <class T>
concept DrivesSceneLoads = requires(T& scenes) {
  scenes.AdvanceAsyncLoads(0.0);
  scenes.TakePendingLoad();
};

static_assert(!LoadsASceneAtOnce<Engine>);
static_assert(!AdvancesTime<Time>);
static_assert(!EdgesInputFrames<Input>);
static_assert(!SetsTheQuitHandler<Application>);
static_assert(!DrivesSceneLoads<SceneManager>);

}  // namespace
}  // namespace mf
