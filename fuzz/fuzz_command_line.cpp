// Console scripts are outside input: any line must give either output or one error line,
// never a crash. Commands that only spend frames (step, wait, key) or end the run (quit) are
// left out so each input stays quick; every other command runs against a live Splash scene.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/scenes.h"
#include "hosts/command_runner.h"
#include "hosts/commands.h"
#include "platform/engine/automation.h"
#include "platform/engine/engine.h"

namespace {

struct World {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("marrowfen-fuzz-console-" + std::to_string(::getpid()));
  std::unique_ptr<mf::Engine> engine;
  std::unique_ptr<mf::Automation> automation;
  mf::CommandTable table = mf::MakeCommandTable();

  World() {
    engine = std::make_unique<mf::Engine>(mf::EngineSettings{dir / "data", 1, false});
    mf::RegisterGame(*engine);
    mf::EngineHost::LoadSceneNow(*engine, mf::kSplashScene);
    automation = std::make_unique<mf::Automation>(*engine);
  }
  ~World() {
    automation.reset();
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto words = mf::SplitCommandLine(line, error);
  if (!words) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (!words->empty()) {
    const std::string& name = words->front();
    if (name == "step" || name == "wait" || name == "key" || name == "quit") return 0;
  }
  std::vector<std::string> out;
  mf::CommandContext ctx{*world.engine, *world.automation, out};
  if (!mf::RunCommandLine(world.table, ctx, line, error)) {
    // A failure is one line.
    if (error.empty() || error.find('\n') != std::string::npos) std::abort();
  }
  return 0;
}
