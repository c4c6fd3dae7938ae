/*
 * Turns linear progress into eased progress. Eased first settles both ends, Linear, Step and
 * Default, so that the table is asked only for members from InSine to InOutBounce, and then
 * derives a family's three variants from its one stored function.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

float InBounce(float t) {
  // Falls from 2.75 to 0 as t rises, so the tallest arc comes last.
  const float fall = (1 - t) * 2.75F;
  const auto arc = [fall](float middle, float height) { return height - (fall - middle) * (fall - middle); };
  if (fall < 1)
    return arc(0, 1);
  if (fall < 2)
    return arc(1.5F, 1 / 4.F);
  if (fall < 2.5F)
    return arc(2.25F, 1 / 16.F);
  return arc(2.625F, 1 / 64.F);
}

/// The "In" member of each family, in the order of `Ease`. The other two are its mirror images.
constexpr std::array<float (*)(float), 10> Families = {
    [](float t) { return 1 - std::cos(t * Pi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return (std::exp2(10 * t) - 1) / 1023; },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * Pi / 0.3F); },
    [](float t) { return t * t * (2.70158F * t - 1.70158F); },
    InBounce,
};

} // namespace

float Eased(Ease ease, float t) {
  if (t <= 0)
    return 0;
  if (t >= 1)
    return 1;
  if (ease == Ease::Linear)
    return t;
  if (ease == Ease::Step)
    return 0;
  if (ease == Ease::Default)
    ease = Ease::OutQuad;

  // OutQuad gives 4: family 1, the squares, and remainder 1, the mirrored variant. Reordering Ease
  // would break this.
  const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
  const auto in = Families.at(index / 3);
  if (index % 3 == 0)
    return in(t);
  if (index % 3 == 1)
    return 1 - in(1 - t);
  // Two half-size copies meet at 0.5; InOutQuad at 0.75 gives 1 - 0.25 / 2 = 0.875.
  return t < 0.5F ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

} // namespace Engine
