#pragma once

#include "minigames/records/MinigameData.h"
#include "minigames/records/MinigameModifier.h"

namespace Kivo4 {

ENGINE_DEFINE_ENUM(EModifierEffect, PointAdjustmentOneTime, PointAdjustment, PointPercentageAdjustment,
                   GeneralTimeAdjustment, GeneralTimePlusMinus, GeneralTimeSuperHard, TiltTimeAdjustment,
                   SwipeTimeAdjustment, TapTimeAdjustment, DragTimeAdjustment, OutlastTimeAdjustment,
                   DrawTimeAdjustment, ShakeTimeAdjustment, ModifierRemovalAdjustment, StartWithModifier,
                   ModifierActivationAdjustment, AddMingamesToPlaylist, AddSpecificMinigameToPlaylist,
                   StartAtDifficulty, BoosterLengthAdjustment, LifeAdjustment, LifeSavePercentage);

/// One effect of a bean's power.
class MinigameModifierEffects : public Engine::Asset {
public:
  /// Points, seconds, lives, a factor or a chance, as `Effect` has it.
  float Value = 0;
  EModifierEffect Effect = EModifierEffect::PointAdjustmentOneTime;
  /// From 0 to 1.
  float ChanceOfEffect = 1;
  /// It gets its chance only in a session's first round.
  bool OneTimeEffect = false;
  /// The kind of minigame to which the time effects of a kind apply, whatever their own names say.
  EMainMinigameComponent GameModeSpecific = EMainMinigameComponent::Tilt;
  std::shared_ptr<MinigameModifier> MinigameModifierSpecific;

private:
  ENGINE_TYPE(MinigameModifierEffects);
};

/// What a bean does for the player. Its catalogue item names it under "bean_power".
class BeanPower : public Engine::Asset {
public:
  int Duration = 0;
  float PowerPercentageChance = 0;
  /// Applied in this order before each round.
  std::vector<std::shared_ptr<MinigameModifierEffects>> BeanPowerEffectList;

private:
  ENGINE_TYPE(BeanPower);
};

} // namespace Kivo4
