#pragma once

#include "engine/base/Errors.h"

#include <cstdint>

namespace Engine {

/// A small generator whose first draw is well mixed even for neighbouring seeds. Not for secrets.
class RandomGenerator {
public:
  explicit RandomGenerator(std::uint64_t seed = 0) : state(seed) {}

  std::uint64_t Next();
  /// In [0, 1).
  float Value();
  /// From `min` up to but not including `max`; `min` when the range is empty.
  int Range(int min, int max);
  float Range(float min, float max);

private:
  std::uint64_t state;
};

/// The game's own generator, seeded by the application. Effects that only decorate keep a generator of their own, so
/// that they do not change how a seeded run plays.
namespace Random {

void Seed(std::uint64_t seed);
float Value();
int Range(int min, int max);
float Range(float min, float max);

/// Throws for an empty list.
template <class List> decltype(auto) Pick(List&& list) {
  return At(list, Range(0, static_cast<int>(std::size(list))));
}

} // namespace Random

} // namespace Engine
