#pragma once

#include "engine/reflect/Enum.h"

namespace Engine {

/// `Default` is `OutQuad`. `Step` holds the start until the very end.
enum class Ease {
  // clang-format off
  Default, Linear,
  InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Step
  // clang-format on
};
ENGINE_ENUM(Ease, Default, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
            InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo,
            InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce,
            OutBounce, InOutBounce, Step);

/// How far a movement has come at `t`, which is clamped to 0..1. Exactly 0 at the start and exactly 1 at the end.
float Eased(Ease ease, float t);

} // namespace Engine
