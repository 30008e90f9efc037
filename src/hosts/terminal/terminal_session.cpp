#include "hosts/terminal/terminal_session.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "hosts/ads_commands.h"
#include "hosts/command_runner.h"
#include "hosts/command_table.h"
#include "hosts/terminal/key_help.h"
#include "hosts/terminal/overlays.h"
#include "hosts/terminal/ui_renderer.h"
#include "hosts/terminal/world_view.h"
#include "hosts/view/view.h"
#include "platform/ads/ad_services.h"
#include "platform/ads/simulated_ads.h"
#include "platform/engine/engine.h"

namespace mf::terminal {

TerminalSession::TerminalSession(Engine& engine, const CommandTable& commands)
    : engine_(engine),
      commands_(commands),
      automation_(engine),
      view_(engine),
      held_(engine.input()),
      keys_(engine, focus_, &held_, &bindings_) {
  for (std::string& problem : bindings_.Load(engine.files(), engine.dataDirectory() / KeyBindings::kFileName)) {
    engine.log().Error(problem);
    AddMessage("error: " + std::move(problem));
  }
  keyHelp_ = KeyHelpLines(bindings_);
  keyHints_ = KeyHints(bindings_);
}

double TerminalSession::Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool TerminalSession::running() const { return !engine_.application().quitRequested(); }

void TerminalSession::ScrollMessages(int direction) {
  const int page = PanelRows(lastHeight_ - 1);
  messages_.Scroll(direction * page, lastWidth_, page);
}

bool TerminalSession::AdOnScreen() const {
  return !engine_.Service<AdServices>().simulation().OnScreen().empty();
}

void TerminalSession::HandleKey(const KeyPress& key, double now) {
  if (help_) {
    // Any key closes the help; Ctrl-C still quits.
    help_ = false;
    if (key.key == Key::Interrupt) engine_.Quit();
    return;
  }
  if (prompt_.open()) {
    switch (key.key) {
      case Key::Interrupt:
        prompt_.Close();  // cancels the line, as in a shell
        return;
      case Key::PageUp:
        ScrollMessages(+1);
        return;
      case Key::PageDown:
        ScrollMessages(-1);
        return;
      default:
        if (auto line = prompt_.Handle(key)) RunCommand(*line);
        return;
    }
  }
  const KeyCommand command = bindings_.CommandOf(key);
  if (key.key != Key::Interrupt && command != KeyCommand::Quit) {
    // Paused on a terminal too small to show the game: only quitting gets through.
    if (TooSmall(lastWidth_, lastHeight_)) return;
    if (AdOnScreen()) {
      // A full-screen ad holds the screen, as on a phone: only closing it, quitting, the
      // prompt and the help get through.
      if (command == KeyCommand::Click || command == KeyCommand::Back) {
        CloseFullScreenAd(engine_);
        return;
      }
      if (command != KeyCommand::CommandLine && command != KeyCommand::Help) return;
    }
  }
  switch (keys_.Handle(key, now)) {
    case KeyAction::OpenPrompt:
      held_.ReleaseAll();
      prompt_.Open();
      break;
    case KeyAction::ToggleHelp:
      held_.ReleaseAll();
      help_ = true;
      break;
    case KeyAction::None:
    case KeyAction::Quit:
      break;
  }
}

void TerminalSession::HandleTouch(int col, int row) {
  if (help_) {
    help_ = false;
    return;
  }
  if (prompt_.open()) prompt_.Close();
  if (TooSmall(lastWidth_, lastHeight_)) return;  // nothing is on screen
  if (AdOnScreen()) return;  // the ad covers the game's controls
  focus_.Touch(col, row);
}

bool TerminalSession::RunFrame(double delta, int width, int height, double now) {
  if (TooSmall(width, height)) {
    held_.ReleaseAll();
    return false;
  }
  held_.Release(now);
  engine_.Frame(delta);
  return true;
}

void TerminalSession::AddMessage(std::string line) {
  messages_.Add(std::move(line), engine_.time().realtimeSinceStartup());
}

void TerminalSession::RunCommand(const std::string& line) {
  if (IsBlankOrComment(line)) return;
  std::vector<std::string> out;
  CommandContext ctx{engine_, automation_, out, &commands_};
  std::string error;
  const bool ok = RunCommandLine(commands_, ctx, line, error);
  AddMessage(":" + line);
  for (std::string& text : out) AddMessage(std::move(text));
  if (!ok) AddMessage("error: " + error);
}

std::string TerminalSession::StatusText(int width, double fps) const {
  (void)fps;
  // The player's own words only: the latest message, and the focused control by its caption.
  std::string left = " ";
  const view::View& v = view_.last();
  if (!v.messages.empty()) left += CharGrid::Printable(v.messages.back().text) + "  |  ";
  std::string label = "-";
  if (const GameObject* focused = focus_.focused()) {
    for (const ScreenControl& c : focus_.order()) {
      if (c.object.get() == focused) label = c.label.empty() ? std::string("(unnamed)") : c.label;
    }
  }
  left += "focus: " + label + " ";
  const int room = width - static_cast<int>(left.size()) - 3;
  const std::string hint = KeyHint(keyHints_, room);
  if (!hint.empty()) {
    left += std::string(static_cast<std::size_t>(width - 1 - static_cast<int>(left.size()) -
                                                 static_cast<int>(hint.size())),
                        ' ') +
            hint;
  }
  return left;
}

CharGrid TerminalSession::Draw(int width, int height, double fps) {
  // A fault in game code is shown and play goes on.
  for (std::string& fault : EngineHost::TakeFaults(engine_)) AddMessage("error: " + fault);
  links_.Post(engine_);
  cursor_.reset();
  lastWidth_ = std::max(1, width);
  lastHeight_ = std::max(2, height);
  if (TooSmall(width, height)) {
    focus_.Update(UiLayer{});
    return TooSmallNotice(width, height);
  }
  const int viewHeight = height - 1;

  SimulatedAds& sim = engine_.Service<AdServices>().simulation();
  AdsOnScreen ads;
  for (const SimulatedFormat f : sim.VisibleBanners()) {
    if (f == SimulatedFormat::Rectangle) {
      ads.rectangle = true;
    } else {
      ads.banner = true;
    }
  }
  ads.fullScreen = sim.OnScreen();

  // One snapshot of the game a frame; the world and the UI are painted from it.
  const WorldScale scale;
  view::ViewOptions options;
  options.focused = focus_.focused();
  options.worldRadiusX = static_cast<float>(width / 2 + 1) * scale.unitsPerColumn;
  options.worldRadiusZ = static_cast<float>(viewHeight / 2 + 1) * scale.unitsPerRow;
  const view::View& v = view_.Build(options);
  std::vector<WorldGlyph> glyphs;
  auto paint = [&] {
    CharGrid world(width, viewHeight);
    glyphs = DrawWorld(v.world, world, {0, 0, width, viewHeight}, scale);
    return PaintUi(v, std::move(world), focus_.focused());
  };
  UiLayer layer = paint();
  const GameObject* before = focus_.focused();
  focus_.Update(layer);
  // Focus moved (its control went away, was covered, or a window took it): paint again.
  if (focus_.focused() != before) layer = paint();
  DrawOnTop(glyphs, layer.grid, layer.solid);
  // What the banner and the rectangle must not hide, found only while one is up.
  DrawAds(layer.grid, ads, ads.banner || ads.rectangle ? KeepClearCells(v, layer) : std::vector<CellRect>{});
  if (help_) DrawHelp(layer.grid, keyHelp_);
  CharGrid screen = std::move(layer.grid);
  screen.AddRows(1);  // the status line

  const int statusRow = height - 1;
  screen.Fill({0, statusRow, width, 1}, ' ', CellStyle::Status);
  screen.Put(0, statusRow, StatusText(width, fps), width, CellStyle::Status);

  int row = statusRow;
  if (prompt_.open()) {
    --row;
    // Scroll the line so the cursor stays on screen.
    const int room = std::max(1, width - 1);
    const int cursor = static_cast<int>(prompt_.cursor());
    const int offset = std::max(0, cursor - room + 1);
    screen.Fill({0, row, width, 1}, ' ');
    screen.Put(0, row, ":");
    screen.Put(1, row, std::string_view(prompt_.line()).substr(static_cast<std::size_t>(offset)), room);
    cursor_ = std::make_pair(1 + cursor - offset, row);
  }
  if (prompt_.open() || messages_.Open(engine_.time().realtimeSinceStartup())) {
    const auto lines = messages_.Rows(width, PanelRows(viewHeight));
    for (auto it = lines.rbegin(); it != lines.rend() && row > 0; ++it) {
      --row;
      screen.Fill({0, row, width, 1}, ' ');
      screen.Put(0, row, *it, width);
    }
  }
  return screen;
}

}  // namespace mf::terminal
