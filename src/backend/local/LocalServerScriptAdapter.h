#pragma once

#include "backend/interfaces/IServerScriptInterface.h"
#include "engine/content/Asset.h"

#include <map>

namespace Nimbrel::LocalServer {

class LocalInventoryAdapter;

/// A game derives from this to stand in for its server functions.
class LocalProxyScripts : public Engine::Asset {
public:
  /// By function name.
  using Table = std::map<std::string, Engine::Delegate<Engine::Task<Engine::Json>(Engine::Json)>>;

  /// `inventory` is that of the back end which will run them.
  virtual Table Scripts(Engine::Ref<LocalInventoryAdapter> inventory) const = 0;

private:
  ENGINE_TYPE(LocalProxyScripts);
};

/// Runs server functions as local scripts, at once. An unknown name throws from the call itself.
class LocalServerScriptAdapter final : public Kivo4::IServerScriptInterface {
public:
  /// Without scripts every call fails.
  LocalServerScriptAdapter(std::shared_ptr<LocalProxyScripts> scripts, Engine::Ref<LocalInventoryAdapter> inventory);

  using IServerScriptInterface::ExecuteFunctionAsync;
  /// "Prefix-Name" runs the script "Name". The form with a request record takes the whole name.
  Engine::Task<Engine::Json> ExecuteFunctionAsync(std::string functionName, Engine::Json arguments,
                                                  Kivo4::Version version = {},
                                                  Engine::CancellationToken token = {}) override;

private:
  Engine::Task<Engine::Json> ExecuteRequestAsync(std::string functionName, Engine::Json request, Kivo4::Version,
                                                 Engine::CancellationToken) override;

  std::shared_ptr<LocalProxyScripts> owner;
  LocalProxyScripts::Table proxyScripts;
};

} // namespace Nimbrel::LocalServer
