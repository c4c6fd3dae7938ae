#pragma once

#include <array>
#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Names the enumerators of an enumeration declared just above: `ENGINE_ENUM(EMode, Slow, Fast);`
#define ENGINE_ENUM(Name, ...) BOOST_DESCRIBE_ENUM(Name, __VA_ARGS__) static_assert(true)
/// The same inside a class.
#define ENGINE_NESTED_ENUM(Name, ...) BOOST_DESCRIBE_NESTED_ENUM(Name, __VA_ARGS__) static_assert(true)
/// Declares and names one whose values count up from 0: `ENGINE_DEFINE_ENUM(EMode, Slow, Fast);`
#define ENGINE_DEFINE_ENUM(Name, ...)                                                                                  \
  enum class Name { __VA_ARGS__ };                                                                                     \
  ENGINE_ENUM(Name, __VA_ARGS__)

namespace Engine {

struct Enumerator {
  std::string_view name;
  long long value;
};

template <class E>
concept NamedEnum = boost::describe::has_describe_enumerators<E>::value;

template <template <class...> class List, class... Described> constexpr auto ListEnumerators(List<Described...>) {
  return std::array<Enumerator, sizeof...(Described)>{
      Enumerator{Described::name, static_cast<long long>(Described::value)}...};
}

/// Empty for an enumeration without `ENGINE_ENUM`.
template <class E> std::span<const Enumerator> EnumeratorsOf() {
  if constexpr (NamedEnum<E>) {
    static constexpr auto all = ListEnumerators(boost::describe::describe_enumerators<E>{});
    return all;
  } else {
    return {};
  }
}

std::string EnumeratorName(std::span<const Enumerator> enumerators, long long value);
std::optional<long long> EnumeratorValue(std::span<const Enumerator> enumerators, std::string_view name);

/// The enumerator's name, or its number if it has none.
template <NamedEnum E> std::string EnumName(E value) {
  return EnumeratorName(EnumeratorsOf<E>(), static_cast<long long>(value));
}

/// The enumerator of that name, in any letter case.
template <NamedEnum E> std::optional<E> ParseEnum(std::string_view name) {
  const auto value = EnumeratorValue(EnumeratorsOf<E>(), name);
  return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E> std::vector<E> EnumValues() {
  std::vector<E> values;
  for (const Enumerator& enumerator : EnumeratorsOf<E>())
    values.push_back(static_cast<E>(enumerator.value));
  return values;
}

} // namespace Engine
