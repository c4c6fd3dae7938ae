/*
 * Two debug tabs drive minigames by hand: one starts sessions, forces outcomes and changes scores
 * or difficulty, the other feeds the simulator. Both fill rows of toggles with ids from
 * MinigameService when opened, and turn the ticked rows into a temporary playlist when a button is
 * pressed. Starting a session or simulation also closes the debug panel through PNL_Debug. Score
 * and difficulty changes go to the services first, and RefreshUI then reads the state back into
 * the widgets.
 */
#include "screens/hub/debug/MinigameTabs.h"

#include "backend/ServerService.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/reflect/Register.h"
#include "minigames/records/MinigameOutcomeRecap.h"
#include "minigames/records/MinigameScoreVariables.h"
#include "minigames/round/FSM_Minigame.h"
#include "minigames/round/MinigameController.h"
#include "minigames/session/MinigameService.h"
#include "minigames/simulator/MinigameSimulator.h"
#include "player/ProgressionService.h"
#include "screens/hub/debug/PNL_Debug.h"

using namespace Engine;

namespace Kivo4 {

namespace {

/// Null when nothing is ticked.
std::shared_ptr<MGPlaylistSettings> PlaylistOf(std::string id, const ToggleEntries& rows) {
  const auto playlist = std::make_shared<MGPlaylistSettings>();
  playlist->PlaylistId = std::move(id);
  playlist->MinigameIds = TickedIds(rows);
  // Callers test only the pointer, so an empty playlist must never leave here as a valid object,
  // or they would start a session with no minigames.
  return playlist->MinigameIds.empty() ? nullptr : playlist;
}

} // namespace

ENGINE_REGISTER(Kivo4DebugPnlTab_Minigame, type) {
  using Self = Kivo4DebugPnlTab_Minigame;
  type.Base<PanelTab>()
      .Field("winCountLabel", &Self::winCountLabel)
      .Field("lostCountLabel", &Self::lostCountLabel)
      .Field("difficultyLabel", &Self::difficultyLabel)
      .Field("difficultySlider", &Self::difficultySlider)
      .Field("overrideDifficultyToggle", &Self::overrideDifficultyToggle)
      .Field("minigameWinToggle", &Self::minigameWinToggle)
      .Field("minigameId", &Self::minigameId)
      .Field("showDuringMinigame", &Self::showDuringMinigame)
      .Field("hideDuringMinigame", &Self::hideDuringMinigame)
      .Field("minigameEntryToClone", &Self::minigameEntryToClone)
      .Field("playlistEntryToClone", &Self::playlistEntryToClone)
      .Method("UI_PlayMinigameButtonPressed", &Self::UI_PlayMinigameButtonPressed)
      .Method("UI_PlayPlaylistButtonPressed", &Self::UI_PlayPlaylistButtonPressed)
      .Method("UI_DebugWinButtonPressed", &Self::UI_DebugWinButtonPressed)
      .Method("UI_DebugLoseButtonPressed", &Self::UI_DebugLoseButtonPressed)
      .Method("UI_ModifyScoresButtonPressed", &Self::UI_ModifyScoresButtonPressed)
      .Method("UI_ResetScoresButtonPressed", &Self::UI_ResetScoresButtonPressed)
      .Method("UI_ResetCompletedMGCountButtonPressed", &Self::UI_ResetCompletedMGCountButtonPressed)
      .Method("UI_ToggleOverrideDifficulty", &Self::UI_ToggleOverrideDifficulty)
      .Method("UI_OnDifficultySliderChange", &Self::UI_OnDifficultySliderChange)
      .Method("UI_TestMinigameCompletedAFButtonPressed", &Self::UI_TestMinigameCompletedAFButtonPressed);
}

ENGINE_REGISTER(Kivo4DebugPnlTab_MGSimulator, type) {
  using Self = Kivo4DebugPnlTab_MGSimulator;
  type.Base<PanelTab>()
      .Field("toggleEntryToClone", &Self::toggleEntryToClone)
      .Field("minigameRunAsSimulationToggle", &Self::minigameRunAsSimulationToggle)
      .Method("UI_StartSimulation", &Self::UI_StartSimulation)
      .Method("UI_SelectAll", &Self::UI_SelectAll)
      .Method("ToggleShowDebugInputs", &Self::ToggleShowDebugInputs);
}

void Kivo4DebugPnlTab_Minigame::Open() {
  PanelTab::Open();
  // Opening also sends the toggle's state to the service: with the toggle off, this calls
  // OverrideDifficulty(false, 0). It sets whether the slider can be moved as well.
  UI_ToggleOverrideDifficulty();
  std::vector<std::string> playlistIds;
  for (const auto& playlist : MinigameService()->GetAllPlaylists())
    playlistIds.push_back(playlist->PlaylistId);
  AddMissingEntries(playlistsToggleEntries, playlistEntryToClone, playlistIds);
  AddMissingEntries(minigamesToggleEntries, minigameEntryToClone, MinigameService()->GetAllMinigameIds());
}

// Until a user is logged in there is no record to read, so the widgets keep what they showed
// before.
void Kivo4DebugPnlTab_Minigame::RefreshUI() {
  if (!ServerService::UserLoggedIn())
    return;
  const auto record = ServerService::User()->MinigamesData();
  winCountLabel->SetText(fmt::format("MG Win Count: {}", record->TotalWonCount()));
  lostCountLabel->SetText(fmt::format("MG Lost Count: {}", record->TotalLostCount()));

  const int level = MinigameService()->CalculateDifficultyLevel();
  const bool overridden = MinigameService()->DifficultyOverridden();
  // Both widgets are set without notifying. A notified slider whose change runs
  // UI_OnDifficultySliderChange would turn the override on merely because the standard level was
  // displayed, and that handler would call RefreshUI again.
  difficultySlider->SetValueWithoutNotify(static_cast<float>(level));
  overrideDifficultyToggle->SetIsOnWithoutNotify(overridden);
  difficultyLabel->SetText(fmt::format("Game using {} Difficulty: {}", overridden ? "overridden" : "standard", level));

  // The round's state is asked for only while a session runs. Both conditions must hold, so a
  // session that is between rounds counts as not playing and shows the second list of objects.
  const bool playing = MinigameService()->MinigamesSessionRunning() && FSM_Minigame::IsInState(RoundState::Play);
  for (const auto& object : showDuringMinigame)
    object->SetActive(playing);
  for (const auto& object : hideDuringMinigame)
    object->SetActive(!playing);
}

// The panel closes even if nothing is ticked; in that case no session starts.
void Kivo4DebugPnlTab_Minigame::UI_PlayMinigameButtonPressed() {
  if (const auto playlist = PlaylistOf("DebugPlaylist", minigamesToggleEntries))
    MinigameService()->StartMinigamesSession(playlist, EPlaylistModes::Default, true);
  PNL_Debug::CloseForSession();
}

Task<> Kivo4DebugPnlTab_Minigame::UI_PlayPlaylistButtonPressed() {
  // The ids are copied before the panel closes, so the rest of the coroutine does not depend on
  // the rows. Only the first one is played: with three playlists ticked, the other two are
  // ignored.
  const std::vector<std::string> ticked = TickedIds(playlistsToggleEntries);
  PNL_Debug::CloseForSession();
  if (ticked.empty())
    co_return;
  // The playlist is looked up after the download has finished, so the session gets what the
  // service holds by then.
  co_await MinigameService()->DownloadSpecificPlaylist(ticked.front());
  MinigameService()->StartMinigamesSession(MinigameService()->FindPlaylistOrFirst(ticked.front()),
                                           EPlaylistModes::Default, true);
}

void Kivo4DebugPnlTab_Minigame::Decide(bool win) {
  // The pause call is a toggle, so it is made only when the game is paused; on a running game it
  // would pause it just before the outcome. The outcome task is detached, so this returns without
  // waiting for it.
  if (MinigameService()->MinigamePaused())
    MinigameService()->TogglePauseGame();
  MinigameController::Instance()
      ->TriggerMinigameOutcome(win ? EMinigameOutcome::Win : EMinigameOutcome::Lose, 0)
      .Detach();
}

void Kivo4DebugPnlTab_Minigame::UI_ModifyScoresButtonPressed(int amount) {
  ProgressionService()->ModifyScore(amount);
  RefreshUI();
}

void Kivo4DebugPnlTab_Minigame::UI_ResetScoresButtonPressed() {
  ProgressionService()->ResetScore();
  RefreshUI();
}

void Kivo4DebugPnlTab_Minigame::UI_ResetCompletedMGCountButtonPressed() {
  ProgressionService()->ResetCompletedMinigamesCount();
  RefreshUI();
}

// Switching on sends the slider's value with its fraction cut off, so 4.7 becomes 4; switching off
// sends 0 and locks the slider. RefreshUI then moves the slider to the level the service reports.
void Kivo4DebugPnlTab_Minigame::UI_ToggleOverrideDifficulty() {
  const bool overridden = overrideDifficultyToggle->IsOn();
  difficultySlider->SetInteractable(overridden);
  MinigameService()->OverrideDifficulty(overridden, overridden ? static_cast<int>(difficultySlider->Value()) : 0);
  RefreshUI();
}

// Moving the slider always turns the override on, whatever the toggle said; RefreshUI then brings
// the toggle into line with the service.
void Kivo4DebugPnlTab_Minigame::UI_OnDifficultySliderChange() {
  MinigameService()->OverrideDifficulty(true, static_cast<int>(difficultySlider->Value()));
  RefreshUI();
}

// Reports a made-up result for the typed id without playing a round. An empty id reports nothing,
// and any other text is passed on without being compared with the known ids. The report is awaited
// so that the counts are read after it has completed.
Task<> Kivo4DebugPnlTab_Minigame::UI_TestMinigameCompletedAFButtonPressed() {
  if (const std::string id = minigameId->GetText(); !id.empty()) {
    const auto recap = std::make_shared<MinigameOutcomeRecap>(
        minigameWinToggle->IsOn() ? EMinigameOutcome::Win : EMinigameOutcome::Lose,
        MinigameService()->CalculateDifficultyLevel(), MinigameService()->MinigameScoreVariables().GetRandomPositive(),
        0.f, false);
    co_await MinigameService()->MinigameCompleted(id, recap, EMinigameRating::Fair);
  }
  RefreshUI();
}

void Kivo4DebugPnlTab_MGSimulator::Open() {
  PanelTab::Open();
  AddMissingEntries(toggleEntries, toggleEntryToClone, MinigameService()->GetAllMinigameIds());
}

void Kivo4DebugPnlTab_MGSimulator::UI_SelectAll(bool isOn) {
  for (const auto& row : toggleEntries)
    row->SetOn(isOn);
}

// With rows ticked, the toggle chooses between simulating the playlist and recording it. With none
// ticked, neither starts and the panel just closes.
void Kivo4DebugPnlTab_MGSimulator::UI_StartSimulation() {
  const auto playlist = PlaylistOf("SimulatorPlaylist", toggleEntries);
  const auto simulator = MinigameSimulator::Instance();
  if (playlist && minigameRunAsSimulationToggle->IsOn())
    simulator->StartSimulator(playlist);
  else if (playlist) {
    // The recorder is set up before the recording that uses it begins.
    simulator->SetupRecorder();
    simulator->StartRecordingThroughDebugPanel(playlist);
  }
  PNL_Debug::CloseForSession();
}

void Kivo4DebugPnlTab_MGSimulator::ToggleShowDebugInputs() {
  // The reference makes the flip act on the simulator's own flag; a plain bool would change only a
  // local copy.
  bool& shown = MinigameSimulator::Instance()->ShouldShowDebugInput;
  shown = !shown;
  Log::Info("Should show debug inputs = {}", FormatBool(shown));
}

} // namespace Kivo4
