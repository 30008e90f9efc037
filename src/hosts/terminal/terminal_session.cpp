#include "hosts/terminal/terminal_session.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "hosts/command_runner.h"
#include "hosts/command_table.h"
#include "hosts/terminal/ui_renderer.h"
#include "hosts/terminal/world_view.h"
#include "platform/engine/engine.h"

namespace mf::terminal {

namespace {
constexpr const char* kKeyHints = "q quit  : command  Tab focus";
}  // namespace

TerminalSession::TerminalSession(Engine& engine, const CommandTable& commands)
    : engine_(engine), commands_(commands), automation_(engine), keys_(engine, focus_) {}

bool TerminalSession::running() const { return !engine_.application().quitRequested(); }

void TerminalSession::HandleKey(const KeyPress& key) {
  if (key.key == Key::Interrupt) {
    engine_.Quit();
    return;
  }
  if (prompt_.open()) {
    if (auto line = prompt_.Handle(key)) RunCommand(*line);
    return;
  }
  if (keys_.Handle(key) == KeyAction::OpenPrompt) prompt_.Open();
}

void TerminalSession::HandleTouch(int col, int row) {
  if (prompt_.open()) prompt_.Close();
  focus_.Touch(col, row);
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
  const std::string& scene = engine_.scenes().activeScene().name;
  const GameObject* focused = focus_.focused();
  char rate[16];
  std::snprintf(rate, sizeof rate, "%.0f fps", fps);
  std::string left = " " + (scene.empty() ? std::string("(no scene)") : scene) + "  " + rate +
                     "  focus: " + (focused ? focused->name() : std::string("-"));
  const int room = width - static_cast<int>(left.size()) - static_cast<int>(std::string_view(kKeyHints).size()) - 1;
  if (room >= 2) left += std::string(static_cast<std::size_t>(room), ' ') + kKeyHints;
  return left;
}

CharGrid TerminalSession::Draw(int width, int height, double fps) {
  // A fault in game code is shown and play goes on.
  for (std::string& fault : EngineHost::TakeFaults(engine_)) AddMessage("error: " + fault);
  CharGrid screen(width, height);
  cursor_.reset();
  if (screen.width() == 0 || screen.height() == 0) return screen;
  const int viewHeight = std::max(1, height - 1);

  auto drawView = [&] {
    CharGrid world(width, viewHeight);
    DrawWorld(engine_, world, {0, 0, width, viewHeight});
    return RenderUi(engine_, std::move(world), focus_.focused());
  };
  UiLayer view = drawView();
  const GameObject* before = focus_.focused();
  focus_.Update(view);
  // Focus was lost (its control went away or was covered): draw again without the marks.
  if (focus_.focused() != before) view = drawView();
  screen.Blit(view.grid, 0, 0);

  if (height >= 2) {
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
    const auto maxLines = static_cast<std::size_t>(std::max(1, viewHeight / 2));
    const auto lines = messages_.Showing(engine_.time().realtimeSinceStartup(), maxLines);
    for (auto it = lines.rbegin(); it != lines.rend() && row > 0; ++it) {
      --row;
      screen.Fill({0, row, width, 1}, ' ');
      screen.Put(0, row, *it, width);
    }
  }
  return screen;
}

}  // namespace mf::terminal
