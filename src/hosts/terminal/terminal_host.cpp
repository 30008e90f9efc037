#include "hosts/terminal/terminal_host.h"

#include <cstdio>

#include "hosts/command_table.h"
#include "platform/engine/engine.h"

#if defined(MARROWFEN_HAVE_CURSES)

#include <curses.h>

#include <poll.h>
#include <term.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "hosts/terminal/frame_clock.h"
#include "hosts/terminal/mouse_report.h"
#include "hosts/terminal/terminal_session.h"

namespace mf {

namespace {

using terminal::CellStyle;
using terminal::CharGrid;
using terminal::Key;
using terminal::KeyPress;
using terminal::kMouseOff;
using terminal::kMouseOn;
using terminal::kMouseReportStart;

constexpr double kFramesPerSecond = 30;
// Key codes of our own, past every code curses defines: the start of a mouse report, and
// the numeric keypad's keys that terminfo has no name for (application keypad mode).
constexpr int kMouseReport = KEY_MAX + 1;
constexpr int kPad2 = KEY_MAX + 2, kPad4 = KEY_MAX + 3, kPad6 = KEY_MAX + 4, kPad8 = KEY_MAX + 5;
// Long enough to tell a lone Escape from an arrow key's sequence, short enough not to lag.
constexpr int kEscapeDelayMs = 25;

volatile std::sig_atomic_t stopSignal = 0;
extern "C" void OnStopSignal(int) { stopSignal = 1; }

// Exit status when the terminal cannot show the game, as for a bad command line.
constexpr int kUnusableTerminal = 2;
constexpr const char* kUseHeadless = "; play in another terminal, or run marrowfen --headless";

// Why the terminal named by TERM cannot show the game, or nothing when it can: the game
// needs cursor addressing, which a dumb terminal (an editor's shell buffer, a pipe logger)
// does not have.
std::optional<std::string> UnusableTerminal() {
  const char* term = std::getenv("TERM");
  if (!term || !*term) return std::string("TERM is not set, so the terminal's abilities are unknown");
  if (std::string_view(term) == "dumb") return std::string("TERM=dumb cannot move the cursor");
  int status = 0;
  if (setupterm(term, STDOUT_FILENO, &status) != OK) {
    return "the terminal type \"" + std::string(term) + "\" is unknown here";
  }
  const char* cup = tigetstr("cup");
  const bool addressing = cup && cup != reinterpret_cast<const char*>(-1);
  del_curterm(cur_term);
  if (!addressing) return "the terminal type \"" + std::string(term) + "\" cannot move the cursor";
  return std::nullopt;
}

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
    // NO_COLOR (no-color.org): any non-empty value asks for no colour at all.
    const char* noColour = std::getenv("NO_COLOR");
    if (has_colors() && !(noColour && *noColour)) {
      start_color();
      use_default_colors();  // -1 below: the terminal's own background
      init_pair(1, COLOR_GREEN, -1);
      init_pair(2, COLOR_RED, -1);
      init_pair(3, COLOR_YELLOW, -1);
      init_pair(4, COLOR_BLUE, -1);
      init_pair(5, COLOR_MAGENTA, -1);
      init_pair(6, COLOR_CYAN, -1);
      init_pair(7, COLOR_WHITE, -1);
      init_pair(8, COLOR_BLACK, COLOR_YELLOW);
      colours_ = true;
    }
#endif
#if defined(NCURSES_VERSION)
    // The mouse is asked for and read here, not through curses: curses picks the mouse mode
    // from the terminal's description, which for screen and tmux is the old encoding.
    define_key(kMouseReportStart.data(), 0);
    define_key(kMouseReportStart.data(), kMouseReport);
    define_key("\033Or", kPad2);
    define_key("\033Ot", kPad4);
    define_key("\033Ov", kPad6);
    define_key("\033Ox", kPad8);
#endif
    Write(kMouseOn);
  }
  ~CursesScreen() {
    if (!screen_) return;
    Write(kMouseOff);
    // Without an alternate screen to leave, the game's last picture would stay behind.
    const char* alternate = tigetstr("smcup");
    if (!alternate || alternate == reinterpret_cast<const char*>(-1) || !*alternate) {
      clear();
      refresh();
    }
    endwin();
    delscreen(screen_);
  }
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;

  bool ok() const { return screen_ != nullptr; }

  // Bytes straight to the terminal, after what curses has sent so far.
  static void Write(std::string_view bytes) {
    std::fflush(stdout);
    (void)!::write(STDOUT_FILENO, bytes.data(), bytes.size());
  }

  // Without colour every style still reads: bold for what stands out, dim for what does
  // not, reverse for focus, the status line and ads, underline for a health bar running out.
  chtype Attribute(CellStyle style) const {
    auto colour = [this](short pair, chtype mono) { return colours_ ? COLOR_PAIR(pair) | A_BOLD : mono; };
    switch (style) {
      case CellStyle::Dim: return A_DIM;
      case CellStyle::Accent: return colour(1, A_BOLD);
      case CellStyle::Focus: return A_REVERSE | A_BOLD;
      case CellStyle::Status: return A_REVERSE;
      case CellStyle::Ad: return colours_ ? COLOR_PAIR(8) : A_REVERSE;
      case CellStyle::Player: return A_BOLD | A_REVERSE;
      case CellStyle::Dead: return A_DIM;
      case CellStyle::Low: return colour(2, A_BOLD | A_UNDERLINE);
      case CellStyle::Ground: return colours_ ? COLOR_PAIR(1) : A_DIM;
      case CellStyle::Stone: return A_DIM;
      case CellStyle::Water: return colours_ ? COLOR_PAIR(4) : A_DIM;
      case CellStyle::Red: return colour(2, A_BOLD);
      case CellStyle::Yellow: return colour(3, A_BOLD);
      case CellStyle::Blue: return colour(4, A_BOLD);
      case CellStyle::Magenta: return colour(5, A_BOLD);
      case CellStyle::Cyan: return colour(6, A_BOLD);
      case CellStyle::White: return colour(7, A_BOLD);
      case CellStyle::Normal: break;
    }
    return A_NORMAL;
  }

  // Writes only the cells that changed since the last paint (all of them after a resize,
  // which clears the screen): an idle screen costs next to nothing.
  void Paint(const CharGrid& grid, std::optional<std::pair<int, int>> cursor) {
    grid.ForEachChange(painted_, [&](int col, int row) {
      const auto ch = static_cast<unsigned char>(grid.At(col, row));
      // The bottom-right cell cannot be written without scrolling; ncurses reports it.
      mvaddch(row, col, static_cast<chtype>(ch) | Attribute(grid.StyleAt(col, row)));
    });
    painted_ = grid;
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
  CharGrid painted_;  // what the screen shows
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
    case KEY_PPAGE: return KeyPress::Of(Key::PageUp);
    case KEY_NPAGE: return KeyPress::Of(Key::PageDown);
    case 3: return KeyPress::Of(Key::Interrupt);
    case KEY_C1: return KeyPress::Of(Key::Pad1);
    case kPad2: return KeyPress::Of(Key::Pad2);
    case KEY_C3: return KeyPress::Of(Key::Pad3);
    case kPad4: return KeyPress::Of(Key::Pad4);
    case KEY_B2: return KeyPress::Of(Key::Pad5);
    case kPad6: return KeyPress::Of(Key::Pad6);
    case KEY_A1: return KeyPress::Of(Key::Pad7);
    case kPad8: return KeyPress::Of(Key::Pad8);
    case KEY_A3: return KeyPress::Of(Key::Pad9);
    default: break;
  }
  if (ch >= 32 && ch < 127) return KeyPress::Char(static_cast<char>(ch));
  return std::nullopt;
}

// The rest of a mouse report after its start, read as it arrives (a report comes in one
// piece, but is given a moment); nothing for a report that never ends.
std::optional<terminal::MouseClick> ReadMouseReport() {
  constexpr std::size_t kLongest = 24;  // "BUTTON;COLUMN;ROW" and the final letter
  std::string body;
  timeout(kEscapeDelayMs);
  for (int ch = getch(); ch != ERR && body.size() < kLongest; ch = getch()) {
    body += static_cast<char>(ch);
    if (ch == 'M' || ch == 'm') break;
  }
  nodelay(stdscr, TRUE);
  return terminal::LeftPressOf(body);
}

// True when the terminal has gone away: its line hung up or reading it fails. Curses reads
// such a terminal as "no key yet", so it is asked directly.
bool TerminalGone() {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  if (poll(&in, 1, 0) < 0) return false;  // interrupted by a signal: ask again next frame
  return (in.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// Hands every key and click waiting in the terminal to the session. Returns whether the
// terminal was resized.
bool ReadInput(terminal::TerminalSession& session) {
  bool resized = false;
  const double now = terminal::TerminalSession::Now();
  for (int ch = getch(); ch != ERR; ch = getch()) {
    if (ch == KEY_RESIZE) {
      clear();  // the next paint redraws every cell at the new size
      resized = true;
      continue;
    }
    if (ch == kMouseReport) {
      if (const auto click = ReadMouseReport()) session.HandleTouch(click->col, click->row);
      continue;
    }
    if (auto key = Translate(ch)) session.HandleKey(*key, now);
    if (!session.running()) break;
  }
  return resized;
}

int RunLoop(Engine& engine, CommandTable& commands, CursesScreen& screen) {
  terminal::TerminalSession session(engine, commands);
  terminal::FrameClock clock(kFramesPerSecond);
  screen.Paint(session.Draw(COLS, LINES, 0), session.cursor());
  while (session.running()) {
    const double delta = clock.WaitForNextTick();
    // The terminal was closed or hung up: save (the quit handlers) and stop, as there is
    // no one left to play.
    if (stopSignal || TerminalGone()) engine.Quit();
    if (ReadInput(session) && session.running()) {
      // A resize shows at once at the new size, before the frame runs.
      screen.Paint(session.Draw(COLS, LINES, clock.measuredFps()), session.cursor());
    }
    if (!session.running()) break;
    session.RunFrame(delta, COLS, LINES);
    screen.Paint(session.Draw(COLS, LINES, clock.measuredFps()), session.cursor());
  }
  return 0;
}

}  // namespace

int RunTerminal(Engine& engine, CommandTable& commands) {
  stopSignal = 0;
  auto oldTerm = std::signal(SIGTERM, OnStopSignal);
  auto oldHup = std::signal(SIGHUP, OnStopSignal);
  if (const auto why = UnusableTerminal()) {
    std::signal(SIGTERM, oldTerm);
    std::signal(SIGHUP, oldHup);
    std::fprintf(stderr, "marrowfen: this terminal cannot show the game: %s%s\n", why->c_str(), kUseHeadless);
    return kUnusableTerminal;
  }
  int status = 1;
  const char* failure = nullptr;
  std::string what;
  {
    CursesScreen screen;
    if (!screen.ok()) {
      failure = "cannot open the terminal";
      status = kUnusableTerminal;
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
    return status;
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
