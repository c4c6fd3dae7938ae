/*
 * Pairs a key with a value and offers searches over a range of such pairs. Both Get overloads and
 * ForValue stop at the first match, whereas ToDictionary walks the whole range and lets later
 * entries overwrite earlier ones, so a list with duplicate keys can give different answers. The
 * helpers for text and for missing parts choose their branch at compile time, by what the part's
 * type supports.
 */
#pragma once

#include "engine/base/FormatText.h"
#include "engine/base/Log.h"
#include "engine/reflect/Record.h"
#include "foundation/objects/DisplayText.h"

#include <ranges>

namespace Nimbrel::Objects {

struct GenericMappingBase {
protected:
  // The first branch that compiles wins, so a type with its own ToString does not reach the
  // general formatting below it. The optional branch unwraps its content by recursion, and a type
  // that fits no branch prints its type name instead of its value.
  template <class T> static std::string TextOf(const T& part) {
    if constexpr (Engine::NamedEnum<T>)
      return Engine::EnumName(part);
    else if constexpr (requires { part.ToString(); })
      return part.ToString();
    else if constexpr (std::convertible_to<T, Engine::FormatArgument>)
      return Engine::FormatArgument(part).ToString();
    else if constexpr (requires { DisplayText(&*part); })
      return part ? DisplayText(&*part) : "";
    else if constexpr (requires { part.has_value(); })
      return part ? TextOf(*part) : "";
    else
      return std::string(Engine::FullTypeName<T>());
  }
};

/// One authored pair: `{"key": ..., "value": ...}`.
template <class TKey, class TValue> struct GenericMapping : GenericMappingBase {
  using Key = TKey;
  using Value = TValue;

  GenericMapping() = default;
  GenericMapping(TKey key, TValue value) : key(std::move(key)), value(std::move(value)) {}

  std::string ToString() const { return TextOf(key) + " -> " + TextOf(value); }

  // The braces value-initialise, so a default mapping of int to bool holds 0 and false.
  TKey key{};
  TValue value{};

  ENGINE_RECORD(key, value);
};

/// Look-ups in a list of mappings.
namespace GenericMappingUtility {

template <class Mappings> using KeyOf = typename std::ranges::range_value_t<Mappings>::Key;
template <class Mappings> using ValueOf = typename std::ranges::range_value_t<Mappings>::Value;

/// Only a reference or an optional can be missing.
template <class T> bool IsMissing([[maybe_unused]] const T& part) {
  // A plain int or string has no such operator, so a key of 0 or an empty string counts as
  // present.
  if constexpr (requires { part.operator->(); })
    return !part;
  else
    return false;
}

/// The value of the first mapping that fits.
template <class Mappings, std::predicate<const std::ranges::range_value_t<Mappings>&> Predicate>
ValueOf<Mappings> Get(const Mappings& mappings, Predicate predicate, ValueOf<Mappings> fallback = {}) {
  for (const auto& mapping : mappings)
    if (predicate(mapping))
      return mapping.value;
  // When the caller gives no fallback, this is a default value that looks the same as a stored
  // default. ForValue's result tells the two apart.
  return fallback;
}

template <class Mappings>
ValueOf<Mappings> Get(const Mappings& mappings, const KeyOf<Mappings>& key, ValueOf<Mappings> fallback = {}) {
  return Get(mappings, [&key](const auto& mapping) { return mapping.key == key; }, std::move(fallback));
}

/// Of two mappings with one key, the later wins.
template <class Mappings> Engine::OrderedMap<KeyOf<Mappings>, ValueOf<Mappings>> ToDictionary(Mappings&& mappings) {
  Engine::OrderedMap<KeyOf<Mappings>, ValueOf<Mappings>> dictionary;
  int index = 0;
  for (const auto& mapping : mappings) {
    if (IsMissing(mapping.key))
      Engine::Log::Warning("Invalid key value {}in generic mapping. Can't have null key value in dictionary",
                           std::ranges::random_access_range<Mappings> ? fmt::format("at index {} ", index) : "");
    else
      dictionary[mapping.key] = mapping.value;
    // Skipped entries are counted too, so a missing key in the third mapping is reported at index
    // 2.
    ++index;
  }
  return dictionary;
}

/// Calls back with the value of the first mapping for `key`. With `nullCheck` a missing value counts as not found.
template <class Mappings>
bool ForValue(const Mappings& mappings, const KeyOf<Mappings>& key,
              const Engine::Delegate<void(const ValueOf<Mappings>&)>& callback, bool nullCheck = false) {
  const auto found = std::ranges::find_if(mappings, [&key](const auto& mapping) { return mapping.key == key; });
  // The end check comes first, because found may be dereferenced only when a mapping matched.
  if (found == std::ranges::end(mappings) || (nullCheck && IsMissing(found->value)))
    return false;
  callback(found->value);
  return true;
}

} // namespace GenericMappingUtility

} // namespace Nimbrel::Objects
