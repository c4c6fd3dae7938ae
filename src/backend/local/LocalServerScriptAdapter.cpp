/*
 * Finds a server function by name in a table of local scripts and runs it, ignoring the version
 * and the token. `ExecuteFunctionAsync` only strips a prefix before it joins the path of
 * `ExecuteRequestAsync`.
 */
#include "backend/local/LocalServerScriptAdapter.h"

#include "engine/base/Strings.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Nimbrel::LocalServer {

ENGINE_REGISTER(LocalProxyScripts, type) {
  type.Base<Asset>();
}

// `owner` must be declared before `proxyScripts`, whose initialiser reads it; `scripts` has been
// moved from by then.
LocalServerScriptAdapter::LocalServerScriptAdapter(std::shared_ptr<LocalProxyScripts> scripts,
                                                   Ref<LocalInventoryAdapter> inventory)
    : owner(std::move(scripts)),
      proxyScripts(owner ? owner->Scripts(std::move(inventory)) : LocalProxyScripts::Table()) {}

Task<Json> LocalServerScriptAdapter::ExecuteFunctionAsync(std::string functionName, Json arguments,
                                                          Kivo4::Version version, CancellationToken token) {
  // "Store-PurchaseItem" gives "PurchaseItem", and a name without a dash is used whole. Only the
  // second piece counts, so "A-B-C" runs "B".
  const std::vector<std::string> pieces = Split(functionName, '-');
  return ExecuteRequestAsync(pieces.size() > 1 ? pieces[1] : functionName, std::move(arguments), version, token);
}

Task<Json> LocalServerScriptAdapter::ExecuteRequestAsync(std::string functionName, Json request, Kivo4::Version,
                                                         CancellationToken) {
  const auto script = proxyScripts.find(functionName);
  if (script == proxyScripts.end())
    throw InvalidOperationException("No local proxy script found for function name: " + functionName);
  // Null becomes an empty object, so a script can read its arguments as a record.
  return script->second(request.is_null() ? Json::object() : std::move(request));
}

} // namespace Nimbrel::LocalServer
