#pragma once

#include <optional>
#include <string_view>

namespace mf::terminal {

// The mouse as the front-end asks the terminal for it: click tracking (mode 1000: a report
// when a button goes down or up, none while the pointer merely moves) in the extended SGR
// encoding (mode 1006: decimal cells, so columns past 223 are reported too).
inline constexpr std::string_view kMouseOn = "\033[?1000h\033[?1006h";
inline constexpr std::string_view kMouseOff = "\033[?1006l\033[?1000l";
// What each report starts with.
inline constexpr std::string_view kMouseReportStart = "\033[<";

// A report's body after kMouseReportStart: "BUTTON;COLUMN;ROW" and 'M' for a press or 'm'
// for a release, cells counted from 1. The cell (from 0) of a press of the left button,
// else nothing (other buttons, the wheel, releases, drags, a malformed report).
struct MouseClick {
  int col = 0, row = 0;
};
std::optional<MouseClick> LeftPressOf(std::string_view body);

}  // namespace mf::terminal
