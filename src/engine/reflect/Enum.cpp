/*
 * Translates between an enumerator's value and its name by a linear search of the table, where the
 * first match wins.
 */
#include "engine/reflect/Enum.h"

#include <algorithm>
#include <cctype>

namespace Engine {

std::string EnumeratorName(std::span<const Enumerator> enumerators, long long value) {
  const auto found = std::ranges::find(enumerators, value, &Enumerator::value);
  return found != enumerators.end() ? std::string(found->name) : std::to_string(value);
}

std::optional<long long> EnumeratorValue(std::span<const Enumerator> enumerators, std::string_view name) {
  // The parameter is unsigned because `tolower` is undefined for the negative values that a plain
  // `char` can have.
  const auto lower = [](unsigned char letter) { return std::tolower(letter); };
  for (const Enumerator& enumerator : enumerators)
    if (std::ranges::equal(enumerator.name, name, {}, lower, lower))
      return enumerator.value;
  return std::nullopt;
}

} // namespace Engine
