/*
 * Shows the player's settings and hands each toggle to the service that owns it. The toggle
 * handlers keep no state of their own: they change the service first, then RefreshIcons reads the
 * values back, so the icons follow what the services report. OnTurnOn remembers the notification
 * setting and OnTurnOff compares against it to decide whether a save is due. The language list
 * depends on positions, which OnInit writes into the dropdown and UI_LanguageDropdownChanged turns
 * back into a language.
 */
#include "screens/hub/PNL_Settings.h"

#include "backend/ServerService.h"
#include "backend/models/Version.h"
#include "backend/platform/AppReviewService.h"
#include "backend/platform/PushNotificationService.h"
#include "core/GameLogger.h"
#include "core/async/AsyncCall.h"
#include "core/audio/AudioService.h"
#include "core/constants/UIPanelIds.h"
#include "core/scene/PlatformSpecificControls.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "framework/services/Service.h"
#include "monetisation/ads/AdIntegrationInitService.h"
#include "player/PlayerSettingsService.h"
#include "sdk/crashreporting/CrashReporter.h"
#include "ui/localisation/LocLanguages.h"
#include "ui/localisation/LocManager.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;
using namespace Kivo4::Analytics;
using namespace Nimbrel::Localisation;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {

namespace {

// Gives the bare id. The clipboard gets it in this form, without the "Player ID: " that OnTurnOn
// puts in front on the label.
std::string PlayerId() {
  return ServerService::User()->UserData()->UserMasterId();
}

bool NotificationsEnabled() {
  return Service::Get<PushNotificationService>()->NotificationsEnabled();
}

} // namespace

ENGINE_REGISTER(PNL_Settings, type) {
  using Self = PNL_Settings;
  type.Base<UIPanel>()
      .Field("userIdLabel", &Self::userIdLabel)
      .Field("versionLabel", &Self::versionLabel)
      .Field("languageDropdown", &Self::languageDropdown)
      .Field("enableGryoText", &Self::enableGryoText)
      .Field("disableGryoText", &Self::disableGryoText)
      .Field("musicOnIcon", &Self::musicOnIcon)
      .Field("musicOffIcon", &Self::musicOffIcon)
      .Field("sfxOnIcon", &Self::sfxOnIcon)
      .Field("sfxOffIcon", &Self::sfxOffIcon)
      .Field("notificationOnIcon", &Self::notificationOnIcon)
      .Field("notificationOffIcon", &Self::notificationOffIcon)
      .Field("debugNoticationsButton", &Self::debugNoticationsButton)
      .Field("debugAppleButton", &Self::debugAppleButton)
      .Field("debugMaxButton", &Self::debugMaxButton)
      .Field("debugCrashlyticsButton", &Self::debugCrashlyticsButton)
      .Field("privacyAddress", &Self::privacyAddress)
      .Method("UI_ToggleMusicEnabled", &Self::UI_ToggleMusicEnabled)
      .Method("UI_ToggleSFXEnabled", &Self::UI_ToggleSFXEnabled)
      .Method("UI_ToggleHapticsEnabled", &Self::UI_ToggleHapticsEnabled)
      .Method("UI_ToggleNotificationsEnabled", &Self::UI_ToggleNotificationsEnabled)
      .Method("UI_ToggleGyroMinigames", &Self::UI_ToggleGyroMinigames)
      .Method("UI_LanguageDropdownChanged", &Self::UI_LanguageDropdownChanged)
      .Method("UI_ShowCredits", &Self::UI_ShowCredits)
      .Method("UI_ShowPrivacyPolicy", &Self::UI_ShowPrivacyPolicy)
      .Method("UI_ShowTermsOfService", &Self::UI_ShowTermsOfService)
      .Method("UI_ShowAppReview", &Self::UI_ShowAppReview)
      .Method("UI_PlayerIdClicked", &Self::UI_PlayerIdClicked)
      .Method("UI_QuitAppButtonPressed", &Self::UI_QuitAppButtonPressed)
      .Method("UI_DebugEnableTestNotification", &Self::UI_DebugEnableTestNotification)
      .Method("UI_DebugClearKeyChain", &Self::UI_DebugClearKeyChain)
      .Method("UI_DebugMax", &Self::UI_DebugMax)
      .Method("UI_DebugCrashlytics", &Self::UI_DebugCrashlytics);
}

void PNL_Settings::OnInit() {
  // The version label and the dropdown may be left unassigned. The other labels, icons and debug
  // buttons are used without a check, so they have to be set.
  if (versionLabel)
    versionLabel->SetText("V " + Platform::Version());
  if (languageDropdown) {
    std::vector<std::string> names;
    // Options go in the order of AllLocLanguages, because the chosen position is later used as an
    // index into that same list.
    for (const LocLanguages language : LocManager::AllLocLanguages())
      names.emplace_back(EnumName(language));
    languageDropdown->SetOptions(names);
    // The enum value serves as the position, so the enumerators must be numbered from 0 in the
    // order of AllLocLanguages. Setting it without notifying keeps the mere filling of the list
    // from counting as the player's choice.
    languageDropdown->SetValueWithoutNotify(static_cast<int>(LocManager::CurrentLanguage()));
  }
}

void PNL_Settings::OnTurnOn() {
  // Asked again at each opening, so the debug buttons follow the user who is signed in now.
  for (const auto& button : {debugNoticationsButton, debugAppleButton, debugMaxButton, debugCrashlyticsButton})
    button->SetActive(ServerService::User()->IsDevUser());
  // Must be taken before the player can press the toggle, or OnTurnOff would have the wrong value
  // to compare with.
  pushNotificationsOnOpen = NotificationsEnabled();
  userIdLabel->SetText("Player ID: " + PlayerId());
  RefreshIcons();
  EventManager::Fire(this, AnalyticsUiPanelOpenedEvent{Name()});
}

void PNL_Settings::OnShown() {
  userIdLabel->SetText(PlayerId());
}

void PNL_Settings::OnTurnOff() {
  // Compares the end state with the start, not the number of presses: on, off and on again equals
  // the remembered value and saves nothing, while on to off saves once. The save is detached, so
  // closing doesn't wait for it, and its lambda captures nothing of the panel.
  if (NotificationsEnabled() != pushNotificationsOnOpen)
    Core::AsyncCall::TrySaveProgress(
        Core::AsyncCall::Job<>(
            [] { return ServerService::User()->SaveSecondaryDataAsync("Save notification settings"); }),
        Core::AsyncCall::LoadingScreenType::None, true, false)
        .Detach();
}

void PNL_Settings::OnUpdate() {
  if (PlatformSpecificControls::AndroidBackButtonPressed(*this))
    UI_ClosePopup_Confirm();
}

void PNL_Settings::RefreshIcons() {
  // Sets both objects of a pair from one flag, so exactly one of the two is switched on.
  const auto show = [](bool isOn, const Ref<GameObject>& on, const Ref<GameObject>& off) {
    on->SetActive(isOn);
    off->SetActive(!isOn);
  };
  // There is no separate mute flag to read: a volume of 0 shows the off icon and anything above it
  // the on icon.
  show(Service::Get<AudioService>()->MusicVolume() > 0, musicOnIcon, musicOffIcon);
  show(Service::Get<AudioService>()->SFXVolume() > 0, sfxOnIcon, sfxOffIcon);
  show(NotificationsEnabled(), notificationOnIcon, notificationOffIcon);
  // The pair is passed the other way round from the icons above, since these texts name what a
  // press will do: with tilt games enabled, the text for disabling them shows.
  show(Service::Get<PlayerSettingsService>()->GyroMinigamesEnabled(), disableGryoText, enableGryoText);
}

void PNL_Settings::UI_ToggleMusicEnabled() {
  Service::Get<AudioService>()->ToggleMusic();
  RefreshIcons();
}

void PNL_Settings::UI_ToggleSFXEnabled() {
  Service::Get<AudioService>()->ToggleSFX();
  RefreshIcons();
}

void PNL_Settings::UI_ToggleNotificationsEnabled() {
  Service::Get<PushNotificationService>()->TogglePushNotificationsEnabled();
  // Logged after the toggle, so the line carries the new setting.
  Log::Info("Setting the users notification setting to: {}", FormatBool(NotificationsEnabled()));
  RefreshIcons();
}

void PNL_Settings::UI_ToggleGyroMinigames() {
  const auto settings = Service::Get<PlayerSettingsService>();
  settings->SetGyroMinigamesEnabled(!settings->GyroMinigamesEnabled());
  RefreshIcons();
}

// Not a coroutine itself: it hands on the task of SetLanguage, so whoever awaits it waits for the
// language change. Position 2, for instance, picks the third entry of AllLocLanguages.
Task<> PNL_Settings::UI_LanguageDropdownChanged() {
  return LocManager::SetLanguage(At(LocManager::AllLocLanguages(), languageDropdown->Value()));
}

void PNL_Settings::UI_ShowCredits() {
  GameLogger::Log("Showing credits panel");
  PanelService().GetPanel<UIPanel>(UIPanelIds::Credits)->ShowPopup({}, true);
  EventManager::Fire(this, AnalyticsUiPanelOpenedEvent{"PNL_Credits"});
}

void PNL_Settings::UI_ShowPrivacyPolicy() {
  Platform::OpenAddress(privacyAddress);
}

void PNL_Settings::UI_ShowAppReview() {
  Service::Get<AppReviewService>()->OpenStorePage();
}

void PNL_Settings::UI_PlayerIdClicked() {
  Platform::SetClipboard(PlayerId());
}

void PNL_Settings::UI_QuitAppButtonPressed() {
  App().Quit();
}

void PNL_Settings::UI_DebugEnableTestNotification() {
  Log::Info("player pressed the debug notification button");
  Service::Get<PushNotificationService>()->AllowSchedulingDebugNotifications();
}

void PNL_Settings::UI_DebugMax() {
  AdIntegrationInitService::TryShowDebugger();
}

void PNL_Settings::UI_DebugCrashlytics() {
  // The exception is built and handed to the reporter but not thrown, so the game carries on after
  // the test.
  Log::Info("Sending a test report to the crash reporter");
  Sdk::CrashReporting::CrashReporter::Report(Error(Exception("Test Exception")));
}

} // namespace Kivo4
