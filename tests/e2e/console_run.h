#pragma once

// Runs the real marrowfen binary over a console script, as CI and players do.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace mf::testing {

using Lines = std::vector<std::string>;

inline std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

struct ConsoleRun {
  int status = -1;
  Lines out;
};

// marrowfen --headless with `args` (already quoted), standard output into a file under
// `work`; the lines it printed and its exit status.
inline ConsoleRun RunConsole(const std::filesystem::path& work, const std::string& args) {
  const std::filesystem::path out = work / "stdout.txt";
  const std::string command = Quoted(MARROWFEN_BINARY) + " --headless " + args + " < /dev/null > " +
                              Quoted(out.string()) + " 2> /dev/null";
  const int raw = std::system(command.c_str());
  ConsoleRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::istringstream in(FileBytes(out));
  for (std::string line; std::getline(in, line);) run.out.push_back(line);
  return run;
}

// The checked-in script `name` of the e2e folder.
inline std::string E2eScript(const char* name) { return Quoted(std::string(MARROWFEN_E2E_DIR) + "/" + name); }

}  // namespace mf::testing
