/*
 * Draws repeatable pseudo-random numbers from a 64-bit state that moves on by one step per draw.
 * The free functions share one generator, so seeding it restarts the sequence for all their
 * callers.
 */
#include "engine/base/Random.h"

namespace Engine {

std::uint64_t RandomGenerator::Next() {
  // SplitMix64.
  std::uint64_t mixed = state += 0x9E3779B97F4A7C15;
  mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9;
  mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EB;
  return mixed ^ (mixed >> 31);
}

float RandomGenerator::Value() {
  // The top 24 bits fit a `float` exactly, so the result stays below 1.
  return static_cast<float>(Next() >> 40) / (1 << 24);
}

int RandomGenerator::Range(int min, int max) {
  if (max <= min)
    return min;
  // Widened first, as the span of two `int` values can overflow an `int`.
  const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float RandomGenerator::Range(float min, float max) {
  return min + (max - min) * Value();
}

namespace Random {
namespace {

RandomGenerator generator;

} // namespace

void Seed(std::uint64_t seed) {
  generator = RandomGenerator(seed);
}
float Value() {
  return generator.Value();
}
int Range(int min, int max) {
  return generator.Range(min, max);
}
float Range(float min, float max) {
  return generator.Range(min, max);
}

} // namespace Random

} // namespace Engine
