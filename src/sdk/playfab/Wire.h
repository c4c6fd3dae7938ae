// What the records of all PlayFab calls are made of. A request names its endpoint as `Call` and its answer as `Result`.
#pragma once

#include "engine/base/DateTime.h"
#include "engine/reflect/Record.h"

/// For `ENGINE_RECORD`: a field without which the record is refused, and one that is left out when it has no value.
#define PLAYFAB_REQUIRED(field) (field, #field, ::Engine::Required)
#define PLAYFAB_OPTIONAL(field) (field, #field, ::Engine::OmitIfNone)

namespace Sdk::PlayFab {

template <class Value> using Map = Engine::OrderedMap<std::string, Value>;

enum class Credential { None, SessionTicket, EntityToken };
inline constexpr const char* SessionTicketHeader = "X-Authorization";
inline constexpr const char* EntityTokenHeader = "X-EntityToken";

struct Endpoint {
  std::string_view path;
  Credential credential;
};

struct EmptyResult {
  ENGINE_RECORD();
};

struct EntityKey {
  std::string Id;
  std::string Type;

  ENGINE_RECORD(PLAYFAB_REQUIRED(Id), Type);
};

} // namespace Sdk::PlayFab
