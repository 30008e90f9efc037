#pragma once

#include <string>

namespace mf::serialization {

// The shortest decimal text that reads back as the same value: "0.1", "1", "37.5", "2.5e-07";
// "inf", "-inf" and "nan" for the values that are not finite. Every figure the game prints or
// saves goes through these, so one value always reads the same everywhere.
std::string ShortestText(float value);
std::string ShortestText(double value);

// The double that a float's shortest text reads as (0.1f gives 0.1, not 0.10000000149011612),
// for writing a float into a JSON document.
double ShortestDouble(float value);

}  // namespace mf::serialization
