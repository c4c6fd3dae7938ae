/*
 * Five debug tabs read live account, advert, configuration and log data and print it into text
 * labels or the log. Every RefreshUI here rebuilds its texts from the services, so the tabs hold
 * no copy of that data; the one value they keep is the line limit of the log tab. Buttons that
 * wait on a service are coroutines and act on the result once it arrives. The registrations
 * publish the labels and handlers by name to the engine's reflection.
 */
#include "screens/hub/debug/AccountTabs.h"

#include "backend/ServerService.h"
#include "backend/platform/FirebaseRemoteConfigService.h"
#include "core/GameLogger.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"
#include "engine/storage/Preferences.h"
#include "framework/services/Service.h"
#include "monetisation/ads/AdPlacement.h"
#include "monetisation/ads/AdsService.h"

using namespace Engine;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {

// The compiler checks the member pointers but not the strings beside them, so renaming a member
// leaves its registered name as it was.
ENGINE_REGISTER(Kivo4DebugPnlTab_General, type) {
  using Self = Kivo4DebugPnlTab_General;
  type.Base<PanelTab>()
      .Field("scoreCountLabel", &Self::scoreCountLabel)
      .Field("isDevLabel", &Self::isDevLabel)
      .Method("UI_ToggleUserAsDev", &Self::UI_ToggleUserAsDev);
}

ENGINE_REGISTER(Kivo4DebugPnlTab_Monetisation, type) {
  using Self = Kivo4DebugPnlTab_Monetisation;
  type.Base<PanelTab>()
      .Method("UI_PlayInterstitialAd", &Self::UI_PlayInterstitialAd)
      .Method("UI_PlayRewardAd", &Self::UI_PlayRewardAd);
}

ENGINE_REGISTER(Kivo4DebugPnlTab_Server, type) {
  using Self = Kivo4DebugPnlTab_Server;
  type.Base<PanelTab>()
      .Field("serverModeLabel", &Self::serverModeLabel)
      .Field("titleIdLabel", &Self::titleIdLabel)
      .Field("userIdLabel", &Self::userIdLabel)
      .Field("catalogueLabel", &Self::catalogueLabel)
      .Field("newUserFlagLabel", &Self::newUserFlagLabel)
      .Field("deleteBtnsPanel", &Self::deleteBtnsPanel)
      .Method("UI_ResetUserData", &Self::UI_ResetUserData);
}

ENGINE_REGISTER(Kivo4DebugPnlTab_Firebase, type) {
  using Self = Kivo4DebugPnlTab_Firebase;
  type.Base<PanelTab>().Field("remoteConfigValuesLabel", &Self::remoteConfigValuesLabel);
}

ENGINE_REGISTER(Kivo4DebugPnlTab_Logs, type) {
  using Self = Kivo4DebugPnlTab_Logs;
  type.Base<PanelTab>()
      .Field("logsText", &Self::logsText)
      .Method("UI_ShowLast50", &Self::UI_ShowLast50)
      .Method("UI_ShowAll", &Self::UI_ShowAll);
}

void Kivo4DebugPnlTab_General::RefreshUI() {
  scoreCountLabel->SetText(fmt::format("Your Score: {}", ServerService::User()->CoreData()->CurrentScore));
  isDevLabel->SetText(ServerService::User()->IsDevUser() ? "Is Dev: TRUE" : "Is Dev: FALSE");
}

// The new value is the opposite of the flag as read at the press: a user who is not a developer
// asks for true. The waiting text stays until the call completes, then RefreshUI reads the flag
// again, so the label shows what the user record holds and not merely what was asked for.
Task<> Kivo4DebugPnlTab_General::UI_ToggleUserAsDev() {
  isDevLabel->SetText("Please wait...");
  co_await ServerService::User()->FlagAsDevUserAsync(!ServerService::User()->IsDevUser());
  RefreshUI();
}

// Without an advert ready this logs the fact and ends before anything is shown. Otherwise it waits
// for the advert to finish, and the result goes to the log alone.
Task<> Kivo4DebugPnlTab_Monetisation::UI_PlayInterstitialAd() {
  const auto ads = Service::Get<AdsService>();
  if (!ads->InterstitialAdAvailable(AdPlacement::MinigameEnd)) {
    Log::Info("Interstitial Ad not available.");
    co_return;
  }
  const bool watched = co_await ads->ShowInterstitialAd(AdPlacement::MinigameEnd);
  Log::Info("Interstitial Ad watchedUntilEnd {}", FormatBool(watched));
}

Task<> Kivo4DebugPnlTab_Monetisation::UI_PlayRewardAd() {
  const auto ads = Service::Get<AdsService>();
  if (!ads->RewardAdAvailable(AdPlacement::MinigameEnd)) {
    Log::Info("Reward Ad not available.");
    co_return;
  }
  const bool watched = co_await ads->ShowRewardAd(AdPlacement::MinigameEnd);
  Log::Info("Reward Ad watchedUntilEnd {}", FormatBool(watched));
}

// The panel is hidden after the base class has opened the tab, so it starts hidden on each
// opening, whatever state it was left in.
void Kivo4DebugPnlTab_Server::Open() {
  PanelTab::Open();
  deleteBtnsPanel->SetActive(false);
}

void Kivo4DebugPnlTab_Server::RefreshUI() {
  const auto account = ServerService::User()->UserData();
  serverModeLabel->SetText("Server Mode: PlayFab");
  userIdLabel->SetText("User Master Id: " + account->UserMasterId());
  titleIdLabel->SetText("Title Id: " + account->UserTitleId());
  newUserFlagLabel->SetText(fmt::format("New User {}", FormatBool(account->NewlyCreated())));
  catalogueLabel->SetText("Catalogue: ");
}

// The order matters: the preferences are deleted only once the awaited account setup has
// completed, and quitting comes last so that both steps are behind it.
Task<> Kivo4DebugPnlTab_Server::UI_ResetUserData() {
  co_await ServerService::User()->RunNewUserSetup();
  Preferences::DeleteAll();
  App().Quit();
}

// Writes one line for each entry, in the dictionary's own order. An empty dictionary clears the
// label.
void Kivo4DebugPnlTab_Firebase::RefreshUI() {
  std::string text;
  for (const auto& [key, value] : FirebaseRemoteConfigService::ConfigDictionary())
    text += fmt::format("K {} - V {}\n", key, value.StringValue());
  remoteConfigValuesLabel->SetText(text);
}

// The limit returns to 10 before the base class opens, so a refresh during that opening already
// uses it and a larger choice from last time is dropped.
void Kivo4DebugPnlTab_Logs::Open() {
  logsToShow = 10;
  PanelTab::Open();
}

void Kivo4DebugPnlTab_Logs::ShowLines(std::size_t count) {
  logsToShow = count;
  RefreshUI();
}

void Kivo4DebugPnlTab_Logs::RefreshUI() {
  std::string text;
  // The span's first() must not be asked for more than it holds, hence the min: a limit of 50 with
  // 12 lines stored takes 12, and an empty log gives empty text.
  for (const std::string& line : GameLogger::Logs().first(std::min(logsToShow, GameLogger::Logs().size())))
    text += "\n " + line;
  logsText->SetText(text);
}

} // namespace Kivo4
