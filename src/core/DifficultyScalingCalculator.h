#pragma once

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

/// Tables with one value for each difficulty level. A level beyond a table takes its last entry.
namespace Kivo4::DifficultyScalingCalculator {

/// From `defaultValue` to `cappedValue` in `steps` entries, and at least one. All but the first are rounded to
/// hundredths.
std::vector<float> CalculateDifficulty(float defaultValue, float cappedValue, int steps);
/// The same with every entry rounded up.
std::vector<int> CalculateDifficulty(int defaultValue, int cappedValue, int steps);

/// The entry of the first table at `level`, from 0 to `steps` - 1.
float EntryAt(float defaultValue, float cappedValue, int steps, int level);

/// The entry of that table for `level`, worked out alone, as a round reads it whenever something of it starts.
template <class T> T ValueAtLevel(T defaultValue, T cappedValue, int steps, int level) {
  const float entry = EntryAt(static_cast<float>(defaultValue), static_cast<float>(cappedValue), steps,
                              std::min(std::max(level, 0), std::max(steps, 1) - 1));
  if constexpr (std::is_integral_v<T>)
    return static_cast<T>(std::ceil(entry));
  else
    return entry;
}

} // namespace Kivo4::DifficultyScalingCalculator
