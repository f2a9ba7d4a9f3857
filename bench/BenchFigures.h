#pragma once
// How the benchmark programs summarise and judge their figures.

#include <algorithm>
#include <vector>

// The middle value (the upper one of an even count); values must not be empty.
inline double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// A figure against its goal: printed, never asserted.
inline const char* Verdict(bool met) { return met ? "PASS" : "MISS"; }
