/*
 * Registers a console command that prints the application's record of launches, in the order
 * recorded and without changing it.
 */
#include "hosts/opened_command.h"

#include <string>

#include "hosts/command_args.h"
#include "hosts/command_table.h"
#include "platform/engine/engine.h"
#include "platform/serialization/quoted.h"

namespace mf {
namespace {

// A link is a bare address, so it is quoted and escaped here; an intent's text already has its own
// fields quoted and goes out as it is.
std::string Line(const Launch& launch) {
  return launch.kind == Launch::Kind::Link ? "link " + serialization::Quoted(launch.what) : "intent " + launch.what;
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
