#include "foundation/developer/DebugAdID.h"

#include "engine/base/AppStatic.h"
#include "engine/base/Log.h"
#include "engine/net/Http.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/Record.h"
#include "engine/scene/Application.h"

using namespace Engine;

namespace Nimbrel::Utility {
namespace {

struct IDClass {
  std::optional<std::vector<std::string>> identifiers;

  ENGINE_RECORD(identifiers);
};

AppStatic<bool> isDebugUser;

Task<bool> IsListed() {
  const std::string& server = App().Settings().Options<ResourceServerOptions>().address;
  if (server.empty())
    throw InvalidOperationException("No resource server is set.");
  const std::string body = co_await Http::Fetch(HttpRequest::Get(server + "/Config/debugIDs.json"));
  const auto list = FromJsonText<std::optional<IDClass>>(body).value_or(IDClass()).identifiers;
  // The line names the kind of list and keeps the identifiers out of the log.
  Log::Info("[Ad ID] {}", list ? "vector<string>" : "");
  const bool listed = list && std::ranges::count(*list, Platform::DeviceIdentifier()) > 0;
  co_return listed;
}

} // namespace

bool DebugAdID::IsDebugUser() {
  return *isDebugUser;
}

Task<bool> DebugAdID::SearchDebugUser() {
  const Task<bool> listed = IsListed();
  const Error error = co_await listed.Settled();
  if (error)
    Log::Error("[Debug Lookup] failed to lookup identifer with error {}", error.ToString());
  *isDebugUser = !error && listed.Result();
  co_return IsDebugUser();
}

} // namespace Nimbrel::Utility
