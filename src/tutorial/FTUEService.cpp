/*
 * Picks a tutorial section from the player's stored step and runs it beside whatever is running
 * already. Entering a state or opening the bean collection leads to one of three tables, whose row
 * for the level names a section id, and RunFTUE looks that id up among the loaded sections. Starts
 * from the tables are detached, so the game goes on meanwhile. The essentials must be initialised
 * before a section can be found, and the final initialisation before the local step is the
 * player's rather than 0.
 */
#include "tutorial/FTUEService.h"

#include "backend/ServerService.h"
#include "engine/base/Log.h"
#include "engine/content/ContentDelivery.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "events/GameEvents.h"
#include "framework/GameFSM.h"
#include "framework/NbLog.h"
#include "framework/services/DeclareService.h"
#include "framework/services/Service.h"
#include "minigames/session/MinigameService.h"
#include "player/LTEService.h"
#include "tutorial/FTUESection.h"

using namespace Engine;
using namespace Nimbrel::GameFramework;
using Nimbrel::Events::EventManager;

namespace Kivo4 {
namespace {

constexpr char LogCategory[] = "FTUEService";

// Stored steps share their numbers with section ids, hence the casts.
constexpr int EventLevel = static_cast<int>(FTUESectionId::WorldHudPlayEvent);
constexpr int NoEventLevel = static_cast<int>(FTUESectionId::WorldHudPlayEventNonActive);
constexpr int CollectionOpenLevel = static_cast<int>(FTUESectionId::WorldHudBeanCollectionButtonPress);
constexpr int CollectionClosedLevel = static_cast<int>(FTUESectionId::WorldHudBeanCollectionAutomatic);

} // namespace

ENGINE_REGISTER(FTUEService, type) {
  type.Base<Component>()
      .Field("WorldHudFTUE", &FTUEService::WorldHudFTUE)
      .Field("MinigameFTUE", &FTUEService::MinigameFTUE)
      .Field("NonLinearWorldHubFTUE", &FTUEService::NonLinearWorldHubFTUE);
  DeclareService(type).DependsOn<ServerService, MinigameService>();
}

Task<> FTUEService::InitEssentials() {
  co_await LoadFTUESections();
  // Subscribed after the sections are loaded, so that a state entered earlier does not search an
  // empty list.
  GameFSM::FSM().OnStateEntered += {this, &FTUEService::OnStateEntered};
  EventManager::Listen<Events::FTUEForceBeanCollectionsStepEvent>(Action{this, &FTUEService::OnCollectionOpened});
  ServerService::AddOnReFetch({this, &FTUEService::OnReFetch});
}

Task<> FTUEService::InitFinal() {
  // A copy: later progress counts here once UpdateLocalUserFTUEStep or another call of this method
  // brings it in.
  localUsersFTUEstep = ServerService::User()->SecondaryData()->NextFTUEStep;
  Log::Info("Setting users FTUE step to be stored locally");
  co_return;
}

Task<> FTUEService::LoadFTUESections() {
  for (const auto& section : co_await ContentDelivery::LoadAll<FTUESection>(FTUESectionAddressableLabel))
    ftueSections.push_back(section);
}

// For an id that was loaded before, the earlier object stays the one that runs. New ids and the
// player's step are taken over.
Task<> FTUEService::OnReFetch() {
  Nimbrel::NbLog::Log("Invoking OnReFetch delegate", LogCategory);
  co_await LoadFTUESections();
  co_await InitFinal();
}

// Choosing a section

void FTUEService::OnStateEntered(BaseState& state) {
  // Covers the choice of a section, such as reading the user's data. The run is detached and may
  // outlast this block.
  try {
    if (state.Name() == "Minigame")
      StartMinigameFTUE(localUsersFTUEstep);
    else if (state.Name() != "HubWorld")
      return;
    else if (localUsersFTUEstep < CollectionOpenLevel)
      StartWorldHudFTUE(localUsersFTUEstep);
    else if (CanRunNonLinearFTUE(localUsersFTUEstep))
      StartNonLinearWorldHUDFTUE(localUsersFTUEstep);
  } catch (...) {
    Nimbrel::NbLog::Error(Error::Current().ToString(), LogCategory);
  }
}

// Goes by neither the stored step nor CanRunNonLinearFTUE: opening the collection asks for this
// one level.
void FTUEService::OnCollectionOpened() {
  RunNonLinearFTUESectionWithFloat(CollectionOpenLevel);
}

void FTUEService::StartWorldHudFTUE(int levelIndex) {
  if (!ftueEnabled)
    return;
  // The event's lesson needs a playable event. Otherwise the row of NoEventLevel is used, while
  // the stored step stays as it is.
  if (levelIndex == EventLevel && Service::Get<LTEService>()->GetEventState() != ELimitedTimeEventState::Playable)
    levelIndex = NoEventLevel;
  StartRow(WorldHudFTUE, levelIndex);
}

void FTUEService::StartNonLinearWorldHUDFTUE(int levelIndex) {
  if (ftueEnabled)
    StartRow(NonLinearWorldHubFTUE, levelIndex);
}

// Needs no look at ftueEnabled, since RunFTUE checks it before it starts anything.
void FTUEService::RunFTUESectionWithFloat(int playersFTUESection, bool, bool, bool) {
  StartRow(WorldHudFTUE, playersFTUESection);
}

void FTUEService::RunNonLinearFTUESectionWithFloat(int playersFTUESection, bool, bool, bool) {
  StartRow(NonLinearWorldHubFTUE, playersFTUESection);
}

void FTUEService::StartRow(const std::vector<LevelFTUE>& table, int level) {
  if (const auto row = std::ranges::find(table, level, &LevelFTUE::Level); row != table.end())
    RunFTUE(row->FTUE).Detach();
}

bool FTUEService::CanRunNonLinearFTUE(int levelIndex) const {
  return (levelIndex == CollectionOpenLevel || levelIndex == CollectionClosedLevel) &&
         CheckAutomaticBeanCollectionsStep();
}

bool FTUEService::CheckAutomaticBeanCollectionsStep() const {
  return ServerService::User()->SecondaryData()->FirstAreaCompleted;
}

bool FTUEService::LevelHasPreGameFTUE(int levelIndex) const {
  return ftueEnabled && std::ranges::count(WorldHudFTUE, levelIndex, &LevelFTUE::Level) > 0;
}

// Running it

std::optional<FTUESectionId> FTUEService::ActiveFTUE() const {
  return runs.empty() ? std::nullopt : std::optional(runs.back().section->SectionId());
}

Task<> FTUEService::RunFTUE(FTUESectionId sectionId, bool, bool, bool) {
  if (!ftueEnabled)
    co_return;
  const std::string name(EnumName(sectionId));
  const auto found = std::ranges::find(ftueSections, sectionId, &FTUESection::SectionId);
  // An id that no loaded section has is not an error: the task succeeds, and no completion is
  // reported.
  if (found == ftueSections.end())
    co_return Log::Info("FTUE Disabled, skipping FTUE: {}", name);

  Log::Info("Trying to run FTUE section: {}", name);
  // Held by value, because a re-fetch during the run may grow ftueSections and so invalidate the
  // iterator.
  const std::shared_ptr<FTUESection> section = *found;
  // A list keeps this iterator valid while overlapping runs come and go, so the erase below
  // removes this run even when it is not the last.
  const auto run = runs.insert(runs.end(), {section, {}});
  // Settled hands a failure back as a value, so the run leaves the list whether the section
  // succeeded or not.
  const Error failure = co_await section->RunSection(run->cancelFTUESource.Token()).Settled();
  runs.erase(run);
  if (failure) {
    // Another section's step may be showing something meanwhile, as at the end of a step.
    FTUEStep::HideOverlaysOf(section->Steps());
    // Passed on to whoever awaits the task. It also keeps a failed section from being reported as
    // completed.
    failure.Throw();
  }
  EventManager::Fire(this, Events::AnalyticsFTUESectionCompletedEvent{name});
}

void FTUEService::CancelFTUE(bool, bool) {
  throw NotImplementedException();
}

void FTUEService::ToggleFTUEEnabled(bool) {
  throw NotImplementedException();
}

std::optional<FTUESectionId> FTUEService::GetLevelFTUESectionId(int) const {
  throw NotImplementedException();
}

} // namespace Kivo4
