/*
 * Registers the fields of a bean's power and of its effects with the engine's reflection. It holds
 * no logic: the two types are plain records, and a power refers to its effects through shared
 * pointers, so several powers can use the same effect.
 */
#include "minigames/records/BeanPower.h"

#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(MinigameModifierEffects, type) {
  type.Base<Asset>()
      .Field("Value", &MinigameModifierEffects::Value)
      .Field("Effect", &MinigameModifierEffects::Effect)
      .Field("ChanceOfEffect", &MinigameModifierEffects::ChanceOfEffect)
      .Field("OneTimeEffect", &MinigameModifierEffects::OneTimeEffect)
      .Field("GameModeSpecific", &MinigameModifierEffects::GameModeSpecific)
      .Field("MinigameModifierSpecific", &MinigameModifierEffects::MinigameModifierSpecific);
}

ENGINE_REGISTER(BeanPower, type) {
  type.Base<Asset>()
      .Field("Duration", &BeanPower::Duration)
      .Field("PowerPercentageChance", &BeanPower::PowerPercentageChance)
      .Field("BeanPowerEffectList", &BeanPower::BeanPowerEffectList);
}

} // namespace Kivo4
