/*
 * Turns the command line into HostOptions, and supplies the usage text and the default data
 * directory. ParseHostOptions walks the words once, left to right, and splits those of the form
 * --name=value. TakeValue moves the same index on when a value sits in the next word, so that word
 * is not read again as an option. The first bad word ends the parse with error set and no options
 * returned. Paths are only built from the strings given, not looked up on disk.
 */
#include "hosts/host_options.h"

#include <charconv>
#include <system_error>

#include "content/scenes.h"

namespace mf {
namespace {

// The value of an option that takes one: after '=' in the same word, else the next word.
std::optional<std::string_view> TakeValue(const std::vector<std::string_view>& args, std::size_t& i,
                                          std::string_view name,
                                          std::optional<std::string_view> inlineValue,
                                          std::string& error) {
  std::string_view value;
  if (inlineValue) {
    value = *inlineValue;
  } else if (i + 1 < args.size()) {
    // Moves the caller's loop index past the value. The word is taken whatever it looks like:
    // "--script --help" makes --help the script's path.
    value = args[++i];
  } else {
    error = "option " + std::string(name) + " needs a value";
    return std::nullopt;
  }
  // Catches both "--seed=" and an empty next word.
  if (value.empty()) {
    error = "option " + std::string(name) + " needs a non-empty value";
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<HostOptions> ParseHostOptions(const std::vector<std::string_view>& args,
                                            std::string& error) {
  HostOptions options;
  options.startScene = kSplashScene;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view name = args[i];
    std::optional<std::string_view> inlineValue;
    // Only words with two dashes are split, and at the first '=', so a value may hold one itself:
    // --script=a=b gives the path a=b. A word such as -h=1 stays whole and ends up as an unknown
    // option.
    if (name.starts_with("--")) {
      if (const auto eq = name.find('='); eq != std::string_view::npos) {
        inlineValue = name.substr(eq + 1);
        name = name.substr(0, eq);
      }
    }
    const auto value = [&]() { return TakeValue(args, i, name, inlineValue, error); };
    const bool takesNoValue = name == "--headless" || name == "--help" || name == "-h";
    if (takesNoValue && inlineValue) {
      error = "option " + std::string(name) + " takes no value";
      return std::nullopt;
    }
    if (name == "--headless") {
      options.headless = true;
    } else if (name == "--help" || name == "-h") {
      options.help = true;
    } else if (name == "--data-dir") {
      const auto v = value();
      if (!v) return std::nullopt;
      options.dataDirectory = std::filesystem::path(*v);
    } else if (name == "--script") {
      const auto v = value();
      if (!v) return std::nullopt;
      options.script = std::filesystem::path(*v);
    } else if (name == "--start-scene") {
      const auto v = value();
      if (!v) return std::nullopt;
      options.startScene = std::string(*v);
    } else if (name == "--seed") {
      const auto v = value();
      if (!v) return std::nullopt;
      std::uint64_t seed = 0;
      const auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
      // Both tests are needed. from_chars stops at the first character that is not a digit, so
      // "12x" parses as 12 and only the pointer shows the leftover; a number above the 64-bit
      // range is reported through ec.
      if (ec != std::errc{} || ptr != v->data() + v->size()) {
        error = "--seed needs a whole number from 0 to 18446744073709551615, not \"" +
                std::string(*v) + "\"";
        return std::nullopt;
      }
      options.seed = seed;
    } else if (name.starts_with("-")) {
      error = "unknown option " + std::string(name);
      return std::nullopt;
    } else {
      error = "unexpected argument \"" + std::string(name) + "\"";
      return std::nullopt;
    }
  }
  return options;
}

// The defaults are written out by hand here, so keep them in step with kSplashScene and
// DefaultDataDirectory.
std::string HostUsage() {
  return "usage: marrowfen [--headless] [--data-dir DIR] [--seed N] [--script FILE]\n"
         "                 [--start-scene NAME]\n"
         "  --headless          run the console (the default when standard output is not a\n"
         "                      terminal); commands come from FILE or standard input\n"
         "  --data-dir DIR      where preferences and saves live\n"
         "                      (default: $XDG_DATA_HOME/marrowfen or ~/.local/share/marrowfen)\n"
         "  --seed N            seed of the game's random numbers (console default: 1)\n"
         "  --script FILE       read console commands from FILE (implies --headless)\n"
         "  --start-scene NAME  the first scene (default: Splash)\n"
         "  --help              this text\n"
         "In the console, `help` lists the commands.\n";
}

std::optional<std::filesystem::path> DefaultDataDirectory(const char* xdgDataHome,
                                                          const char* home) {
  // Testing the first character makes an empty variable count as unset.
  if (xdgDataHome && *xdgDataHome) {
    const std::filesystem::path xdg(xdgDataHome);
    if (xdg.is_absolute()) return xdg / "marrowfen";
  }
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "marrowfen";
  return std::nullopt;
}

}  // namespace mf
