/*
 * Turns the words of a console command into checked values, or into an error that names the
 * argument and its allowed range. Integer and Number follow the same steps: skip a leading plus,
 * parse, insist that the whole word was used, then test the range. Text that is no number is
 * therefore reported as such before any range is considered.
 */
#include "hosts/command_args.h"

#include <fast_float/fast_float.h>

#include <charconv>
#include <cctype>
#include <cmath>
#include <system_error>

#include "platform/serialization/shortest_float.h"

namespace mf::command_args {
namespace {

std::string Shortest(double d) { return serialization::ShortestText(d); }

std::string Quoted(std::string_view word) {
  return "\"" + std::string(word) + "\"";
}

// Where from_chars should start: past one leading '+', which it does not take but a player
// may well type ("+-1" stays malformed).
const char* NumberStart(std::string_view word) {
  // A lone "+" is kept and then fails to parse, while "+5" is read from the "5".
  if (word.size() > 1 && word[0] == '+' && word[1] != '-') return word.data() + 1;
  return word.data();
}

}  // namespace

bool Count(const std::vector<std::string>& args, std::size_t min, std::size_t max,
           std::string_view usage, std::string& error) {
  if (args.size() < min) {
    error = "missing argument; usage: " + std::string(usage);
    return false;
  }
  if (args.size() > max) {
    error = "too many arguments; usage: " + std::string(usage);
    return false;
  }
  return true;
}

std::optional<long long> Integer(std::string_view word, long long min, long long max,
                                 std::string_view what, std::string& error) {
  long long value = 0;
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(NumberStart(word), end, value);
  const std::string range = " (" + std::to_string(min) + " to " + std::to_string(max) + ")";
  // The parser stops at the first character it can't use, so "12x" and "1.5" leave ptr short of
  // end. Digits too many for a long long are still consumed to the end, so they pass this test and
  // get the range error below.
  if (word.empty() || ec == std::errc::invalid_argument || ptr != end) {
    error = Quoted(word) + " is not a whole number for " + std::string(what) + range;
    return std::nullopt;
  }
  if (ec == std::errc::result_out_of_range || value < min || value > max) {
    error = std::string(what) + " " + std::string(word) + " is out of range" + range;
    return std::nullopt;
  }
  return value;
}

std::optional<double> Number(std::string_view word, double min, double max, std::string_view what,
                             std::string& error) {
  double value = 0;
  const char* end = word.data() + word.size();
  // fast_float, not std::from_chars: every C++ library the game builds with has it.
  const char* start = NumberStart(word);
  // `ec` is not const because the check below may replace it.
  auto [ptr, ec] = fast_float::from_chars(start, end, value);
  // It reads a number too large as infinity; "inf" itself is no number for a command.
  if (ec == std::errc{} && std::isinf(value) && ptr > start &&
      std::isdigit(static_cast<unsigned char>(ptr[-1]))) {
    // "1e999" ends in a digit and becomes a range error; "inf" ends in a letter and is refused as
    // no number.
    ec = std::errc::result_out_of_range;
  }
  const std::string range = " (" + Shortest(min) + " to " + Shortest(max) + ")";
  // The isfinite test is what stops "nan": comparisons with NaN are false, so it would slip
  // through the range check below.
  if (word.empty() || ec == std::errc::invalid_argument || ptr != end ||
      (ec == std::errc{} && !std::isfinite(value))) {
    error = Quoted(word) + " is not a number for " + std::string(what) + range;
    return std::nullopt;
  }
  if (ec == std::errc::result_out_of_range || value < min || value > max) {
    error = std::string(what) + " " + std::string(word) + " is out of range" + range;
    return std::nullopt;
  }
  return value;
}

}  // namespace mf::command_args
