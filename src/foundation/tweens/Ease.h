/*
 * Lists the easing curves and registers their names for reflection; a new curve has to be added to
 * both lists.
 */
#pragma once

#include "engine/reflect/Enum.h"

namespace Nimbrel::Tweening {

enum class Ease {
  // clang-format off
  Unset, Linear,
  InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack,
  // Counting from `Unset` at 0, `InOutBounce` is 31, and 32 to 35 stay unused. A name inserted
  // above shifts those after it up to here, while `Snap` keeps 36.
  InBounce, OutBounce, InOutBounce,
  Snap = 36, AnimationCurve, Custom
  // clang-format on
};
ENGINE_ENUM(Ease, Unset, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
            InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc,
            InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce,
            InOutBounce, Snap, AnimationCurve, Custom);

} // namespace Nimbrel::Tweening
