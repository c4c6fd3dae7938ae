#pragma once

#include "engine/base/FunctionRef.h"
#include "engine/scene/Component.h"
#include "engine/tween/Curve.h"

namespace Kivo4 {

/// Moves its object along x at the speed that a curve gives, stretched to ten times its length.
class AnimCurveSample : public Engine::Component {
public:
  /// By the trapezoid rule.
  static float Integrate(Engine::FunctionRef<float(float)> f, float x_low, float x_high, int N_steps);
  static float IntegrateCurve(const Engine::Curve& curve, float start, float end, int steps);
  /// Under the straight line from (a, y0) to (b, y1).
  static float IntegralOnStep(float a, float y0, float b, float y1) { return (y0 + y1) / 2 * (b - a); }

private:
  void OnStart() override;
  void OnUpdate() override;

  Engine::Curve curve;
  /// Only measured against.
  Engine::Ref<Engine::Transform> target;
  float animationTimePosition = 0;

  ENGINE_TYPE(AnimCurveSample);
};

} // namespace Kivo4
