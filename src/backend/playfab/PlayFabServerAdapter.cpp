/*
 * Logs the player in to PlayFab and holds what the rest of the back end shares: data versions, the
 * developer list, a lock and a server clock. The constructor builds the parts for inventory, user
 * data, social features, title data and scripts, giving each a reference to this adapter.
 * Initialise has to log in before DataAPI hands out a client, and it fills versions and developers
 * from the title data in the login response.
 */
#include "backend/playfab/PlayFabServerAdapter.h"

#include "backend/interfaces/IServerService.h"
#include "backend/playfab/PlayFabInventoryAdapter.h"
#include "backend/playfab/PlayFabOptions.h"
#include "backend/playfab/PlayFabServerScriptAdapter.h"
#include "backend/playfab/PlayFabSocialAdapter.h"
#include "backend/playfab/PlayFabTitleDataAdapter.h"
#include "backend/playfab/PlayFabUserDataAdapter.h"
#include "engine/base/AppStatic.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/scene/Application.h"
#include "engine/tasks/Time.h"
#include "framework/services/Service.h"

namespace Kivo4 {

using namespace Engine;
using namespace Sdk::PlayFab;

namespace {

struct SharedState {
  bool connected = false;
  PlayFabVersionLookup version;
  Nimbrel::DeveloperStatus::RemoteDeveloperStatusInfo developers;
  Core::MainThreadLock dataLock;
};
// Kept outside the adapter because static functions such as DataAPI and PlayFabVersion read it
// without an instance.
AppStatic<SharedState> shared;

// JSON null leaves the present list as it is, and text that cannot be parsed is logged and goes no
// further, so neither ends Initialise.
void ReadDevelopers(const std::string& text) {
  try {
    if (auto developers = FromJsonText<std::optional<Nimbrel::DeveloperStatus::RemoteDeveloperStatusInfo>>(text))
      shared->developers = std::move(*developers);
  } catch (const JsonException&) {
    Log::Error("Error parsing developer status info: {}", Error::Current().ToString());
  }
}

} // namespace

// The server adapter owns its parts, so a weak pointer to the adapter also tells whether the part
// still exists.
std::weak_ptr<Object> PlayFabAdapterPart::weak_from_this() const {
  return serverAdapter.weak_from_this();
}

PlayFabServerAdapter::PlayFabServerAdapter()
    : inventory(std::make_unique<PlayFabInventoryAdapter>(*this)),
      userData(std::make_unique<PlayFabUserDataAdapter>(*this)), social(std::make_unique<PlayFabSocialAdapter>(*this)),
      titleData(std::make_unique<PlayFabTitleDataAdapter>(*this)),
      serverScript(std::make_unique<PlayFabServerScriptAdapter>(*this)) {
  // The device's clock serves until UpdateServerUTCTime brings PlayFab's time.
  SetServerTime(DateTime::UtcNow());
}

DateTime PlayFabServerAdapter::ServerTimeUTCNow() const {
  // Adds the seconds that have passed since the time was set: 12:00:00 set at 40 seconds after the
  // start reads 12:01:00 at 100 seconds. Both fields must therefore be set together, as
  // SetServerTime does.
  return serverStartTimeUTC.AddSeconds(Time::SinceStart() - serverTimeSetAt);
}

void PlayFabServerAdapter::SetServerTime(DateTime time) {
  serverStartTimeUTC = time.WithKind(DateTimeKind::Utc);
  serverTimeSetAt = Time::SinceStart();
}

std::string PlayFabServerAdapter::ServerSettingsVersion() const {
  return PlayFabVersion().TitleDataVersion.VersionString.value_or("");
}

std::string PlayFabServerAdapter::CatalogVersion() const {
  return PlayFabVersion().CatalogVersion.value_or("");
}

std::string PlayFabServerAdapter::TitleDataVersion() const {
  return PlayFabVersion().TitleDataVersion.ToString();
}

Task<> PlayFabServerAdapter::Initialise() {
  co_await authentication.LoginAnonymous(DeviceUniqueIdentifier(), false, {});
  // Reached only after a successful login; one that throws leaves DataAPI closed.
  shared->connected = true;

  const auto user = authentication.ActivePlayFabUser();
  const Map<std::string>& entries = user->PlayFabLoginResponse().TitleData;
  // Without this entry the version lookup stays as it was, and the functions above return empty
  // text for versions that are not set.
  if (const auto versions = entries.find(PlayFabInternalTitleDataKeys::Versions); versions != entries.end())
    shared->version = PlayFabVersionLookup(ParseJson(versions->second, versions->first));
  Log::Info(shared->version.ToString());

  if (const auto developers = entries.find(PlayFabInternalTitleDataKeys::DevStatusInfo); developers != entries.end())
    ReadDevelopers(developers->second);
  // The ids are devices' own, so only their number is logged.
  Log::Info("Dev status retrieved for: {} devices", shared->developers.Identifiers.size());

  // Not awaited, so Initialise can end before the answer is there, and the device's time stays in
  // use until then.
  UpdateServerUTCTime().Detach();
}

void PlayFabServerAdapter::InitFinal() {
  scPurchasableModifierIndex = Nimbrel::GameFramework::Service::Get<IServerService>()->SCPurchasableModifierIndex();
}

Task<> PlayFabServerAdapter::UpdateServerUTCTime() {
  const auto answer = co_await ClientAPI().Call(GetTimeRequest{});
  VerifyPlayFabError(answer, false);
  SetServerTime(answer.Result->Time);
}

PlayFabApi PlayFabServerAdapter::ClientAPI() {
  const auto& options = App().Settings().Options<PlayFabOptions>();
  // Built anew on each call, so it takes the authentication context of that moment.
  return PlayFabApi({.TitleId = options.titles.TitleId(), .ServerUrl = options.serverUrl},
                    PlayFabAuthenticationAdapter::PlayFabAuthenticationContext());
}

PlayFabApi PlayFabServerAdapter::DataAPI() {
  if (!shared->connected)
    throw InvalidOperationException("PlayFab Client API has not been initialised");
  return ClientAPI();
}

const PlayFabVersionLookup& PlayFabServerAdapter::PlayFabVersion() {
  return shared->version;
}

const Nimbrel::DeveloperStatus::RemoteDeveloperStatusInfo& PlayFabServerAdapter::RemoteDeveloperStatusInfo() {
  return shared->developers;
}

Core::MainThreadLock& PlayFabServerAdapter::UpdatePlayFabDataLock() {
  return shared->dataLock;
}

// Returns only if there is no error, so code after the call may use the answer's Result. With
// `logError` false the message travels in the exception alone.
void PlayFabServerAdapter::VerifyPlayFabError(const std::optional<PlayFabError>& error, bool logError) {
  if (!error)
    return;
  const std::string message =
      fmt::format("PlayFab return with code: {}, status= {}. {}\n{}\nError Report: {}", error->HttpCode,
                  error->HttpStatus, error->CodeName(), error->ErrorMessage, error->GenerateErrorReport());
  if (logError)
    Log::Error(message);
  throw PlayFabAPIException(message);
}

} // namespace Kivo4
