#pragma once

#include "backend/models/Version.h"
#include "backend/models/functions/ServerFunction.h"
#include "engine/tasks/Task.h"

#include <nlohmann/json.hpp>

namespace Kivo4 {

/// A function's response, and the whole result it was read from, which may hold player records too.
template <class Function> struct FunctionResult : Function::Response {
  Engine::Json Raw;
};

/// Runs the rules that live on the back end. Every result is a JSON object.
class IServerScriptInterface {
public:
  virtual ~IServerScriptInterface() = default;

  /// With a plain object of arguments. The player is not told of a failure.
  virtual Engine::Task<Engine::Json> ExecuteFunctionAsync(std::string functionName, Engine::Json arguments,
                                                          Version version = {},
                                                          Engine::CancellationToken token = {}) = 0;

  /// With a request record, which is stamped in place. A failure is shown to the player before it is passed on.
  template <std::derived_from<AzureRequestCommon> Request>
  Engine::Task<Engine::Json> ExecuteFunctionAsync(std::string functionName, Request& request, Version version = {},
                                                  Engine::CancellationToken token = {}) {
    Stamp(request);
    return ExecuteRequestAsync(std::move(functionName), Engine::ToJson(request), std::move(version), std::move(token));
  }

  /// The same by the function's holder, with the result read.
  template <class Function> Engine::Task<FunctionResult<Function>> Execute(typename Function::Request request = {}) {
    return ReadResult<Function>(ExecuteFunctionAsync(Function::FunctionName, request));
  }

protected:
  virtual void Stamp(AzureRequestCommon& /*request*/) const {}
  virtual Engine::Task<Engine::Json> ExecuteRequestAsync(std::string functionName, Engine::Json request,
                                                         Version version, Engine::CancellationToken token) {
    return ExecuteFunctionAsync(std::move(functionName), std::move(request), std::move(version), std::move(token));
  }

private:
  template <class Function> static Engine::Task<FunctionResult<Function>> ReadResult(Engine::Task<Engine::Json> call) {
    FunctionResult<Function> result;
    result.Raw = co_await call;
    Engine::JsonReader(result.Raw, {.source = Function::FunctionName}).Read<typename Function::Response>(result);
    co_return result;
  }
};

/// The functions that the back-end code calls itself.
namespace InternalCloudScriptFunctions {
inline constexpr const char* PurchaseItem = "PurchaseItem";
inline constexpr const char* RevokeItems = "RevokeItems";
inline constexpr const char* SendFriendRequest = "SendFriendRequest";
inline constexpr const char* AcceptFriendRequest = "AcceptFriendRequest";
inline constexpr const char* RejectFriendRequest = "RejectFriendRequest";
inline constexpr const char* CancelFriendRequest = "CancelFriendRequest";
inline constexpr const char* RemoveFriend = "RemoveFriend";
inline constexpr const char* DebugRemoveCurrency = "DebugRemoveCurrency";
inline constexpr const char* DebugGrantCurrency = "DebugGrantCurrency";
inline constexpr const char* DebugClearSaveData = "DebugClearSaveData";
inline constexpr const char* DebugGrantItem = "DebugGrantItem";
} // namespace InternalCloudScriptFunctions

} // namespace Kivo4
