#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace Engine {

/// A JSON tree that keeps its keys in order. Sources that look inside one include <nlohmann/json.hpp>.
/// Copy one with `=` or parentheses: `Json{other}` is a list that holds it.
using Json = nlohmann::ordered_json;

/// Throws `JsonException`, naming `source`, for malformed or absurdly nested text.
Json ParseJson(std::string_view text, std::string_view source = {});

/// Compact unless `indent` is given. Invalid UTF-8 is replaced instead of refused.
std::string JsonText(const Json& json, int indent = -1);
/// The names of an object's members, in order, for a log line that must not show their values. None for a non-object.
std::string MemberNames(const Json& json);

} // namespace Engine
