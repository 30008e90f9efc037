/*
 * Registers the general console commands: running time, inspecting and driving scene objects,
 * reading stored data, setting device properties, listing help and quitting. Each handler first
 * checks its word count, then converts its words, and only then acts on the engine or its
 * Automation, so a malformed line changes nothing. Results go to ctx.out as lines, and failures go
 * to `error` with a false return. The handlers capture nothing; what they need comes through the
 * CommandContext of the call.
 */
#include "hosts/core_commands.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "hosts/command_args.h"
#include "hosts/command_table.h"
#include "platform/engine/automation.h"
#include "platform/engine/engine.h"

namespace mf {
namespace {

namespace args = command_args;
using Args = std::vector<std::string>;

// Generous ceilings that still end: an hour of play is 216000 frames.
constexpr long long kMaxFrames = 10'000'000;
// One day, 86400 seconds. At 60 frames a second that is 5184000 frames, which is below kMaxFrames.
constexpr double kMaxWaitSeconds = 24 * 60 * 60;
// Used by `log` when no N is given; the help text of that command repeats the number.
constexpr std::size_t kDefaultLogLines = 20;
// Used by `messages` when no N is given; its help text repeats the number.
constexpr std::size_t kDefaultMessages = 5;
// Usages longer than this do not widen help's column.
constexpr std::size_t kHelpColumn = 24;

// Appends lines, or reports the error, of an automation call that returns lines.
bool Print(CommandContext& ctx, const Result<std::vector<std::string>>& lines, std::string& error) {
  // A failed call adds nothing to the output; its message is passed on unchanged.
  if (!lines) {
    error = lines.error();
    return false;
  }
  ctx.out.insert(ctx.out.end(), lines->begin(), lines->end());
  return true;
}

// Turns an automation call's Status into the bool and error text a command returns. On success
// `error` is left alone.
bool Check(const Status& status, std::string& error) {
  if (!status) error = status.error();
  return status.ok();
}

void RegisterTime(CommandTable& table) {
  table.Register("step", "step [N]", "runs N frames of 1/60 s (default 1)",
                 [](CommandContext& ctx, const Args& a, std::string& error) {
                   // This check has to come first in a handler: it is what makes reading a[0]
                   // valid further down.
                   if (!args::Count(a, 0, 1, "step [N]", error)) return false;
                   long long frames = 1;
                   if (!a.empty()) {
                     // Zero is accepted and asks for no frames. A negative N is refused here,
                     // before it can reach Step.
                     const auto n = args::Integer(a[0], 0, kMaxFrames, "N", error);
                     if (!n) return false;
                     frames = *n;
                   }
                   // kMaxFrames, 10000000, fits a 32-bit int, so the cast keeps the value.
                   ctx.automation.Step(static_cast<int>(frames));
                   return true;
                 });
  table.Register("wait", "wait SECONDS",
                 "runs 1/60 s frames until SECONDS of the game's clock have passed",
                 [](CommandContext& ctx, const Args& a, std::string& error) {
                   if (!args::Count(a, 1, 1, "wait SECONDS", error)) return false;
                   // Fractions such as 0.5 are allowed, and so is 0. Number also refuses "nan" and
                   // "inf", so Wait gets a finite time.
                   const auto s = args::Number(a[0], 0, kMaxWaitSeconds, "SECONDS", error);
                   if (!s) return false;
                   ctx.automation.Wait(*s);
                   return true;
                 });
  table.Register("key", "key NAME",
                 "presses a key (Escape, W, A, S, D, Space, 1 to 4, ...) for one frame and runs it",
                 [](CommandContext& ctx, const Args& a, std::string& error) {
                   if (!args::Count(a, 1, 1, "key NAME", error)) return false;
                   // Checked before the press, so a misspelt name neither touches the input nor
                   // runs a frame, and the error can list the names that work.
                   if (!Input::IsKnownKey(a[0])) {
                     std::string known;
                     for (const std::string_view k : Input::KnownKeys()) {
                       known += (known.empty() ? "" : ", ") + std::string(k);
                     }
                     error = "unknown key \"" + a[0] + "\"; the keys are " + known;
                     return false;
                   }
                   // The press must come before the step, because that step is the frame meant to
                   // see the key. In the other order the frame would run without it.
                   ctx.automation.PressKey(a[0]);
                   ctx.automation.Step(1);
                   return true;
                 });
}

void RegisterObjects(CommandTable& table) {
  table.Register("scene", "scene", "prints the active scene's name and build index",
                 [](CommandContext& ctx, const Args& a, std::string& error) {
                   if (!args::Count(a, 0, 0, "scene", error)) return false;
                   const SceneInfo& scene = ctx.engine.scenes().activeScene();
                   // An empty name is taken as the sign that no scene is active, and is reported
                   // as an error instead of printing a blank name with an index.
                   if (scene.name.empty()) {
                     error = "no scene is loaded";
                     return false;
                   }
                   // A scene named Main with build index 1 prints as "Main 1".
                   ctx.out.push_back(scene.name + " " + std::to_string(scene.buildIndex));
                   return true;
                 });
  table.Register("tree", "tree [NAME]",
                 "prints the active objects by depth with their components and widget state",
                 [](CommandContext& ctx, const Args& a, std::string& error) {
                   if (!args::Count(a, 0, 1, "tree [NAME]", error)) return false;
                   // Without NAME an empty string is passed on, which stands for no particular
                   // object.
                   return Print(ctx, ctx.automation.Tree(a.empty() ? std::string() : a[0]), error);
                 });
  table.Register("click", "click NAME", "clicks the button of the one active object so named",
                 [](CommandContext& ctx, const Args& a, std::string& error) {
                   if (!args::Count(a, 1, 1, "click NAME", error)) return false;
                   // Success prints nothing; a refused click comes back as the error text.
                   return Check(ctx.automation.Click(a[0]), error);
                 });
  table.Register("text", "text NAME", "prints the text of the object's label",
                 [](CommandContext& ctx, const Args& a, std::string& error) {
                   if (!args::Count(a, 1, 1, "text NAME", error)) return false;
                   // The result holds either the label's text or the reason it couldn't be read,
                   // so it must be tested before it is dereferenced.
                   const auto text = ctx.automation.ReadText(a[0]);
                   if (!text) {
                     error = text.error();
                     return false;
                   }
                   ctx.out.push_back(*text);
                   return true;
                 });
  table.Register("slider", "slider NAME VALUE", "moves the object's slider to VALUE",
                 [](CommandContext& ctx, const Args& a, std::string& error) {
                   if (!args::Count(a, 2, 2, "slider NAME VALUE", error)) return false;
                   // The bounds lie well inside what a float can hold, about 3.4e38, so the
                   // narrowing cast below can't overflow.
                   const auto v = args::Number(a[1], -1e30, 1e30, "VALUE", error);
                   if (!v) return false;
                   return Check(ctx.automation.SetSlider(a[0], static_cast<float>(*v)), error);
                 });
  table.Register("active", "active NAME",
                 "prints true or false: whether the object so named is active (sees inactive ones)",
                 [](CommandContext& ctx, const Args& a, std::string& error) {
                   if (!args::Count(a, 1, 1, "active NAME", error)) return false;
                   const auto active = ctx.automation.IsActive(a[0]);
                   // This asks whether the lookup worked, not whether the object is active. An
                   // inactive object passes here and prints "false" below; writing the two tests
                   // as one would turn that answer into an error.
                   if (!active) {
                     error = active.error();
                     return false;
                   }
                   ctx.out.push_back(*active ? "true" : "false");
                   return true;
                 });
}

void RegisterData(CommandTable& table) {
  table.Register("prefs", "prefs [KEY]",
                 "prints every preference as KEY = VALUE (sorted), or one value alone",
                 [](CommandContext& ctx, const Args& a, std::string& error) {
                   if (!args::Count(a, 0, 1, "prefs [KEY]", error)) return false;
                   // The full listing has no failure path, while the lookup of a single key below
                   // can return an error.
                   if (a.empty()) {
                     const auto lines = ctx.automation.Preferences();
                     ctx.out.insert(ctx.out.end(), lines.begin(), lines.end());
                     return true;
                   }
                   const auto value = ctx.automation.Preference(a[0]);
                   if (!value) {
                     error = value.error();
                     return false;
                   }
                   // The value stands alone, without "KEY = ", so a script can compare the line
                   // directly.
                   ctx.out.push_back(*value);
                   return true;
                 });
  table.Register("file", "file PATH",
                 "prints a file under the data directory (text as is, other files as hex)",
                 [](CommandContext& ctx, const Args& a, std::string& error) {
                   if (!args::Count(a, 1, 1, "file PATH", error)) return false;
                   // A file's lines, or the reason it can't be read, pass through Print just as
                   // for `tree`.
                   return Print(ctx, ctx.automation.ReadFile(a[0]), error);
                 });
  table.Register("log", "log [N]", "prints the last N log lines (default 20)",
                 [](CommandContext& ctx, const Args& a, std::string& error) {
                   if (!args::Count(a, 0, 1, "log [N]", error)) return false;
                   std::size_t count = kDefaultLogLines;
                   if (!a.empty()) {
                     // The top of the range is only the limit of the type. The lower bound
                     // matters: a negative N cast to size_t would turn into a huge count.
                     const auto n = args::Integer(a[0], 0, LLONG_MAX, "N", error);
                     if (!n) return false;
                     count = static_cast<std::size_t>(*n);
                   }
                   const auto lines = ctx.automation.LogLines(count);
                   ctx.out.insert(ctx.out.end(), lines.begin(), lines.end());
                   return true;
                 });
  table.Register("messages", "messages [N]",
                 "prints the last N messages to the player (default 5), oldest first",
                 [](CommandContext& ctx, const Args& a, std::string& error) {
                   if (!args::Count(a, 0, 1, "messages [N]", error)) return false;
                   std::size_t count = kDefaultMessages;
                   if (!a.empty()) {
                     // Zero is allowed and prints no messages, since everything is then skipped.
                     const auto n = args::Integer(a[0], 0, LLONG_MAX, "N", error);
                     if (!n) return false;
                     count = static_cast<std::size_t>(*n);
                   }
                   const auto& recent = ctx.engine.messages().recent();
                   // With 8 messages and a count of 5, 3 are skipped and indices 3 to 7 are
                   // printed, oldest first. Comparing before subtracting matters because the sizes
                   // are unsigned: 2 minus 5 would wrap to a huge number and hide both messages.
                   const std::size_t skip = recent.size() > count ? recent.size() - count : 0;
                   for (std::size_t i = skip; i < recent.size(); ++i) ctx.out.push_back(recent[i].text);
                   return true;
                 });
}

void RegisterDevice(CommandTable& table) {
  table.Register("net", "net on|off", "sets the device's network (on: local network, off: none)",
                 [](CommandContext& ctx, const Args& a, std::string& error) {
                   if (!args::Count(a, 1, 1, "net on|off", error)) return false;
                   // The match is exact, so "On" or "1" is refused. Past this point anything that
                   // isn't "on" must be "off", which the choice below relies on.
                   if (a[0] != "on" && a[0] != "off") {
                     error = "\"" + a[0] + "\" is neither on nor off; usage: net on|off";
                     return false;
                   }
                   ctx.engine.device().SetInternetReachability(
                       a[0] == "on" ? NetworkReachability::ReachableViaLocalAreaNetwork
                                    : NetworkReachability::NotReachable);
                   return true;
                 });
  table.Register("memory", "memory MB", "sets the device's system memory in megabytes",
                 [](CommandContext& ctx, const Args& a, std::string& error) {
                   if (!args::Count(a, 1, 1, "memory MB", error)) return false;
                   // The lower bound refuses zero and negative sizes, and INT_MAX as the upper one
                   // keeps the cast to int exact.
                   const auto mb = args::Integer(a[0], 1, INT_MAX, "MB", error);
                   if (!mb) return false;
                   ctx.engine.device().SetSystemMemorySize(static_cast<int>(*mb));
                   return true;
                 });
}

void RegisterSession(CommandTable& table) {
  table.Register("help", "help", "lists every command",
                 [](CommandContext& ctx, const Args& a, std::string& error) {
                   if (!args::Count(a, 0, 0, "help", error)) return false;
                   // RunCommandLine sets the table before each command. The pointer is null only
                   // if the handler is called with a context that didn't come that way.
                   if (!ctx.commands) {
                     error = "no command table to list";
                     return false;
                   }
                   // One line a command; short usages line their help up in a column, a
                   // long one is followed by its help directly.
                   std::size_t width = 0;
                   // The first pass finds the longest usage that isn't over kHelpColumn. The `ads`
                   // usage is far longer and would otherwise push all the help texts to the right.
                   for (const auto& [name, c] : ctx.commands->commands()) {
                     if (c.usage.size() <= kHelpColumn) width = std::max(width, c.usage.size());
                   }
                   for (const auto& [name, c] : ctx.commands->commands()) {
                     // With a width of 17, "step [N]" has 8 characters and gets 9 of padding plus
                     // 2, so its help starts after 19. A usage longer than the width gets just the
                     // 2 spaces; the comparison keeps the unsigned subtraction from wrapping.
                     const std::size_t pad = c.usage.size() < width ? width - c.usage.size() : 0;
                     ctx.out.push_back(c.usage + std::string(pad + 2, ' ') + c.help);
                   }
                   return true;
                 });
  table.Register("quit", "quit", "runs every quit handler, then stops",
                 [](CommandContext& ctx, const Args& a, std::string& error) {
                   if (!args::Count(a, 0, 0, "quit", error)) return false;
                   // RunConsole tests quitRequested before it reads another line, so output
                   // gathered by this command is still printed.
                   ctx.engine.Quit();
                   return true;
                 });
}

}  // namespace

// The order of the groups doesn't show in `help`, because the table keeps its commands sorted by
// name.
void RegisterCoreCommands(CommandTable& table) {
  RegisterTime(table);
  RegisterObjects(table);
  RegisterData(table);
  RegisterDevice(table);
  RegisterSession(table);
}

}  // namespace mf
