#pragma once

#include "engine/scene/Component.h"
#include "minigames/records/BeanPower.h"

#include <set>

namespace Kivo4 {

/// Applies the equipped bean's power before each round, except in challenges, and holds what the timer and the score
/// then owe to it. There is one, in the boot scene.
class BeanPowerEffectSystem : public Engine::Component {
public:
  static constexpr char REDFRENZYBUTTONID[] = "MG_RedButtonFrenzy";

  static Engine::Ref<BeanPowerEffectSystem> Instance();

  /// At a session's start: one-time effects can happen again.
  void Init() { usedEffects.clear(); }
  void OnPreMinigame();

  /// Rolls for a lost round. A success stays in `DidSaveLife` until the session has settled the loss.
  bool ShouldSaveLife();
  bool DidSaveLife() const { return didSaveLife; }
  void ResetDidSaveLife() { didSaveLife = false; }
  int GetPowerLifeAdjustment() const;

  /// For this round. Of two effects on one value, the later wins.
  int ContinuousScorePowerValue() const { return adjusters.continuousScore; }
  int SingularScorePowerValue() const { return adjusters.singularScore; }
  /// A factor on the session's score, which replaces the two above; 0 for none.
  float PercentageScorePowerValue() const { return adjusters.percentageScore; }
  /// Seconds.
  float TimePowerValue() const { return adjusters.time; }
  void ResetBeanPowerAdjusters() { adjusters = {}; }
  float LifeSaverChance() const { return lifeSaverChance; }

private:
  struct Adjusters {
    int continuousScore = 0;
    int singularScore = 0;
    float percentageScore = 0;
    float time = 0;
  };

  void OnCreate() override;
  void ActivateBeanPower(const BeanPower& power);
  void ActivateBeanPowerEffect(const MinigameModifierEffects& effect);
  void SetPowerTimeChange(EMainMinigameComponent kind, float seconds);

  Adjusters adjusters;
  /// Positions in the power's list.
  std::set<std::size_t> usedEffects;
  bool didSaveLife = false;
  float lifeSaverChance = 0;

  ENGINE_TYPE(BeanPowerEffectSystem);
};

} // namespace Kivo4
