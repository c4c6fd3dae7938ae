// The steps that act on the game and wait for no player. Only content names them.
#include "backend/ServerService.h"
#include "core/constants/UIPanelIds.h"
#include "engine/base/Log.h"
#include "engine/reflect/Register.h"
#include "framework/GameFSM.h"
#include "framework/services/Service.h"
#include "minigames/session/MinigameService.h"
#include "screens/hub/PNL_HubWorld.h"
#include "tutorial/FTUEService.h"
#include "tutorial/FTUEStep.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;
using namespace Nimbrel::GameFramework;
using namespace Nimbrel::UIPanels;

namespace Kivo4 {

/// The hub counts the overlays as open panels, and so ignores most of its buttons until this allows them.
class SetAllowMultiplePanels_FTUEStep : public FTUEStep {
  Task<> Run(CancellationToken) override {
    if (const auto panels = Service::Get<UIPanelService>(); !panels)
      Log::Warning("Failed to find service: UIPanelService");
    else if (const auto hub = panels->GetPanel<PNL_HubWorld>(); !hub)
      Log::Warning("Failed to find panel: PNL_HubWorld");
    else
      hub->MultiplePanelsEnabled = enable;
    co_return;
  }

  bool enable = false;

  ENGINE_TYPE(SetAllowMultiplePanels_FTUEStep);
};

ENGINE_REGISTER(SetAllowMultiplePanels_FTUEStep, type) {
  type.Base<FTUEStep>().Field("enable", &SetAllowMultiplePanels_FTUEStep::enable);
}

/// The only writer of the tutorial's progress. It does not wait for the save.
class SetUsersNextFTUE_FTUEStep : public FTUEStep {
  Task<> Run(CancellationToken) override {
    const int next = static_cast<int>(nextFTUESection);
    Log::Info("Setting the users next ftue step too: {}", next);
    Service::Get<FTUEService>()->UpdateLocalUserFTUEStep(next);
    ServerService::User()->SecondaryData()->NextFTUEStep = next;
    ServerService::User()->SaveSecondaryDataAsync("Saving as a FTUE step was completed").Detach();
    co_return;
  }

  FTUESectionId nextFTUESection = FTUESectionId::WorldHudIntro;

  ENGINE_TYPE(SetUsersNextFTUE_FTUEStep);
};

ENGINE_REGISTER(SetUsersNextFTUE_FTUEStep, type) {
  type.Base<FTUEStep>().Field("nextFTUESection", &SetUsersNextFTUE_FTUEStep::nextFTUESection);
}

/// Starts a session of the first playlist, whose own section may then run beside the rest of this one.
class WorldHudTransitionToMinigameSession_FTUEStep : public FTUEStep {
  Task<> Run(CancellationToken) override {
    const auto minigames = Service::Get<MinigameService>();
    minigames->StartMinigamesSession(minigames->GetAllPlaylists().at(0), EPlaylistModes::Default, /*randomise=*/true);
    for (const PanelID& id : {UIPanelIds::Debug, UIPanelIds::Settings})
      UIPanel::PanelService().GetPanel(id)->UI_ClosePopup_Cancel();
    co_return;
  }

  ENGINE_TYPE(WorldHudTransitionToMinigameSession_FTUEStep);
};

ENGINE_REGISTER(WorldHudTransitionToMinigameSession_FTUEStep, type) {
  type.Base<FTUEStep>();
}

class WorldHudTransitionToWorldHudFromBuild_FTUEStep : public FTUEStep {
  Task<> Run(CancellationToken) override {
    co_return UIPanel::PanelService().GetPanel(UIPanelIds::AreaBuild)->UI_ClosePopup_Cancel();
  }

  ENGINE_TYPE(WorldHudTransitionToWorldHudFromBuild_FTUEStep);
};

ENGINE_REGISTER(WorldHudTransitionToWorldHudFromBuild_FTUEStep, type) {
  type.Base<FTUEStep>();
}

/// Waits only for the game to be in some state, as it is whenever a section runs.
class MinigameRoundPlayed_FTUEStep : public FTUEStep {
  Task<> Run(CancellationToken cancellationToken) override {
    co_await WaitUntil([] { return bool(GameFSM::FSM().CurrentState()); }, cancellationToken);
  }

  ENGINE_TYPE(MinigameRoundPlayed_FTUEStep);
};

ENGINE_REGISTER(MinigameRoundPlayed_FTUEStep, type) {
  type.Base<FTUEStep>();
}

} // namespace Kivo4
