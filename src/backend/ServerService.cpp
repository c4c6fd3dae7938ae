/*
 * Brings the player's session up and hands its parts to the rest of the game. InitEssentials
 * publishes the instance, connects to the server, logs in, downloads the player's data, title data
 * and catalogue, and sets up new accounts; InitFinal relies on that catalogue. The static
 * accessors read from the published instance and throw while the part they return is missing.
 * AppleOverwrite and ClearSaveData run the initialisation again on the same service, so server,
 * user, title data and catalogue can all be replaced during a run.
 */
#include "backend/ServerService.h"

#include "backend/UntilItConnects.h"
#include "backend/local/LocalServerData.h"
#include "backend/platform/AppleAuthService.h"
#include "backend/platform/Notifications.h"
#include "backend/playfab/PlayFabServerAdapter.h"
#include "core/GameLogger.h"
#include "core/async/AsyncCall.h"
#include "core/constants/UIPanelIds.h"
#include "core/settings/Kivo4ServerSettings.h"
#include "core/settings/WorldSettings.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Application.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SecretStore.h"
#include "events/EventManager.h"
#include "events/GameEvents.h"
#include "foundation/developer/DeveloperStatusManager.h"
#include "framework/CurrentBundleVersion.h"
#include "framework/NbLog.h"
#include "framework/services/DeclareService.h"
#include "framework/services/Service.h"
#include "sdk/attribution/Attribution.h"
#include "sdk/crashreporting/CrashReporter.h"
#include "ui/panels/UIPanelService.h"

namespace Kivo4 {

using namespace Engine;
using Core::AsyncCall;
using Nimbrel::DeveloperStatus::DeveloperStatusManager;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;
using Nimbrel::Localisation::LocID;
using Nimbrel::UIPanels::UIPanelService;
namespace NbLog = Nimbrel::NbLog;

namespace {

constexpr const char* LogSource = "ServerService";
constexpr const char* NotInitialised = "Server manager instance has not been initialised";

// Null until InitEssentials runs, which is why the static accessors test it before they call
// Instance().
AppStatic<Ref<ServerService>> instance;
// Kept outside the service object, so the handlers stay registered when the service initialises
// again.
AppStatic<std::vector<ServerService::ReFetchDelegate>> reFetchHandlers;

/// Offers another try after every failure, for as long as it takes.
template <class T> auto UntilItWorks(AsyncCall::Job<T> job) {
  return AsyncCall::TryAllowRetry(std::move(job), "Popups_ErrorRetry_Title"_loc, "Popups_ErrorRetry"_loc,
                                  AsyncCall::LoadingScreenType::None, false, true, true);
}

// A failed read is logged and not passed on. The holder is published either way, with its defaults
// in whatever fields were not filled by then, so a missing key does not stop the login.
template <class Holder> void LoadSettings(const Json& titleData, const char* key, std::string_view what) {
  const auto settings = std::make_shared<Holder>();
  try {
    const ReadOptions options{.source = "title data"};
    ReadFields(JsonReader(titleData, options).RequiredMember(key), *settings);
  } catch (const Exception& error) {
    Log::Error("Unable to retrieve {} from title data: {}", what, error.what());
  }
  Holder::UpdateSettings(settings);
}

// A missing service and a missing token both give an empty text, so callers that need to tell them
// apart must ask for the service themselves.
std::string AppleIdentityToken() {
  const auto apple = Service::TryGet<AppleAuthService>();
  return apple ? apple->IdentityToken().value_or("") : "";
}

// Facebook and Apple share this one preference, so choosing one replaces the other, and an empty
// text stands for neither.
void RememberLoginPlatform(const char* platform) {
  Preferences::SetString(ServerService::AutoLoginPlayformKey, platform);
  Preferences::Save();
}

} // namespace

ENGINE_REGISTER(ServerService, type) {
  type.Base<Component>().Field("localServerData", &ServerService::localServerData);
  DeclareService(type).DependsOn<UIPanelService, AppleAuthService>();
}

ServerService& ServerService::Instance() {
  if (!*instance)
    throw InvalidOperationException("No server has been made yet");
  return **instance;
}

// True from the moment Connect makes the adapter, which is before the connection has succeeded. It
// does not tell whether a user or title data is there.
bool ServerService::Ready() {
  return *instance && Instance().server;
}

bool ServerService::UserLoggedIn() {
  return *instance && Instance().user;
}

Ref<IServerInterface> ServerService::Server() {
  if (!Ready())
    throw InvalidOperationException(NotInitialised);
  return Instance().server;
}

Ref<User> ServerService::User() {
  if (!UserLoggedIn())
    throw InvalidOperationException("No user is currently logged in");
  return Instance().user;
}

// The reference points into the service. LoadPlayer replaces the title data on every run, so don't
// keep the reference across a new initialisation.
const Json& ServerService::TitleData() {
  if (!*instance || !Instance().titleData)
    throw InvalidOperationException(NotInitialised);
  return *Instance().titleData;
}

const CatalogItemList& ServerService::CatalogItems() {
  if (!*instance || !Instance().catalogItems)
    throw InvalidOperationException(NotInitialised);
  return *Instance().catalogItems;
}

// The instance is set before the start event fires, so listeners can already reach the service. If
// InitialiseServer throws, the complete event is not fired.
Task<> ServerService::InitEssentials() {
  *instance = this;
  const double startedAt = Time::SinceStart();
  EventManager::Fire(this, Events::ServerInitStartEvent{});
  co_await InitialiseServer();
  EventManager::Fire(this, Events::ServerInitCompleteEvent{static_cast<float>(Time::SinceStart() - startedAt)});
}

// Must follow a successful InitEssentials: Server() throws without an adapter, and the catalogue
// is filled by LoadPlayer.
Task<> ServerService::InitFinal() {
  Server()->InitFinal();
  if (!catalogItems)
    throw InvalidOperationException("Failed to load item catalog");
  std::vector<std::string> ids;
  for (const auto& item : *catalogItems)
    ids.push_back(item->ItemId());
  NbLog::Log("Final filtered catalog items: " + Join(ids, "\n"), LogSource);
  co_return;
}

Task<> ServerService::InitialiseServer() {
  NbLog::Log(fmt::format("Kivo 4 - {} :: App Mode - Production :: Server Mode - PlayFab",
                         Nimbrel::CurrentBundleVersion::Version),
             LogSource);
  // Connecting logs in with the device's id, and makes a new account when there is none.
  co_await TellOfLostSignIn();
  // Connect has already shown its popup and waited for it when it returns false, so quitting here
  // does not cut the message off.
  if (!co_await Connect()) {
    App().Quit();
    co_return;
  }
  try {
    co_await LoadPlayer();
  } catch (...) {
    // The error is logged here and then thrown on, so whoever awaits the initialisation fails too
    // and does not go on without a player.
    Log::Error("ERROR ServerService at InitialiseServer: {}", Error::Current().ToString());
    throw;
  }
}

// Makes a new adapter on each call, so a repeated initialisation does not reuse the previous one.
// A failure becomes a popup and a false result instead of an exception.
Task<bool> ServerService::Connect() {
  server = std::make_shared<PlayFabServerAdapter>();
  // Settled gives the error back as a value, so the popup can be chosen from it below.
  const Error error = co_await UntilItConnects({server.get(), &IServerInterface::Initialise}).Settled();
  if (!error)
    co_return true;

  // An outdated client is told to update and is only logged. Other errors go to the crash reporter
  // and show the generic popup.
  const bool outdated = error.Find<VersionException>() != nullptr;
  if (outdated)
    Log::Error("Version Exception: {}", error.ToString());
  else
    Sdk::CrashReporting::CrashReporter::Report(error);
  co_await Service::Get<UIPanelService>()
      ->GetPopup(outdated ? UIPopupIds::UpdateRequired : UIPopupIds::GenericError)
      ->ShowPopupAsync(/*clearQueue=*/true);
  co_return false;
}

// The order matters: the download needs the user made by the login, the settings are read from the
// downloaded title data, and the set-up of a new account comes last because it looks at the user's
// loaded records.
Task<> ServerService::LoadPlayer() {
  // A retry repeats the whole login, including the attempt with Apple.
  co_await UntilItWorks<void>({this, &ServerService::PerformInitialLogin});
  if (!user)
    throw InvalidOperationException("No user logged in");
  essentialsLoadingMessage = "Weightlifting Elephants...";

  Download download = (co_await UntilItWorks<Download>({this, &ServerService::DownloadUserData})).Result;
  titleData.emplace(std::move(download.titleData));
  catalogItems = std::move(download.catalogItems);
  // The lookup holds items of the previous catalogue when this runs a second time, so it is
  // emptied together with the swap.
  catalogItemsLookup.clear();
  LoadSettings<Kivo4ServerSettings>(*titleData, TitleDataKeys::ServerSettings, "general settings");
  LoadSettings<WorldSettings>(*titleData, TitleDataKeys::WorldSettings, "world settings");

  DeveloperStatusManager::ProcessStatus(PlayFabServerAdapter::RemoteDeveloperStatusInfo());
  if (DeveloperStatusManager::HasStatus())
    co_await user->FlagAsDevUserAsync(true);
  // The flag is the result of FetchWorldPlayerData, carried over from DownloadUserData.
  if (!download.worldRecordRead)
    user->ResetWorldPlayerData();
  // The entry is optional. The test comes first because at() throws for a key that is not there.
  if (titleData->contains(TitleDataKeys::GlobalNotifcations))
    Notifications::LoadGlobalNotifications(titleData->at(TitleDataKeys::GlobalNotifcations));
  co_await SetUpIfNew();
}

// Tries three ways in turn: the Apple account, the login the server already holds, and last an
// anonymous login with the device's id. The first that gives an account wins.
Task<> ServerService::PerformInitialLogin() {
  std::shared_ptr<IUser> account = co_await TryLoginWithApple();
  IAuthenticationInterface& authentication = server->Authentication();
  if (!account)
    account = authentication.IsLoggedIn()
                  ? authentication.ActiveUser()
                  : co_await authentication.LoginAnonymous(Sdk::PlayFab::DeviceUniqueIdentifier(), false);
  // Each login makes a new user object, so a reference taken from User() before a new login still
  // points to the old one.
  user = std::make_shared<Kivo4::User>(account, server);

  Sdk::Attribution::AddGlobalCallbackParameter("PlayfabID", account->UserMasterId());
  GameLogger::Log("Logged in with Player Title Id: " + account->UserTitleId() +
                  " - Player Master Id: " + account->UserMasterId());
}

// Has to finish before Connect, since connecting may make the new account that this popup warns
// about.
Task<> ServerService::TellOfLostSignIn() {
  if (!SecretStore::WereLost())
    co_return;
  NbLog::Log("The stored sign-in cannot be read; telling the player before a new account is made", LogSource);
  co_await Service::Get<UIPanelService>()
      ->GetPopup(UIPopupIds::PopupError)
      ->SetTitle("Popups_SignInLost_Title"_loc)
      .SetBodyText("Popups_SignInLost"_loc)
      .ShowPopupAsync(/*clearQueue=*/true);
  // The loss is forgotten after the popup has been awaited, so a start that is cut off while it is
  // open tells the player again next time.
  SecretStore::ForgetLoss();
}

// A null result means that another way of logging in is to be tried, and is not an error. The
// editor, an empty token and a refused login all end that way.
Task<std::shared_ptr<IUser>> ServerService::TryLoginWithApple() {
  // Cleared first, so that a failed attempt does not leave the flag set from an earlier login.
  appleLinkedAccountLoggedIn = false;
  const std::string token = AppleIdentityToken();
  if (Platform::IsEditor() || token.empty())
    co_return nullptr;

  NbLog::Log("Attempting to login with Apple", LogSource);
  const auto login = server->Authentication().LoginApple(token, false);
  // A failed Apple login is not thrown, so it does not set off the retry popup around
  // PerformInitialLogin.
  if (co_await login.Settled())
    co_return nullptr;
  appleLinkedAccountLoggedIn = true;
  NbLog::Log("Apple login successful", LogSource);
  co_return login.Result();
}

Task<ServerService::Download> ServerService::DownloadUserData() {
  Log::Info("Starting download all");
  const auto inventory = user->FetchInventory(true);
  const auto world = user->FetchWorldPlayerData();
  const auto fastRecords = user->FetchFastUserDataAsync();
  const auto developer = user->CheckIfDeveloperUser();
  const auto entries = server->TitleData().LoadAllAsync();
  const auto catalogue = server->Inventory().GetCatalogAsync();
  // All six requests are awaited together, and a retry repeats every one of them. Just three hand
  // a value on; the other three are awaited for their completion.
  co_await WhenAll(inventory, world, fastRecords, developer, entries, catalogue);
  co_return Download{world.Result(), entries.Result(), catalogue.Result()};
}

// Any one of three signs is enough to run the set-up: a newly created account, a user who counts
// as new, or one without stored records.
Task<> ServerService::SetUpIfNew() {
  const bool newlyCreated = user->UserData()->NewlyCreated();
  // The default records hide a first start that was cut off before its set-up from `IsNewUser`.
  if (!newlyCreated && !user->IsNewUser() && !user->HasNoStoredRecords())
    co_return;
  NbLog::Log(fmt::format("New user (NewlyCreated: {} - IsNewUser: {}). Running new user setup flow.",
                         FormatBool(newlyCreated), FormatBool(user->IsNewUser())),
             LogSource);
  essentialsLoadingMessage = "Creating Beans";
  // The set-up makes only what is missing, so it may run again. Failing here would leave the loading screen up for
  // good.
  co_await UntilItConnects({user.get(), &Kivo4::User::RunNewUserSetup});
  co_await user->CheckIfDeveloperUser(false);
}

// Returns the first match in catalogue order, or null. The id is trimmed before the search, and a
// miss is not remembered, so asking again for an unknown id walks the catalogue again.
std::shared_ptr<ICatalogItem> ServerService::GetCatalogItem(const std::string& itemId, bool includeAbVariants) {
  auto& lookup = Instance().catalogItemsLookup;
  const std::string wanted = Trim(itemId);
  if (const auto cached = lookup.find(wanted); cached != lookup.end())
    return cached->second;
  for (const auto& item : CatalogItems())
    if ((includeAbVariants ? SanitizeABFromItemId(item->ItemId()) : item->ItemId()) == wanted)
      return lookup[item->ItemId()] = item;
  return nullptr;
}

// Cuts off an underscore followed by a single letter of either case: "mug_a" and "mug_B" become
// "mug", while "mug_1" and "mug_ab" stay as they are. The size test keeps the look at the
// second-last character within the text.
std::string ServerService::SanitizeABFromItemId(const std::string& itemId) {
  const bool variant =
      itemId.size() >= 2 && itemId.end()[-2] == '_' &&
      ((itemId.back() >= 'a' && itemId.back() <= 'z') || (itemId.back() >= 'A' && itemId.back() <= 'Z'));
  return variant ? itemId.substr(0, itemId.size() - 2) : itemId;
}

// An item without "loc_id" gives an empty LocID. The flag silences the log entry and does not
// change the result.
LocID ServerService::GetItemLocId(const ICatalogItem& item, bool ignoreIfMissing) {
  if (const auto name = item.CustomData().find("loc_id"); name != item.CustomData().end()) {
    // A catalogue editor may write a name that looks like a number or a boolean without quotes.
    if (name->is_number() || name->is_boolean())
      return LocID(JsonText(*name));
    return LocID(FromJson<std::string>(*name, {.source = item.ItemId()}));
  }
  if (!ignoreIfMissing)
    NbLog::Error("Catalog item " + item.ItemId() + " has no assigned loc id in custom data", LogSource);
  return {};
}

// Returns null when the settings list no events, so callers must check. Otherwise some event is
// returned even if none is running.
std::shared_ptr<LimitedTimeEventSettings> ServerService::ActiveLTE() {
  const auto settings = Kivo4ServerSettings::Settings();
  const auto& events = settings->Shared.LimitedTimeEventArray;
  if (events.empty()) {
    Log::Error("No LTEs are in the array! Panic");
    return nullptr;
  }

  const DateTime now = DateTime::UtcNow();
  const auto start = [](const auto& event) { return event->StartDateTimeUTC.GetAsSystemDateTime(); };
  const auto end = [](const auto& event) { return event->EndDateTimeUTC.GetAsSystemDateTime(); };
  const auto over = [&](const auto& event) { return start(event) < now && end(event) < now; };
  // Both comparisons are strict, so an event that starts or ends exactly now counts as neither
  // running nor over.
  const auto running = [&](const auto& event) { return start(event) < now && end(event) > now; };

  auto best = events.front();
  for (const auto& event : events) {
    // Among events that are all over, the first in the array stays the choice.
    if (over(best) && over(event))
      continue;
    // The first running event in the array ends the search, whatever was chosen before.
    if (running(event))
      return event;
    // Suppose it is March and the array holds an event that ended in January, one for May and one
    // for June. May replaces January because it is still to come, and June starts later than May,
    // so May is returned.
    if (start(event) < start(best) || (start(best) <= now && start(event) > now))
      best = event;
  }
  return best;
}

void ServerService::AddOnReFetch(ReFetchDelegate handler) {
  reFetchHandlers->push_back(std::move(handler));
}

// Removes one registration per call, the latest that equals the handler. A handler that was added
// twice stays registered once, and an unknown one changes nothing.
void ServerService::RemoveOnReFetch(const ReFetchDelegate& handler) {
  const auto latest = std::find(reFetchHandlers->rbegin(), reFetchHandlers->rend(), handler);
  // The base of a reverse iterator lies one element past the one it refers to, so it is moved on
  // by one to erase the match itself.
  if (latest != reFetchHandlers->rend())
    reFetchHandlers->erase(std::next(latest).base());
}

Task<> ServerService::ReFetchAllUserData() {
  if (!user)
    throw InvalidOperationException("User must not be null at this point");
  std::vector<Task<>> reloads;
  // Goes over a copy, so a handler may add or remove handlers while it is called without upsetting
  // the loop.
  for (const ReFetchDelegate& handler : std::vector(*reFetchHandlers))
    reloads.push_back(handler());
  co_await WhenAll(std::move(reloads));
  // Fired after every reload has finished, so listeners find the new data in place.
  EventManager::Fire(this, Events::UserDataUpdatedEvent{});
}

Task<AccountLinkResult> ServerService::PerformLinkAppleAccount() {
  const std::string token = AppleIdentityToken();
  // The service is tested before the token because a missing service also gives an empty token,
  // and the log would then name the wrong reason.
  const char* obstacle = !user ? "Tried to link Apple account but user was not logged in to PlayFab!"
                         : !Service::TryGet<AppleAuthService>() ? "Did not link Apple account, appleService was null!"
                         : token.empty() ? "Did not link Apple account, not logged in to AppleAuthService!"
                                         : nullptr;
  if (obstacle) {
    NbLog::Log(obstacle, LogSource);
    co_return AccountLinkResult::Failed;
  }
  const AccountLinkResult result = co_await server->Authentication().LinkAppleAccount(token);
  NbLog::Log("Apple link result: " + EnumName(result), LogSource);
  // An account that was linked before counts as linked, just like one linked now.
  appleLinkedAccountLoggedIn =
      result == AccountLinkResult::AccountAlreadyHasLink || result == AccountLinkResult::Successful;
  co_return result;
}

// Does nothing before the first connection. Afterwards it connects and logs in anew, and the
// handlers reload last because they depend on the user that this login makes.
Task<> ServerService::AppleOverwrite() {
  if (!server) {
    NbLog::Log("server was null!", LogSource);
    co_return;
  }
  co_await InitialiseServer();
  co_await ReFetchAllUserData();
}

bool ServerService::AutoLoginToFacebook() const {
  return Preferences::GetString(AutoLoginPlayformKey) == AutoLoginFBValue;
}

bool ServerService::AutoLoginToApple() const {
  return Preferences::GetString(AutoLoginPlayformKey) == AutoLoginAppleValue;
}

void ServerService::SetAutoLoginToFacebook(bool value) {
  RememberLoginPlatform(value ? AutoLoginFBValue : "");
}

void ServerService::SetAutoLoginToApple(bool value) {
  RememberLoginPlatform(value ? AutoLoginAppleValue : "");
}

Task<> ServerService::ClearSaveData() {
  // Taken before the await, so the service that asked for the clearing is the one initialised
  // afterwards.
  const Ref<ServerService> service = &Instance();
  co_await Server()->ServerScript().ExecuteFunctionAsync(InternalCloudScriptFunctions::DebugClearSaveData,
                                                         Json::object());
  // Logs in and downloads again, so that the data held here follows what the script left on the
  // server.
  co_await service->InitEssentials();
}

} // namespace Kivo4
