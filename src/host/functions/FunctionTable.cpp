/*
 * Receives every ExecuteFunction call, finds the function by name and turns its outcome into a
 * result. A soft refusal becomes an ordinary response with an error code, and a hard one becomes
 * the result's Error.
 */
#include "host/functions/FunctionTable.h"

#include "sdk/playfab/EntityCalls.h"

using namespace Engine;

namespace Kivo4::Host {

namespace {

// The map is made on first use, because the FunctionTable objects of other source files fill it
// during static initialisation, whose order across files is not fixed.
std::map<std::string_view, Function>& Functions() {
  static std::map<std::string_view, Function> functions;
  return functions;
}

/// Holds no other member of the response: an empty record in it would replace the client's.
Json Refusal(const Function& function, EBlunkError code) {
  Json result = ToJson(AzureResponseCommon{.BlunkError = code});
  const Json blank = function.blank().json;
  // Sets the response's own flags to false, whatever their defaults, so that a refusal does not
  // read as a success.
  for (const auto& member : blank.items())
    if (member.value().is_boolean())
      result[member.key()] = false;
  return result;
}

Json Run(const Player& player, const std::string& name, const Json& parameter) {
  const auto found = Functions().find(name);
  if (found == Functions().end())
    throw HardRefusal("The host has no such function");
  try {
    // Refusals are caught outside the transaction, so they pass through it as exceptions.
    return player.context.database.Transaction([&] { return found->second.run(player, parameter).json; });
  } catch (const SoftRefusal& refusal) {
    return Refusal(found->second, refusal.code);
  }
}

PlayFab::ExecuteFunctionResult ExecuteFunction(const Player& player, const PlayFab::ExecuteFunctionRequest& request) {
  PlayFab::ExecuteFunctionResult result{.FunctionName = request.FunctionName};
  try {
    // A call without a parameter is read as an empty object.
    result.FunctionResult = Run(player, request.FunctionName,
                                request.FunctionParameter.is_null() ? Json::object() : request.FunctionParameter);
  } catch (const HardRefusal& refusal) {
    result.Error = PlayFab::FunctionExecutionError{
        .Error = EnumName(ErrorCode::CloudScriptAzureFunctionsHTTPRequestError), .Message = refusal.what()};
  }
  return result;
}

const CallTable calls(ExecuteFunction);

} // namespace

FunctionTable::FunctionTable(std::initializer_list<Function> functions) {
  for (const Function& function : functions)
    Functions().emplace(function.name, function);
}

} // namespace Kivo4::Host
