#pragma once

#include "engine/scene/Component.h"
#include "minigames/records/MinigameModifier.h"

#include <set>

namespace Kivo4 {

/// Decides before each round whether a modifier starts or goes on. The one that starts is always `FasterFasterer`,
/// which raises the session's difficulty for good. There is one, in the boot scene.
class MinigameModifierSystem : public Engine::Component {
public:
  using Modifier = std::shared_ptr<MinigameModifier>;

  static Engine::Ref<MinigameModifierSystem> Instance();
  /// Empty without a modifier or without the system.
  static std::string CurrentModifierName();

  /// At a session's start: takes a fresh copy of the rotation.
  void Init();
  void OnPreMinigame();
  void OnMinigamePlayStateEntered() { minigameRunning = true; }
  void OnPostMinigame() { minigameRunning = false; }
  /// At a session's end.
  void ResetAll();
  void TogglePause(bool isPaused);
  /// Does nothing to the current modifier if the rotation has none of that kind.
  void ForceStartWithModifier(EMinigameModifier effect);

  /// The last to start, even after its rounds are over.
  const Modifier& CurrentActiveModifier() const { return currentActiveModifier; }
  /// One starts with the coming round.
  bool ModifierActivated() const { return modifierActivated; }
  /// The coming round goes on with the current one.
  bool IsReactivatingModifier() const { return isReactivatingModifier; }
  bool HasOccurred(EMinigameModifier kind) const { return occurred.contains(kind); }

  /// 0 for a kind that is not in the rotation.
  float GetActivationPercentage(EMinigameModifier modifierEnum, bool isMaxDif) const;
  bool ModifierIsInRotation(EMinigameModifier modifierMode) const { return FindInRotation(modifierMode) != nullptr; }
  int CalculateWinsInARow() const;
  int CalculateCoinsGained() const { return 0; }
  void ReactivateCurrentModifier() {}
  void ResetModifierValues() {}

  bool minigameRunning = false;
  /// This session's; a bean's power may remove entries.
  std::vector<Modifier> ModifiersInRotation;
  /// Written by bean powers. Activation does not consult them.
  float BeanPowerUpsideDownBonusChance = 0;
  float BeanPowerVomitBonusChance = 0;

private:
  void OnCreate() override;
  Modifier FindInRotation(EMinigameModifier kind) const;
  void ActivateNewModifier();

  int fasterFasterDifficultyIncrease = 1;
  Engine::Ref<Engine::GameObject> modifierOverlay;
  Engine::Ref<Engine::GameObject> vomitOverlay;

  std::shared_ptr<MinigamePlaylistModifiers> modifierPlaylist;
  Modifier currentActiveModifier;
  int roundsSinceLastModifier = 0;
  int roundsModifierBeenActive = 0;
  bool modifierActivated = false;
  bool isReactivatingModifier = false;
  std::set<EMinigameModifier> occurred;

  ENGINE_TYPE(MinigameModifierSystem);
};

} // namespace Kivo4
