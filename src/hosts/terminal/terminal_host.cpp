#include "hosts/terminal/terminal_host.h"

#include <cstdio>

#include "hosts/command_table.h"
#include "platform/engine/engine.h"

#if defined(MARROWFEN_HAVE_CURSES)

#include <curses.h>

#include <csignal>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "hosts/terminal/frame_clock.h"
#include "hosts/terminal/terminal_session.h"

namespace mf {

namespace {

using terminal::CellStyle;
using terminal::CharGrid;
using terminal::Key;
using terminal::KeyPress;

constexpr double kFramesPerSecond = 30;
// Long enough to tell a lone Escape from an arrow key's sequence, short enough not to lag.
constexpr int kEscapeDelayMs = 25;

volatile std::sig_atomic_t stopSignal = 0;
extern "C" void OnStopSignal(int) { stopSignal = 1; }

// Owns the curses screen: set up in the constructor and always given back to the shell,
// also when the frame loop throws.
class CursesScreen {
 public:
  CursesScreen() {
    screen_ = newterm(nullptr, stdout, stdin);
    if (!screen_) return;
    set_term(screen_);
    raw();  // Ctrl-C arrives as a key, so quitting goes through the game's quit handlers
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    curs_set(0);
#if defined(NCURSES_VERSION)
    set_escdelay(kEscapeDelayMs);
    if (has_colors()) {
      start_color();
      use_default_colors();  // -1 below: the terminal's own background
      init_pair(1, COLOR_GREEN, -1);
      colours_ = true;
    }
#endif
#if defined(NCURSES_MOUSE_VERSION)
    mouseinterval(0);  // presses come at once instead of waiting to pair with a release
    mousemask(BUTTON1_PRESSED, nullptr);
#endif
  }
  ~CursesScreen() {
    if (!screen_) return;
    endwin();
    delscreen(screen_);
  }
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;

  bool ok() const { return screen_ != nullptr; }

  chtype Attribute(CellStyle style) const {
    switch (style) {
      case CellStyle::Dim: return A_DIM;
      case CellStyle::Accent: return colours_ ? COLOR_PAIR(1) | A_BOLD : A_BOLD;
      case CellStyle::Focus: return A_REVERSE | A_BOLD;
      case CellStyle::Status: return A_REVERSE;
      case CellStyle::Normal: break;
    }
    return A_NORMAL;
  }

  void Paint(const CharGrid& grid, std::optional<std::pair<int, int>> cursor) const {
    for (int row = 0; row < grid.height(); ++row) {
      for (int col = 0; col < grid.width(); ++col) {
        const auto ch = static_cast<unsigned char>(grid.At(col, row));
        // The bottom-right cell cannot be written without scrolling; ncurses reports it.
        mvaddch(row, col, static_cast<chtype>(ch) | Attribute(grid.StyleAt(col, row)));
      }
    }
    if (cursor) {
      curs_set(1);
      move(cursor->second, cursor->first);
    } else {
      curs_set(0);
    }
    refresh();
  }

 private:
  SCREEN* screen_ = nullptr;
  bool colours_ = false;
};

std::optional<KeyPress> Translate(int ch) {
  switch (ch) {
    case '\t': return KeyPress::Of(Key::Tab);
    case KEY_BTAB: return KeyPress::Of(Key::BackTab);
    case KEY_UP: return KeyPress::Of(Key::Up);
    case KEY_DOWN: return KeyPress::Of(Key::Down);
    case KEY_LEFT: return KeyPress::Of(Key::Left);
    case KEY_RIGHT: return KeyPress::Of(Key::Right);
    case KEY_HOME: return KeyPress::Of(Key::Home);
    case KEY_END: return KeyPress::Of(Key::End);
    case '\n':
    case '\r':
    case KEY_ENTER: return KeyPress::Of(Key::Enter);
    case 27: return KeyPress::Of(Key::Escape);
    case KEY_BACKSPACE:
    case 127:
    case 8: return KeyPress::Of(Key::Backspace);
    case KEY_DC: return KeyPress::Of(Key::Delete);
    case 3: return KeyPress::Of(Key::Interrupt);
    default: break;
  }
  if (ch >= 32 && ch < 127) return KeyPress::Char(static_cast<char>(ch));
  return std::nullopt;
}

// Hands every key and click waiting in the terminal to the session.
void ReadInput(terminal::TerminalSession& session) {
  for (int ch = getch(); ch != ERR; ch = getch()) {
    if (ch == KEY_RESIZE) {
      clear();  // the next paint redraws every cell at the new size
      continue;
    }
#if defined(NCURSES_MOUSE_VERSION)
    if (ch == KEY_MOUSE) {
      MEVENT event;
      if (getmouse(&event) == OK && (event.bstate & BUTTON1_PRESSED)) session.HandleTouch(event.x, event.y);
      continue;
    }
#endif
    if (auto key = Translate(ch)) session.HandleKey(*key);
    if (!session.running()) return;
  }
}

int RunLoop(Engine& engine, CommandTable& commands, const CursesScreen& screen) {
  terminal::TerminalSession session(engine, commands);
  terminal::FrameClock clock(kFramesPerSecond);
  screen.Paint(session.Draw(COLS, LINES, 0), session.cursor());
  while (session.running()) {
    const double delta = clock.WaitForNextTick();
    if (stopSignal) engine.Quit();
    ReadInput(session);
    if (!session.running()) break;
    engine.Frame(delta);
    screen.Paint(session.Draw(COLS, LINES, clock.measuredFps()), session.cursor());
  }
  return 0;
}

}  // namespace

int RunTerminal(Engine& engine, CommandTable& commands) {
  stopSignal = 0;
  auto oldTerm = std::signal(SIGTERM, OnStopSignal);
  auto oldHup = std::signal(SIGHUP, OnStopSignal);
  int status = 1;
  const char* failure = nullptr;
  std::string what;
  {
    CursesScreen screen;
    if (!screen.ok()) {
      failure = "cannot open the terminal (is TERM set?)";
    } else {
      try {
        status = RunLoop(engine, commands, screen);
      } catch (const std::exception& e) {
        failure = "stopped by an error: ";
        what = e.what();
      } catch (...) {
        failure = "stopped by an unknown error";
      }
    }
  }  // the terminal is restored here, before any message is printed
  std::signal(SIGTERM, oldTerm);
  std::signal(SIGHUP, oldHup);
  if (failure) {
    std::fprintf(stderr, "marrowfen: terminal front-end %s%s\n", failure, what.c_str());
    return 1;
  }
  return status;
}

}  // namespace mf

#else  // no curses

namespace mf {

int RunTerminal(Engine&, CommandTable&) {
  std::fputs(
      "marrowfen: this build has no terminal front-end (ncurses was not found when it was "
      "built); run with --headless, or install the ncurses development files and rebuild\n",
      stderr);
  return 1;
}

}  // namespace mf

#endif
