/*
 * Maps paths to handlers and holds the checks they share. Static CallTable objects fill the map as
 * the program starts; Serve then looks up a path and runs the wrapper made by Enter, which
 * authenticates where needed, parses the body and checks the entity before the handler proper
 * runs. Refusals are thrown as CallError.
 */
#include "host/calls/CallTable.h"

#include "host/store/Passes.h"

using namespace Engine;

namespace Kivo4::Host {

// The map is made on first use, so it exists whichever source file's static object registers
// first.
std::map<std::string_view, CallTable::Handler>& CallTable::Handlers() {
  static std::map<std::string_view, Handler> handlers;
  return handlers;
}

// The map keeps only a view of the path, whose text must live as long as the program. A path
// entered twice keeps its first handler.
void CallTable::Add(std::string_view path, Handler handler) {
  Handlers().emplace(path, std::move(handler));
}

Json CallTable::Serve(const Context& context, const std::string& path, const HttpRequest& request) {
  const auto found = Handlers().find(path);
  if (found == Handlers().end() || request.method != "POST")
    throw CallError(ErrorCode::APINotEnabledForGameClientAccess, "The host has no such call");
  return found->second(context, request);
}

Json CallTable::Body(const HttpRequest& request) {
  Json body;
  try {
    body = ParseJson(request.body);
  } catch (const JsonException&) {
    // The parser's message quotes the text, which may hold a secret.
  }
  // Still null after a parse failure, so empty, malformed and non-object bodies all end here.
  if (!body.is_object())
    throw CallError(ErrorCode::InvalidParams, "The body is not a JSON object");
  return body;
}

Player CallTable::Authenticate(const Context& context, PlayFab::Credential credential, const HttpRequest& request) {
  const bool isEntityCall = credential == PlayFab::Credential::EntityToken;
  const std::string secret =
      request.headers.Find(isEntityCall ? PlayFab::EntityTokenHeader : PlayFab::SessionTicketHeader).value_or("");
  if (secret.empty())
    throw CallError(isEntityCall ? ErrorCode::EntityTokenMissing : ErrorCode::NotAuthenticated,
                    "The call carries no credential");
  // The kind is part of the search, so a session ticket does not pass as an entity token.
  const auto pass = FindPass(context, isEntityCall ? PassKind::EntityToken : PassKind::SessionTicket, secret);
  if (!pass)
    throw CallError(isEntityCall ? ErrorCode::EntityTokenInvalid : ErrorCode::InvalidSessionTicket,
                    "The credential is unknown");
  if (pass->expired)
    throw CallError(isEntityCall ? ErrorCode::EntityTokenExpired : ErrorCode::InvalidSessionTicket,
                    "The credential has expired");
  return {context, pass->player};
}

void CallTable::RequireOwnEntity(const Player& caller, const std::optional<PlayFab::EntityKey>& entity) {
  if (!entity)
    return;
  const PlayFab::EntityKey own = EntityOf(caller);
  // An entity without a type is accepted when its id matches.
  if (entity->Id != own.Id || (!entity->Type.empty() && entity->Type != own.Type))
    throw CallError(ErrorCode::NotAuthorized, "The entity is not the caller's");
}

PlayFab::EntityKey EntityOf(const Player& player) {
  return {player.EntityId(), PlayFabKeys::PlayerEntityType_TitlePlayerAccount};
}

void RequirePlainName(const std::string& name) {
  constexpr size_t LongestName = 100;
  // Takes an unsigned char because std::isalnum is undefined for negative values.
  const auto isPlain = [](unsigned char letter) {
    return std::isalnum(letter) || std::string_view("()_-.").find(letter) != std::string_view::npos;
  };
  // "save(1).dat" passes and "a/b" does not. Emptiness needs its own test, as all_of holds for an
  // empty name.
  if (name.empty() || name.size() > LongestName || !std::ranges::all_of(name, isPlain))
    throw CallError(ErrorCode::InvalidParams,
                    fmt::format("A name has up to {} letters, digits and ( ) _ - .", LongestName));
}

} // namespace Kivo4::Host
