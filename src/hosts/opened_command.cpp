#include "hosts/opened_command.h"

#include <cstdio>
#include <string>

#include "hosts/command_args.h"
#include "hosts/command_table.h"
#include "platform/engine/engine.h"

namespace mf {
namespace {

// One line whatever the text holds: quotes, backslashes and control bytes escaped.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\r') {
      out += "\\r";
    } else if (ch == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::string Line(const Launch& launch) {
  return launch.kind == Launch::Kind::Link ? "link " + Quoted(launch.what) : "intent " + launch.what;
}

}  // namespace

void RegisterOpenedCommand(CommandTable& table) {
  table.Register("opened", "opened", "lists every link opened and share intent started this run, in order",
                 [](CommandContext& ctx, const std::vector<std::string>& args, std::string& error) {
                   if (!command_args::Count(args, 0, 0, "opened", error)) return false;
                   const auto& launches = ctx.engine.application().launches();
                   if (launches.empty()) ctx.out.push_back("none");
                   for (const Launch& launch : launches) ctx.out.push_back(Line(launch));
                   return true;
                 });
}

}  // namespace mf
