#include "backend/local/LocalServerAdapter.h"

#include "engine/platform/Platform.h"

using namespace Engine;

namespace Nimbrel::LocalServer {

LocalServerAdapter::LocalServerAdapter(LocalCatalogs catalogItems, TitleDataByVersion titleData,
                                       std::shared_ptr<LocalProxyScripts> proxyScripts, float simulatedDelay)
    : localAuthenticationAdapter(simulatedDelay),
      localInventoryAdapter(std::make_shared<LocalInventoryAdapter>(std::move(catalogItems), simulatedDelay)),
      localUserDataAdapter(simulatedDelay), localTitleDataAdapter(std::move(titleData), simulatedDelay),
      localServerScriptAdapter(std::move(proxyScripts), localInventoryAdapter) {}

Task<> LocalServerAdapter::Initialise() {
  // The id becomes a folder's name, so it must not be the secret one that logs in to the real back end.
  co_await Authentication().LoginAnonymous(Platform::DeviceIdentifier(), false);
}

} // namespace Nimbrel::LocalServer
