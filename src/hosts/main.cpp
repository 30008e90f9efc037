// marrowfen: the game's executable. It sets up one engine over the player's data directory,
// registers the game, loads the first scene and hands the engine to a host: the headless
// console (with --headless or --script, or when standard output is not a terminal) or the
// terminal front-end.

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "content/scenes.h"
#include "hosts/commands.h"
#include "hosts/console.h"
#include "hosts/host_options.h"
#include "hosts/terminal/terminal_host.h"
#include "platform/engine/engine.h"
#include "platform/engine/file_system.h"

namespace {

// Exit status for a bad command line or a set-up that cannot go on.
constexpr int kStartupError = 2;

int Fail(const std::string& message) {
  std::cerr << "marrowfen: " << message << '\n';
  return kStartupError;
}

std::optional<std::filesystem::path> UserDataDirectory() {
  if (auto dir = mf::DefaultDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))) {
    return dir;
  }
  // No HOME in the environment (a bare service account): ask the password database.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) {
    return mf::DefaultDataDirectory(nullptr, pw->pw_dir);
  }
  return std::nullopt;
}

int Run(int argc, char** argv) {
  std::string error;
  const auto options =
      mf::ParseHostOptions(std::vector<std::string_view>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "marrowfen: " << error << '\n' << mf::HostUsage();
    return kStartupError;
  }
  if (options->help) {
    std::cout << mf::HostUsage();
    return 0;
  }
  const bool console = options->headless || options->script || !isatty(STDOUT_FILENO);

  const auto dataDirectory = options->dataDirectory ? options->dataDirectory : UserDataDirectory();
  if (!dataDirectory) return Fail("cannot tell the user's data directory; give --data-dir DIR");

  std::ifstream script;
  if (options->script) {
    // A directory opens as a stream on Linux and then reads as nothing; refuse it, and
    // anything else that is not a file, before the game starts.
    std::error_code ec;
    const auto status = std::filesystem::status(*options->script, ec);
    if (ec || !std::filesystem::exists(status)) {
      return Fail("cannot open script " + options->script->string() + ": no such file");
    }
    if (!std::filesystem::is_regular_file(status)) {
      return Fail("cannot read script " + options->script->string() + ": not a regular file");
    }
    script.open(*options->script);
    if (!script) return Fail("cannot open script " + options->script->string());
  }

  // Scripts replay the same game by default; a person playing gets a fresh one each time.
  const std::uint64_t seed =
      options->seed ? *options->seed
      : console     ? 1
                    : (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();

  // The engine would only log this; a host cannot play without somewhere to save.
  std::string directoryError;
  if (!mf::DiskFileSystem().CreateDirectories(*dataDirectory, directoryError)) return Fail(directoryError);

  mf::Engine engine(mf::EngineSettings{*dataDirectory, seed, /*echoLog=*/false});
  mf::RegisterGame(engine);
  if (!engine.scenes().Has(options->startScene)) {
    return Fail("unknown start scene \"" + options->startScene + "\"");
  }
  mf::EngineHost::LoadSceneNow(engine, options->startScene);

  mf::CommandTable commands = mf::MakeCommandTable();
  if (console) {
    return mf::RunConsole(engine, commands, options->script ? script : std::cin, std::cout);
  }
  return mf::RunTerminal(engine, commands);
}

}  // namespace

int main(int argc, char** argv) {
  // A save over the file-size limit fails with an error line instead of killing the game.
  ::signal(SIGXFSZ, SIG_IGN);
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    return Fail(std::string("stopped by an unexpected fault: ") + e.what());
  }
}
