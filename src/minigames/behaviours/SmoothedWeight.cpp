/*
 * Eases a value towards a target weight and passes it to a subclass through Write. Enabling jumps
 * straight to the weight; after that each update limits the target and moves the value and its
 * velocity one step.
 */
#include "minigames/behaviours/SmoothedWeight.h"

#include "engine/animation/Animator.h"
#include "engine/reflect/Register.h"
#include "engine/render/Material.h"

using namespace Engine;

namespace Kivo4 {

namespace {
constexpr float SmoothingSeconds = 0.1f;
}

ENGINE_REGISTER(SmoothedWeight, type) {
  type.Base<Component>()
      .Field("weight", &SmoothedWeight::weight)
      .Method("SetWeight", &SmoothedWeight::SetWeight)
      .Method("IncreaseWeight", &SmoothedWeight::IncreaseWeight)
      .Method("DecreaseWeight", &SmoothedWeight::DecreaseWeight);
}

ENGINE_REGISTER(MaterialMatchCounter, type) {
  type.Base<SmoothedWeight>()
      .Field("material", &MaterialMatchCounter::material)
      .Field("variable", &MaterialMatchCounter::variable);
}

ENGINE_REGISTER(SetAnimationLayerWeight, type) {
  type.Base<SmoothedWeight>()
      .Field("animator", &SetAnimationLayerWeight::animator)
      .Field("layer", &SetAnimationLayerWeight::layer);
}

void SmoothedWeight::OnEnable() {
  current = weight;
  velocity = 0;
  Write(current);
}

void SmoothedWeight::OnUpdate() {
  // Stored back, so that increases beyond a limit do not pile up: for a layer at 1, an increase of
  // 0.5 and a decrease of 0.5 in a later frame end at 0.5.
  weight = Limit(weight);

  // One exact step of a critically damped spring.
  constexpr float Stiffness = 2 / SmoothingSeconds;
  // The exponential keeps the glide the same at any frame rate. At rest with a gap of 1 and a
  // delta of 0.05, drift is 1, decay about 0.37, and the next gap about 0.74.
  const float gap = current - weight, decay = std::exp(-Stiffness * Time::Delta());
  const float drift = (velocity + Stiffness * gap) * Time::Delta();
  const float nextGap = (gap + drift) * decay;
  // A change of sign means that the value would cross the weight, as leftover velocity can make it
  // do. It then lands on the weight and stops.
  const bool overshoots = gap * nextGap < 0;
  velocity = overshoots ? 0 : (velocity - Stiffness * drift) * decay;
  current = Limit(overshoots ? weight : weight + nextGap);
  Write(current);
}

void MaterialMatchCounter::Write(float value) {
  Ref<Material>(material)->SetFloat(variable, value);
}

void SetAnimationLayerWeight::Write(float value) {
  animator->SetLayerWeight(layer, value);
}

} // namespace Kivo4
