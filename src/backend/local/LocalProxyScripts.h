#pragma once

#include "backend/local/LocalServerScriptAdapter.h"

namespace Kivo4 {

/// This game's stand-ins for a few server functions. Each answers with an empty object.
class LocalProxyScripts : public Nimbrel::LocalServer::LocalProxyScripts {
public:
  Table Scripts(Engine::Ref<Nimbrel::LocalServer::LocalInventoryAdapter> inventory) const override;

private:
  ENGINE_TYPE(LocalProxyScripts);
};

} // namespace Kivo4
