/*
 * Spreads values evenly from a start to a cap, one for each level; the table builders and the
 * single lookup share EntryAt, so their numbers agree.
 */
#include "core/DifficultyScalingCalculator.h"

#include "engine/base/Numbers.h"

namespace Kivo4::DifficultyScalingCalculator {

// Level 0 returns before the division, so a table of one step, whose sole level is 0, does not
// divide by zero. From 10 to 20 in 5 steps the step is 2.5, and level 3 gives 17.5.
float EntryAt(float defaultValue, float cappedValue, int steps, int level) {
  if (level <= 0)
    return defaultValue;
  const float step = (cappedValue - defaultValue) / static_cast<float>(steps - 1);
  const float value = defaultValue + step * static_cast<float>(level);
  return static_cast<float>(Engine::RoundHalfToEven(value, 2));
}

std::vector<float> CalculateDifficulty(float defaultValue, float cappedValue, int steps) {
  std::vector<float> table{defaultValue};
  for (int level = 1; level < steps; ++level)
    table.push_back(EntryAt(defaultValue, cappedValue, steps, level));
  return table;
}

std::vector<int> CalculateDifficulty(int defaultValue, int cappedValue, int steps) {
  std::vector<int> table;
  // Later entries are rounded to hundredths before the ceiling, so float noise such as 3.000001
  // stays 3, while 1.33 becomes 2.
  for (const float value :
       CalculateDifficulty(static_cast<float>(defaultValue), static_cast<float>(cappedValue), steps))
    table.push_back(static_cast<int>(std::ceil(value)));
  return table;
}

} // namespace Kivo4::DifficultyScalingCalculator
