#pragma once

#include "engine/base/Random.h"
#include "engine/reflect/Type.h"

#include <fmt/core.h>
#include <map>

namespace Nimbrel::Helpers {

/// Compares with the text form of each element. One that is optional and absent is skipped.
template <class T> bool IsStringEqualsEither(std::string_view a, const std::vector<T>& b) {
  return std::ranges::any_of(b, [a](const T& element) {
    if constexpr (requires { element.has_value(); })
      return element && fmt::format("{}", *element) == a;
    else
      return fmt::format("{}", element) == a;
  });
}

/// -1 when it is not there.
template <class T> int IndexOf(const std::vector<T>& array, const std::type_identity_t<T>& value) {
  const auto found = std::ranges::find(array, value);
  return found == array.end() ? -1 : static_cast<int>(found - array.begin());
}

template <class T> bool ArrayContains(const std::vector<T>& array, const std::type_identity_t<T>& element) {
  return IndexOf(array, element) >= 0;
}

template <class T> bool ArrayContains(const std::vector<T>& array, const std::type_identity_t<T>& element, int& index) {
  return (index = IndexOf(array, element)) >= 0;
}

/// The first match, or else the default value.
template <class T> T Find(const std::vector<T>& array, std::predicate<const T&> auto predicate) {
  const auto found = std::ranges::find_if(array, predicate);
  return found == array.end() ? T{} : *found;
}

template <class T> bool ArrayValueComparison(const std::vector<T>& array, const std::vector<T>& otherArray) {
  return array == otherArray;
}

template <class T> [[nodiscard]] std::vector<T> Add(std::vector<T> array, std::type_identity_t<T> newValue) {
  array.push_back(std::move(newValue));
  return array;
}

template <class T> void AddUniqueValue(std::vector<T>& list, const std::type_identity_t<T>& item) {
  if (!ArrayContains(list, item))
    list.push_back(item);
}

template <class T> void AddUniqueValues(std::vector<T>& list, const std::ranges::range auto& collection) {
  for (const auto& item : collection)
    AddUniqueValue(list, item);
}

/// Both leave out the first match only.
template <class T> [[nodiscard]] std::vector<T> Remove(std::vector<T> array, std::predicate<const T&> auto predicate) {
  if (const auto found = std::ranges::find_if(array, predicate); found != array.end())
    array.erase(found);
  return array;
}

template <class T> [[nodiscard]] std::vector<T> Remove(std::vector<T> array, const std::type_identity_t<T>& value) {
  return Remove(std::move(array), [&value](const T& element) { return element == value; });
}

/// Leaves out what is absent, and texts that are empty.
template <class T> [[nodiscard]] std::vector<T> RemoveNullValuesFromCollection(std::vector<T> origin) {
  std::erase_if(origin, [](const T& element) {
    if constexpr (std::same_as<T, std::string>)
      return element.empty();
    else if constexpr (std::same_as<T, std::optional<std::string>>)
      return !element || element->empty();
    else
      return !element;
  });
  return origin;
}

/// A fraction becomes the nearest whole number, and a half the even one.
template <class T, class U> std::vector<T> ArrayCast(const std::vector<U>& array) {
  std::vector<T> converted;
  for (const U& element : array) {
    if constexpr (std::same_as<T, std::string>)
      converted.push_back(fmt::format("{}", element));
    else if constexpr (std::integral<T> && !std::same_as<T, bool> && std::floating_point<U>)
      converted.push_back(static_cast<T>(std::llrint(element)));
    else
      converted.push_back(static_cast<T>(element));
  }
  return converted;
}

/// A shallow copy: of a record, or of an object's registered fields.
template <class T> auto CloneData(const T& original) {
  if constexpr (std::derived_from<T, Engine::Object>)
    return Engine::Clone(original);
  else
    return original;
}

/// Sorts the array too. Throws when `outValues` already holds one of its values.
template <class T> void CountArrayFrequencies(std::vector<T>& array, std::map<T, int>& outValues) {
  std::ranges::sort(array);
  for (std::size_t i = 0; i < array.size(); ++i) {
    if (i > 0 && array[i] == array[i - 1])
      ++outValues[array[i]];
    else if (!outValues.emplace(array[i], 1).second)
      throw Engine::ArgumentException("An item with the same key has already been added.");
  }
}

/// Fills the gaps of `newer` from `older`.
template <class Map> Map& MergeDictionaries(const Map& older, Map& newer) {
  for (const auto& [key, value] : older)
    if (!newer.contains(key))
      newer[key] = value;
  return newer;
}

template <class T> void Resize(std::vector<T>& list, int newCount) {
  list.resize(std::max(newCount, 0));
}

template <class T> void SwapElements(std::vector<T>& list, int index1, int index2) {
  std::swap(Engine::At(list, index1), Engine::At(list, index2));
}

/// Not fair: the first and last elements always move, and three always end in the same order.
template <class T> void Shuffle(std::vector<T>& list) {
  const int count = static_cast<int>(list.size());
  for (int i = count - 1; i >= 2; --i)
    SwapElements(list, i, Engine::Random::Range(1, i));
  if (count >= 2)
    SwapElements(list, 0, count == 2 ? 1 : Engine::Random::Range(1, count - 1));
}

/// Makes every order equally likely.
template <class T> void ShuffleArray(std::vector<T>& array) {
  const int count = static_cast<int>(array.size());
  for (int i = 0; i < count; ++i)
    SwapElements(array, i, Engine::Random::Range(i, count));
}

} // namespace Nimbrel::Helpers
