/*
 * Turns the equipped bean's power into numbers and changes that a round then uses. OnPreMinigame
 * clears the adjusters, and ActivateBeanPower then walks the power's effects and rolls for those
 * that may run. Some effects fill the adjusters for the timer and the score, while others act at
 * once on the session or on MinigameModifierSystem. The questions about lives read the power's
 * list afresh instead. Init has to run at a session's start, or one-time effects stay used.
 */
#include "minigames/round/BeanPowerEffectSystem.h"

#include "backend/ServerService.h"
#include "core/constants/FTUESectionId.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/reflect/Register.h"
#include "events/AudioEvents.h"
#include "events/EventManager.h"
#include "framework/services/Service.h"
#include "minigames/round/FSM_Minigame.h"
#include "minigames/round/MinigameModifierSystem.h"
#include "minigames/session/MinigameService.h"
#include "player/CollectablesService.h"
#include "player/WorldService.h"

using namespace Engine;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {
namespace {

AppStatic<Ref<BeanPowerEffectSystem>> instance;

Ref<MinigameService> Session() {
  return Service::Get<MinigameService>();
}

int NextTutorialStep() {
  return ServerService::User()->SecondaryData()->NextFTUEStep;
}

/// Null for a bean without one, and in a challenge.
std::shared_ptr<BeanPower> PowerInForce() {
  if (Session()->PlaylistMode() == EPlaylistModes::OneVsOne)
    return nullptr;
  return Service::Get<CollectablesService>()->GetEquipedBeanPower();
}

void RemoveModifier(const MinigameModifierSystem::Modifier& modifier) {
  auto& rotation = MinigameModifierSystem::Instance()->ModifiersInRotation;
  if (const auto found = std::ranges::find(rotation, modifier); found != rotation.end())
    rotation.erase(found);
}

void AdjustModifierChance(const MinigameModifier& modifier, float chance) {
  if (modifier.Modifier == EMinigameModifier::UpsideDown)
    MinigameModifierSystem::Instance()->BeanPowerUpsideDownBonusChance = chance;
  else if (modifier.Modifier == EMinigameModifier::QuogsVomit)
    MinigameModifierSystem::Instance()->BeanPowerVomitBonusChance = chance;
}

/// A draw that the area's playlist has already is not made again.
void AddRandomMinigamesToPlaylist(int numToAdd) {
  const auto session = Session();
  if (session->GetAllPlaylists().empty())
    return;
  const auto own = session->FindPlaylistOrFirst(Service::Get<WorldService>()->ActiveAreaSettings()->PlaylistId);
  const std::vector<std::string> ids = session->GetAllMinigameIds();
  Log::Info("Total number of minigame IDs is: {}", ids.size());
  // numToAdd counts draws, not additions: of 3 draws with one already in the area's playlist, 2
  // reach the rotation.
  for (int i = 0; i < numToAdd && !ids.empty(); ++i) {
    const int index = Random::Range(0, static_cast<int>(ids.size()));
    Log::Info("Minigame index to add is: {}", index);
    if (std::ranges::count(own->MinigameIds, At(ids, index)) > 0)
      Log::Info("Was unable to add minigame to the playlist");
    else
      session->AddMinigameToRotation(At(ids, index));
  }
}

} // namespace

ENGINE_REGISTER(BeanPowerEffectSystem, type) {
  type.Base<Component>();
}

Ref<BeanPowerEffectSystem> BeanPowerEffectSystem::Instance() {
  return *instance;
}

void BeanPowerEffectSystem::OnCreate() {
  // The first component keeps its place and a later one destroys itself, so the effects used so
  // far are not forgotten.
  if (*instance)
    DestroyComponent();
  else
    *instance = this;
}

void BeanPowerEffectSystem::OnPreMinigame() {
  // Cleared before the power is looked up, so a round without one starts from zeros and not from
  // the last round's values.
  ResetBeanPowerAdjusters();
  if (const auto power = PowerInForce())
    ActivateBeanPower(*power);
}

void BeanPowerEffectSystem::ActivateBeanPower(const BeanPower& power) {
  const auto step = static_cast<FTUESectionId>(NextTutorialStep());
  // Runs before the effects, so lives that a LifeAdjustment adds come on top of this one.
  if (step != FTUESectionId::FTUECompleted && step != FTUESectionId::MinigameRoundOne)
    Session()->SetLives(1);

  for (std::size_t i = 0; i < power.BeanPowerEffectList.size(); ++i) {
    const MinigameModifierEffects& effect = *power.BeanPowerEffectList[i];
    // insert reports true just the first time a position is used, and ordinary effects skip it.
    // The position is marked before the chance is rolled, so a one-time effect whose roll fails
    // waits for the next Init.
    if (!effect.OneTimeEffect || usedEffects.insert(i).second)
      ActivateBeanPowerEffect(effect);
  }
}

void BeanPowerEffectSystem::ActivateBeanPowerEffect(const MinigameModifierEffects& effect) {
  ReseedFromClock();
  const float roll = Random::Value();
  Nimbrel::Events::EventManager::Fire(this, Events::AudioActivateBeanPower{EnumName(effect.Effect)});
  // A chance of 0.25 lets a roll of 0.2 through and stops one of 0.3; an equal roll passes.
  if (effect.ChanceOfEffect < roll)
    return;

  // The cast cuts towards zero, so 2.9 becomes 2 and -2.9 becomes -2.
  const auto whole = static_cast<int>(effect.Value);
  const auto& modifier = effect.MinigameModifierSpecific;
  switch (effect.Effect) {
    using enum EModifierEffect;
  case PointAdjustmentOneTime: adjusters.singularScore = whole; break;
  case PointAdjustment: adjusters.continuousScore = whole; break;
  case PointPercentageAdjustment: adjusters.percentageScore = effect.Value; break;
  case GeneralTimeAdjustment: adjusters.time = effect.Value; break;
  // A second draw picks the sign: with a value of 3 the round gets 3 seconds less or 3 more.
  case GeneralTimePlusMinus: adjusters.time = Random::Value() <= 0.5f ? -effect.Value : effect.Value; break;
  case GeneralTimeSuperHard:
    if (Session()->IsMaximumDifficulty())
      adjusters.time = effect.Value;
    break;
  // What counts is GameModeSpecific, and not which of these seven labels the effect has.
  case TiltTimeAdjustment:
  case SwipeTimeAdjustment:
  case TapTimeAdjustment:
  case DragTimeAdjustment:
  case OutlastTimeAdjustment:
  case DrawTimeAdjustment:
  case ShakeTimeAdjustment: SetPowerTimeChange(effect.GameModeSpecific, effect.Value); break;
  case ModifierRemovalAdjustment: RemoveModifier(modifier); break;
  case StartWithModifier:
    if (modifier)
      MinigameModifierSystem::Instance()->ForceStartWithModifier(modifier->Modifier);
    break;
  case ModifierActivationAdjustment:
    if (modifier)
      AdjustModifierChance(*modifier, effect.Value);
    break;
  case AddMingamesToPlaylist: AddRandomMinigamesToPlaylist(whole); break;
  case AddSpecificMinigameToPlaylist: Session()->AddMinigameToRotation(REDFRENZYBUTTONID); break;
  case StartAtDifficulty: Session()->OverrideDifficulty(true, whole); break;
  case BoosterLengthAdjustment: break;
  case LifeAdjustment: Session()->AddMinigameLives(whole); break;
  case LifeSavePercentage: lifeSaverChance = effect.Value; break;
  }
}

void BeanPowerEffectSystem::SetPowerTimeChange(EMainMinigameComponent kind, float seconds) {
  // Unless the kind is Any, the active minigame is read and must be set by then; Load picks it
  // before loading the scene.
  if (kind == EMainMinigameComponent::Any || kind == FSM_Minigame::ActiveMinigame()->mainMinigameComponent)
    adjusters.time = seconds;
}

// Each LifeSavePercentage entry gets its own draw against its Value, and the first success ends
// the search. A failure leaves an earlier success standing until ResetDidSaveLife.
bool BeanPowerEffectSystem::ShouldSaveLife() {
  ReseedFromClock();
  if (const auto power = PowerInForce())
    for (const auto& effect : power->BeanPowerEffectList)
      if (effect->Effect == EModifierEffect::LifeSavePercentage && Random::Value() <= effect->Value)
        return didSaveLife = true;
  return false;
}

// In a tutorial step without second chances, adding the result brings the lives to exactly one: 3
// lives give -2. Otherwise the first LifeAdjustment in the list decides and later ones are not
// counted.
int BeanPowerEffectSystem::GetPowerLifeAdjustment() const {
  if (!TutorialAllowsSecondChances(NextTutorialStep()))
    return 1 - Session()->Lives();
  if (const auto power = PowerInForce())
    for (const auto& effect : power->BeanPowerEffectList)
      if (effect->Effect == EModifierEffect::LifeAdjustment)
        return static_cast<int>(effect->Value);
  return 0;
}

} // namespace Kivo4
