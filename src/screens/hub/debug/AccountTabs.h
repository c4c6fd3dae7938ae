/*
 * Declares the debug tabs for account, adverts, server, remote configuration and logs, all built
 * on PanelTab. Those with labels override RefreshUI to fill them, while the advert tab has only
 * buttons.
 */
#pragma once

#include "engine/canvas/Text.h"
#include "screens/hub/debug/PanelTab.h"

namespace Kivo4 {

class Kivo4DebugPnlTab_General : public PanelTab {
public:
  void RefreshUI() override;
  Engine::Task<> UI_ToggleUserAsDev();

private:
  Engine::Ref<Engine::Text> scoreCountLabel, isDevLabel;

  ENGINE_TYPE(Kivo4DebugPnlTab_General);
};

/// Shows adverts, which grant nothing.
class Kivo4DebugPnlTab_Monetisation : public PanelTab {
public:
  Engine::Task<> UI_PlayInterstitialAd();
  Engine::Task<> UI_PlayRewardAd();

private:
  ENGINE_TYPE(Kivo4DebugPnlTab_Monetisation);
};

class Kivo4DebugPnlTab_Server : public PanelTab {
public:
  void Open() override;
  void RefreshUI() override;
  /// Starts the account afresh, forgets the preferences and quits.
  Engine::Task<> UI_ResetUserData();

private:
  Engine::Ref<Engine::Text> serverModeLabel, titleIdLabel, userIdLabel, catalogueLabel, newUserFlagLabel;
  Engine::Ref<Engine::GameObject> deleteBtnsPanel;

  ENGINE_TYPE(Kivo4DebugPnlTab_Server);
};

/// Lists the remote configuration.
class Kivo4DebugPnlTab_Firebase : public PanelTab {
public:
  void RefreshUI() override;

private:
  Engine::Ref<Engine::Text> remoteConfigValuesLabel;

  ENGINE_TYPE(Kivo4DebugPnlTab_Firebase);
};

// Open, ShowLines and RefreshUI work together through logsToShow: the first two set it, the last
// reads it.
class Kivo4DebugPnlTab_Logs : public PanelTab {
public:
  void Open() override;
  void RefreshUI() override;
  void UI_ShowLast50() { ShowLines(50); }
  // 10000 is a ceiling, which RefreshUI lowers to the number of lines stored; a longer log would
  // still be cut there.
  void UI_ShowAll() { ShowLines(10000); }

private:
  // The limit set here lasts for later refreshes too, until the tab is opened again.
  void ShowLines(std::size_t count);

  Engine::Ref<Engine::Text> logsText;
  std::size_t logsToShow = 10;

  ENGINE_TYPE(Kivo4DebugPnlTab_Logs);
};

} // namespace Kivo4
