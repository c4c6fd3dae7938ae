/*
 * Declares the settings panel: the public UI_ methods are the handlers that the .cpp registers by
 * name, and the private overrides follow the panel from set-up to closing.
 */
#pragma once

#include "engine/canvas/Dropdown.h"
#include "engine/canvas/Text.h"
#include "ui/panels/UIPanel.h"

namespace Kivo4 {

/// Sound, notifications, tilt games and language. The services store their own settings; only the notification flag
/// is saved from here, on closing.
class PNL_Settings : public Nimbrel::UIPanels::UIPanel {
public:
  void UI_ToggleMusicEnabled();
  void UI_ToggleSFXEnabled();
  void UI_ToggleHapticsEnabled() {}
  void UI_ToggleNotificationsEnabled();
  void UI_ToggleGyroMinigames();
  Engine::Task<> UI_LanguageDropdownChanged();
  void UI_ShowCredits();
  void UI_ShowPrivacyPolicy();
  // Both buttons lead to the one page in privacyAddress.
  void UI_ShowTermsOfService() { UI_ShowPrivacyPolicy(); }
  void UI_ShowAppReview();
  void UI_PlayerIdClicked();
  void UI_QuitAppButtonPressed();

  void UI_DebugEnableTestNotification();
  void UI_DebugClearKeyChain() {}
  void UI_DebugMax();
  void UI_DebugCrashlytics();

private:
  void OnInit() override;
  void OnTurnOn() override;
  void OnShown() override;
  void OnTurnOff() override;
  void OnUpdate() override;
  void RefreshIcons();

  Engine::Ref<Engine::Text> userIdLabel, versionLabel;
  Engine::Ref<Engine::Dropdown> languageDropdown;
  // Each pair has one object showing at a time, chosen in RefreshIcons.
  Engine::Ref<Engine::GameObject> enableGryoText, disableGryoText, musicOnIcon, musicOffIcon, sfxOnIcon, sfxOffIcon,
      notificationOnIcon, notificationOffIcon;
  Engine::Ref<Engine::GameObject> debugNoticationsButton, debugAppleButton, debugMaxButton, debugCrashlyticsButton;
  std::string privacyAddress;

  // The notification setting as it was when the panel was turned on. It has meaning only until
  // OnTurnOff has compared it with the current one.
  bool pushNotificationsOnOpen = false;

  ENGINE_TYPE(PNL_Settings);
};

} // namespace Kivo4
