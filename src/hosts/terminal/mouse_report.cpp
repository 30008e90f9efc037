#include "hosts/terminal/mouse_report.h"

#include <charconv>

namespace mf::terminal {

namespace {
// The decimal number at the front of `s`, taken off it with the separator after it.
std::optional<int> TakeNumber(std::string_view& s, char separator) {
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end == s.data() || end == s.data() + s.size() || *end != separator) return std::nullopt;
  s.remove_prefix(static_cast<std::size_t>(end - s.data()) + 1);
  return value;
}
}  // namespace

std::optional<MouseClick> LeftPressOf(std::string_view body) {
  if (body.size() < 6 || body.back() != 'M') return std::nullopt;
  std::string_view rest = body.substr(0, body.size() - 1);
  const auto button = TakeNumber(rest, ';');
  const auto col = button ? TakeNumber(rest, ';') : std::nullopt;
  if (!col) return std::nullopt;
  int row = 0;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), row);
  if (ec != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
  // The low two bits are the button (0 the left one); 4, 8 and 16 are Shift, Meta and
  // Control; 32 marks a drag and 64 the wheel.
  if ((*button & ~(4 | 8 | 16)) != 0 || *col < 1 || row < 1) return std::nullopt;
  return MouseClick{*col - 1, row - 1};
}

}  // namespace mf::terminal
