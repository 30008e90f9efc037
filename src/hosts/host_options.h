#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mf {

// What `marrowfen` was asked for on its command line.
struct HostOptions {
  bool headless = false;  // --headless: the console, whatever standard output is
  bool help = false;      // --help or -h
  std::optional<std::filesystem::path> dataDirectory;  // --data-dir DIR
  std::optional<std::uint64_t> seed;                   // --seed N
  std::optional<std::filesystem::path> script;         // --script FILE (implies the console)
  std::string startScene;                              // --start-scene NAME ("Splash")
};

// Parses the arguments after the program name; each option takes its value as the next
// argument or after '=' ("--seed=7"). nullopt, with `error` set to one line, for an unknown
// option, a stray argument, a missing or empty value, or a seed that is not a whole number
// from 0 to 2^64-1.
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string_view>& args,
                                            std::string& error);

// The usage text, several lines ending in a newline.
std::string HostUsage();

// The user's data directory for Marrowfen: $XDG_DATA_HOME/marrowfen when XDG_DATA_HOME is an
// absolute path (relative ones are ignored, as the XDG rules ask), else
// $HOME/.local/share/marrowfen; nullopt when HOME is unset or empty too. Pass the
// environment's values (nullptr for unset).
std::optional<std::filesystem::path> DefaultDataDirectory(const char* xdgDataHome,
                                                          const char* home);

}  // namespace mf
