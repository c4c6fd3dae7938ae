#pragma once

#include "backend/interfaces/IServerInterface.h"
#include "backend/playfab/PlayFabAuthenticationAdapter.h"
#include "backend/playfab/PlayFabVersionLookup.h"
#include "core/async/MainThreadLock.h"
#include "foundation/developer/RemoteDeveloperStatusInfo.h"

namespace Kivo4 {

/// An error answer of the back end.
ENGINE_EXCEPTION(PlayFabAPIException);

/// The title-data keys that belong to no version.
namespace PlayFabInternalTitleDataKeys {
inline constexpr const char* Versions = "Versions";
inline constexpr const char* DevStatusInfo = "DeveloperIdentifiers";
} // namespace PlayFabInternalTitleDataKeys

/// The back end on PlayFab. Each start-up makes a new one, while its static members carry over.
class PlayFabServerAdapter final : public Engine::Object, public IServerInterface {
public:
  PlayFabServerAdapter();

  PlayFabAuthenticationAdapter& Authentication() override { return authentication; }
  IInventoryInterface& Inventory() override { return *inventory; }
  IUserDataInterface& UserData() override { return *userData; }
  ITitleDataInterface& TitleData() override { return *titleData; }
  Nimbrel::Server::ISocialInterface& Social() override { return *social; }
  IServerScriptInterface& ServerScript() override { return *serverScript; }

  Engine::DateTime ServerTimeUTCNow() const override;
  std::string ServerSettingsVersion() const override;
  std::string CatalogVersion() const override;
  std::string TitleDataVersion() const override;
  int SCPurchasableModifierIndex() const { return scPurchasableModifierIndex; }

  Engine::Task<> Initialise() override;
  void InitFinal() override;

  /// Logs in again if the login has expired.
  Engine::Task<> VerifyLoggedIn() { return authentication.VerifyLoggedIn(); }
  Engine::Task<> UpdateServerUTCTime();

  /// For player calls, server functions and entity data; the last two throw until an `Initialise` has logged in.
  /// All three send the credentials of the latest login.
  static Sdk::PlayFab::PlayFabApi ClientAPI();
  static Sdk::PlayFab::PlayFabApi CloudScriptAPI() { return DataAPI(); }
  static Sdk::PlayFab::PlayFabApi DataAPI();

  static const PlayFabVersionLookup& PlayFabVersion();
  static const Nimbrel::DeveloperStatus::RemoteDeveloperStatusInfo& RemoteDeveloperStatusInfo();
  /// Lets one server function or save talk to the back end at a time.
  static Core::MainThreadLock& UpdatePlayFabDataLock();

  /// Throws `PlayFabAPIException` if there is an error.
  static void VerifyPlayFabError(const std::optional<Sdk::PlayFab::PlayFabError>& error, bool logError);
  template <class T> static void VerifyPlayFabError(const Sdk::PlayFab::PlayFabResult<T>& answer, bool logError) {
    VerifyPlayFabError(answer.Error, logError);
  }

private:
  void SetServerTime(Engine::DateTime time);

  PlayFabAuthenticationAdapter authentication{*this};
  std::unique_ptr<IInventoryInterface> inventory;
  std::unique_ptr<IUserDataInterface> userData;
  std::unique_ptr<Nimbrel::Server::ISocialInterface> social;
  std::unique_ptr<ITitleDataInterface> titleData;
  std::unique_ptr<IServerScriptInterface> serverScript;
  /// The server's clock read `serverStartTimeUTC` when the application's read `serverTimeSetAt`.
  Engine::DateTime serverStartTimeUTC;
  double serverTimeSetAt = 0;
  int scPurchasableModifierIndex = 0;
};

/// Makes a call whose error answer is logged and thrown, and gives its result.
template <class Request> Engine::Task<typename Request::Result> CallPlayFab(Request request) {
  const bool forEntity = Request::Call.credential == Sdk::PlayFab::Credential::EntityToken;
  auto answer =
      co_await (forEntity ? PlayFabServerAdapter::DataAPI() : PlayFabServerAdapter::ClientAPI()).Call(request);
  PlayFabServerAdapter::VerifyPlayFabError(answer, true);
  co_return std::move(*answer.Result);
}

} // namespace Kivo4
