/*
 * Schedules a session's modifier by comparing the rounds played with the playlist's interval and
 * duration. `OnPreMinigame` has to run before each round: it sets the two flags that describe the
 * coming round, and on activation raises the difficulty held by `MinigameService`. `ResetAll`
 * clears the counters between sessions, while `Init` replaces the playlist and the rotation.
 */
#include "minigames/round/MinigameModifierSystem.h"

#include "engine/base/Log.h"
#include "engine/reflect/Register.h"
#include "framework/services/Service.h"
#include "minigames/session/MinigameService.h"

using namespace Engine;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {
namespace {

AppStatic<Ref<MinigameModifierSystem>> instance;

} // namespace

ENGINE_REGISTER(MinigameModifierSystem, type) {
  type.Base<Component>()
      .Field("fasterFasterDifficultyIncrease", &MinigameModifierSystem::fasterFasterDifficultyIncrease)
      .Field("ModifierOverlayRectTransform", &MinigameModifierSystem::modifierOverlay)
      .Field("vomitOverlay", &MinigameModifierSystem::vomitOverlay);
}

Ref<MinigameModifierSystem> MinigameModifierSystem::Instance() {
  return *instance;
}

std::string MinigameModifierSystem::CurrentModifierName() {
  return Instance() && Instance()->currentActiveModifier ? Instance()->currentActiveModifier->ModifierName : "";
}

void MinigameModifierSystem::OnCreate() {
  // A second copy removes itself and leaves the first one registered.
  if (*instance)
    DestroyComponent();
  else
    *instance = this;
}

void MinigameModifierSystem::Init() {
  modifierPlaylist = Service::Get<MinigameService>()->GetModifierPlaylistType();
  // The list is copied but its entries are shared with the playlist: removing one affects this
  // session only, while changing one would change the playlist's too.
  ModifiersInRotation = modifierPlaylist->ModifiersInRotation;
}

void MinigameModifierSystem::OnPreMinigame() {
  // A session that the simulator started, and has since handed back, never came through `Init`.
  if (!modifierPlaylist)
    Init();
  modifierActivated = isReactivatingModifier = false;

  const float interval = modifierPlaylist->ModifierApplicationDuration;
  // With an interval of 3, three rounds played give a remainder of 0 and a counter of 3, so a
  // modifier starts; after four the counter is 0. Before the first round the counter is left as it
  // was, which is why `ResetAll` must clear it.
  if (const int played = Service::Get<MinigameService>()->SessionMinigamesPlayed(); played > 0)
    roundsSinceLastModifier = std::fmod(static_cast<float>(played), interval) == 0 ? static_cast<int>(interval) : 0;

  if (interval <= static_cast<float>(roundsSinceLastModifier)) {
    ActivateNewModifier();
  } else if (currentActiveModifier &&
             modifierPlaylist->ModifierDuration > static_cast<float>(roundsModifierBeenActive)) {
    isReactivatingModifier = true;
    ++roundsModifierBeenActive;
    Log::Info("MinigameModifierSystem: Reactivating current modifier: {}", CurrentModifierName());
  }
}

void MinigameModifierSystem::ActivateNewModifier() {
  // The starting round counts as the first, so a duration of 3 covers it and two more.
  roundsModifierBeenActive = 1;
  ReseedFromClock();
  modifierActivated = true;
  ForceStartWithModifier(EMinigameModifier::FasterFasterer);
  Log::Info("MinigameModifierSystem: Activating fasterer");
  // Increases add up: with a step of 1, the second activation leaves the session two levels above
  // its start.
  Service::Get<MinigameService>()->IncreaseDifficultyModifier(static_cast<float>(fasterFasterDifficultyIncrease));
  Log::Info("MinigameModifierSystem: Activating New Modifier: {}", CurrentModifierName());
}

void MinigameModifierSystem::ForceStartWithModifier(EMinigameModifier effect) {
  // If the rotation holds several entries of the kind, the last one is taken, whereas
  // `FindInRotation` returns the first.
  for (const Modifier& modifier : ModifiersInRotation)
    if (modifier->Modifier == effect)
      currentActiveModifier = modifier;
  if (effect == EMinigameModifier::FasterFasterer || effect == EMinigameModifier::QuogsVomit)
    occurred.insert(effect);
}

void MinigameModifierSystem::ResetAll() {
  roundsSinceLastModifier = roundsModifierBeenActive = 0;
  currentActiveModifier = nullptr;
  occurred.clear();
  minigameRunning = false;
}

void MinigameModifierSystem::TogglePause(bool isPaused) {
  modifierOverlay->SetActive(!isPaused);
  // Checked so that resuming does not show this overlay under another modifier.
  if (currentActiveModifier && currentActiveModifier->Modifier == EMinigameModifier::QuogsVomit)
    vomitOverlay->SetActive(!isPaused);
}

MinigameModifierSystem::Modifier MinigameModifierSystem::FindInRotation(EMinigameModifier kind) const {
  const auto found = std::ranges::find(ModifiersInRotation, kind, &MinigameModifier::Modifier);
  return found != ModifiersInRotation.end() ? *found : nullptr;
}

float MinigameModifierSystem::GetActivationPercentage(EMinigameModifier modifierEnum, bool isMaxDif) const {
  const Modifier modifier = FindInRotation(modifierEnum);
  if (!modifier)
    return 0;
  return isMaxDif ? modifier->ModifierPercentageChanceMaxDiff : modifier->ModifierPercentageChanceRegular;
}

int MinigameModifierSystem::CalculateWinsInARow() const {
  return Service::Get<MinigameService>()->WinsInARow();
}

} // namespace Kivo4
