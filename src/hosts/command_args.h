#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Argument checks shared by the console commands, so every command words its errors alike.
namespace mf::command_args {

// True when `args` has between `min` and `max` words; otherwise false with `error` set to
// "missing argument; usage: <usage>" or "too many arguments; usage: <usage>".
bool Count(const std::vector<std::string>& args, std::size_t min, std::size_t max,
           std::string_view usage, std::string& error);

// The whole word as a decimal integer in [min, max]; nullopt, with `error` naming `what`
// and the range, otherwise ("abc", "1.5", "12x", out of range).
std::optional<long long> Integer(std::string_view word, long long min, long long max,
                                 std::string_view what, std::string& error);

// The whole word as a finite decimal number in [min, max] ("0.5", "-2", "1e3"); nullopt,
// with `error` set, otherwise (including "nan" and "inf").
std::optional<double> Number(std::string_view word, double min, double max, std::string_view what,
                             std::string& error);

}  // namespace mf::command_args
