/*
 * Declares two developer pages about minigames: one starts sessions, decides rounds and changes
 * scores and difficulty, the other picks minigames whose inputs are recorded or replayed. Both
 * hold template rows beside lists of ToggleEntry rows, the shape that AddMissingEntries and
 * TickedIds work on.
 */
#pragma once

#include "engine/canvas/InputField.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/Toggle.h"
#include "screens/hub/debug/PanelTab.h"
#include "screens/hub/debug/ToggleEntries.h"

namespace Kivo4 {

/// Starts chosen minigames or playlists, decides the running round and overrides the difficulty.
class Kivo4DebugPnlTab_Minigame : public PanelTab {
public:
  // The base version shows the page and then calls RefreshUI, which is virtual and so lands in the
  // override below.
  void Open() override;
  void RefreshUI() override;

  void UI_PlayMinigameButtonPressed();
  Engine::Task<> UI_PlayPlaylistButtonPressed();
  // Win and lose share Decide and differ only in the flag.
  void UI_DebugWinButtonPressed() { Decide(true); }
  void UI_DebugLoseButtonPressed() { Decide(false); }
  void UI_ModifyScoresButtonPressed(int amount);
  void UI_ResetScoresButtonPressed();
  void UI_ResetCompletedMGCountButtonPressed();
  void UI_ToggleOverrideDifficulty();
  void UI_OnDifficultySliderChange();
  /// Reports a made-up result for the id that was typed.
  Engine::Task<> UI_TestMinigameCompletedAFButtonPressed();

private:
  void Decide(bool win);

  Engine::Ref<Engine::Text> winCountLabel, lostCountLabel, difficultyLabel;
  Engine::Ref<Engine::Slider> difficultySlider;
  Engine::Ref<Engine::Toggle> overrideDifficultyToggle, minigameWinToggle;
  Engine::Ref<Engine::InputField> minigameId;
  std::vector<Engine::Ref<Engine::GameObject>> showDuringMinigame, hideDuringMinigame;
  Engine::Ref<ToggleEntry> minigameEntryToClone, playlistEntryToClone;
  // Two lists keep the choices apart: TickedIds on one never returns a tick from the other.
  ToggleEntries minigamesToggleEntries, playlistsToggleEntries;

  ENGINE_TYPE(Kivo4DebugPnlTab_Minigame);
};

/// Records the inputs of chosen minigames, or plays them back.
class Kivo4DebugPnlTab_MGSimulator : public PanelTab {
public:
  // RefreshUI is not overridden in this class, so the refresh at the end of the base Open does
  // nothing here.
  void Open() override;
  void UI_StartSimulation();
  void UI_SelectAll(bool isOn);
  void ToggleShowDebugInputs();

private:
  Engine::Ref<ToggleEntry> toggleEntryToClone;
  Engine::Ref<Engine::Toggle> minigameRunAsSimulationToggle;
  ToggleEntries toggleEntries;

  ENGINE_TYPE(Kivo4DebugPnlTab_MGSimulator);
};

} // namespace Kivo4
