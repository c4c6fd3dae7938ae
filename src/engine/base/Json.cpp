/*
 * Wraps the JSON library's parsing and printing. `ParseJson` scans the raw text for its depth
 * before the parser builds a tree from it, and turns the library's errors into `JsonException`.
 */
#include "engine/base/Json.h"

#include "engine/base/Errors.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

/// Copying and printing a tree recurse, so outside input must not choose its depth.
constexpr int MaxDepth = 128;

// Counts open brackets without checking that they match, which is left to the parser. Brackets
// inside strings don't count, and a backslash there skips the next character, so an escaped quote
// doesn't end the string. 128 levels pass; the 129th opening bracket stops the scan.
bool NestsTooDeeply(std::string_view text) {
  int depth = 0;
  bool inText = false;
  for (const char *at = text.data(), *end = at + text.size(); at < end; ++at) {
    if (*at == '"')
      inText = !inText;
    else if (inText)
      at += *at == '\\' && at + 1 < end ? 1 : 0;
    else if (*at == ']' || *at == '}')
      --depth;
    else if ((*at == '[' || *at == '{') && ++depth > MaxDepth)
      return true;
  }
  return false;
}

} // namespace

Json ParseJson(std::string_view text, std::string_view source) {
  const std::string prefix = source.empty() ? "" : fmt::format("{}: ", source);
  if (NestsTooDeeply(text))
    throw JsonException(prefix + "the JSON is nested too deeply");
  try {
    return Json::parse(text);
  } catch (const Json::exception& exception) {
    std::string_view problem = exception.what();
    // The library's messages start with a bracketed identifier, which is dropped up to and
    // including "] ".
    problem.remove_prefix(problem.find("] ") + 2);
    // The library quotes what it last read, which may be a secret.
    throw JsonException(prefix + std::string(problem.substr(0, problem.find("; last read"))));
  }
}

std::string JsonText(const Json& json, int indent) {
  // The `false` leaves non-ASCII characters as UTF-8 instead of escaping them.
  return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string MemberNames(const Json& json) {
  std::string names;
  if (json.is_object())
    for (const auto& [name, value] : json.items())
      names += (names.empty() ? "" : ", ") + name;
  return names;
}

} // namespace Engine
