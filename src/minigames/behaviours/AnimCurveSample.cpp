/*
 * Stretches a speed curve in time, logs a few measurements of it, and then moves the object by it.
 * OnStart replaces the curve with the stretched one, which OnUpdate then samples at a running
 * time. The integration helpers are static and hold no state.
 */
#include "minigames/behaviours/AnimCurveSample.h"

#include "engine/base/Log.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Transform.h"

using namespace Engine;

namespace Kivo4 {

namespace {
constexpr float Stretch = 10;
}

ENGINE_REGISTER(AnimCurveSample, type) {
  type.Base<Component>()
      .Field("curve", &AnimCurveSample::curve)
      .Field("target", &AnimCurveSample::target)
      .Field("animationTimePosition", &AnimCurveSample::animationTimePosition);
}

void AnimCurveSample::OnStart() {
  Log::Info("distance is {}", glm::distance(GetTransform().Position(), target->Position()));
  std::vector<Keyframe> keys = curve.Keys();
  // Ten times the time at the same values makes the slopes a tenth, which keeps the shape: a key
  // at 0.5 with a tangent of 2 goes to 5 with a tangent of 0.2.
  for (Keyframe& key : keys)
    key = {key.time * Stretch, key.value, key.inTangent / Stretch, key.outTangent / Stretch};
  curve = Curve(keys);

  float sum = 0;
  // Written as i + 1 because the size is unsigned: with no keys, size() - 1 would wrap round to a
  // huge number.
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    const float mean = (keys[i].value + keys[i + 1].value) / 2;
    Log::Info("Segment Average between {} & {} is {}", i, i + 1, mean);
    sum += mean;
  }
  // Segments count alike, however long they are. Fewer than two keys give 0.
  Log::Info("Average of {} is {}", sum, keys.size() > 1 ? sum / static_cast<float>(keys.size() - 1) : 0);
  // Covers 0 to 1 of the stretched curve, which is 0 to 0.1 of the curve as it was set.
  Log::Info("integratedValue is {}", IntegrateCurve(curve, 0, 1, 50));
}

void AnimCurveSample::OnUpdate() {
  animationTimePosition += Time::Delta();
  GetTransform().SetPosition(GetTransform().Position() +
                             Vec3(curve.Evaluate(animationTimePosition) * Time::Delta(), 0, 0));
}

float AnimCurveSample::Integrate(FunctionRef<float(float)> f, float x_low, float x_high, int N_steps) {
  const float step = (x_high - x_low) / static_cast<float>(N_steps);
  // The ends count half because each borders one strip, while an inner point borders two. For f(x)
  // = x from 0 to 2 in 2 steps, the sum is 1 + 1 and the result 2. N_steps must be at least 1.
  float sum = (f(x_low) + f(x_high)) / 2;
  for (int i = 1; i < N_steps; ++i)
    sum += f(x_low + static_cast<float>(i) * step);
  return step * sum;
}

float AnimCurveSample::IntegrateCurve(const Curve& curve, float start, float end, int steps) {
  return Integrate([&curve](float time) { return curve.Evaluate(time); }, start, end, steps);
}

} // namespace Kivo4
