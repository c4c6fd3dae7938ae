#pragma once

#include "backend/interfaces/IServerInterface.h"
#include "backend/local/LocalAuthenticationAdapter.h"
#include "backend/local/LocalInventoryAdapter.h"
#include "backend/local/LocalServerScriptAdapter.h"
#include "backend/local/LocalSocialAdapter.h"
#include "backend/local/LocalTitleDataAdapter.h"
#include "backend/local/LocalUserDataAdapter.h"

namespace Nimbrel::LocalServer {

/// A back end over files in the data folder, for trying client logic without a server. It is a library: it lacks what
/// the game's start-up needs, and nothing selects it. All parts but the first throw until somebody has logged in.
class LocalServerAdapter final : public Engine::Object, public Kivo4::IServerInterface {
public:
  LocalServerAdapter(LocalCatalogs catalogItems, TitleDataByVersion titleData,
                     std::shared_ptr<LocalProxyScripts> proxyScripts, float simulatedDelay);

  LocalAuthenticationAdapter& Authentication() override { return localAuthenticationAdapter; }
  LocalInventoryAdapter& Inventory() override { return WhenLoggedIn(*localInventoryAdapter); }
  LocalUserDataAdapter& UserData() override { return WhenLoggedIn(localUserDataAdapter); }
  LocalTitleDataAdapter& TitleData() override { return WhenLoggedIn(localTitleDataAdapter); }
  LocalSocialAdapter& Social() override { return WhenLoggedIn(localSocialAdapter); }
  LocalServerScriptAdapter& ServerScript() override { return WhenLoggedIn(localServerScriptAdapter); }

  Engine::DateTime ServerTimeUTCNow() const override { return Engine::DateTime::UtcNow(); }
  std::string ServerSettingsVersion() const override { return {}; }
  std::string CatalogVersion() const override { return {}; }
  std::string TitleDataVersion() const override { return {}; }

  /// Logs in as this device.
  Engine::Task<> Initialise() override;
  void InitFinal() override {}

private:
  template <class Part> Part& WhenLoggedIn(Part& part) const {
    localAuthenticationAdapter.ActiveUser(); // Throws without one.
    return part;
  }

  LocalAuthenticationAdapter localAuthenticationAdapter;
  std::shared_ptr<LocalInventoryAdapter> localInventoryAdapter;
  LocalUserDataAdapter localUserDataAdapter;
  LocalSocialAdapter localSocialAdapter;
  LocalTitleDataAdapter localTitleDataAdapter;
  LocalServerScriptAdapter localServerScriptAdapter;
};

} // namespace Nimbrel::LocalServer
