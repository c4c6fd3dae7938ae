#pragma once

#include <algorithm>
#include <vector>

/// Tables with one value for each difficulty level. A level beyond a table takes its last entry.
namespace Kivo4::DifficultyScalingCalculator {

/// From `defaultValue` to `cappedValue` in `steps` entries, and at least one. All but the first are rounded to
/// hundredths.
std::vector<float> CalculateDifficulty(float defaultValue, float cappedValue, int steps);
/// The same with every entry rounded up.
std::vector<int> CalculateDifficulty(int defaultValue, int cappedValue, int steps);

/// The entry of that table for `level`.
template <class T> T ValueAtLevel(T defaultValue, T cappedValue, int steps, int level) {
  const std::vector<T> table = CalculateDifficulty(defaultValue, cappedValue, steps);
  return table[std::min(static_cast<std::size_t>(std::max(level, 0)), table.size() - 1)];
}

} // namespace Kivo4::DifficultyScalingCalculator
