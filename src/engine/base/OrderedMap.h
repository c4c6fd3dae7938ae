/*
 * Holds the pairs in one vector and finds them by comparing keys, so a key needs `==` but no hash
 * or order. On a missing key `[]` appends a default value and `at` throws. Adding or erasing
 * entries may move others, which ends the use of references and iterators taken before.
 */
#pragma once

#include "engine/base/Errors.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Engine {

/// A small map that keeps its entries in the order they were added. Look-ups are linear.
template <class Key, class Value> class OrderedMap {
public:
  using key_type = Key;
  using mapped_type = Value;
  using value_type = std::pair<Key, Value>;

  OrderedMap() = default;
  // Taken over unchecked: of two entries with one key, look-ups find the first, and `erase`
  // removes both.
  OrderedMap(std::initializer_list<value_type> entries) : entries(entries) {}

  auto begin() { return entries.begin(); }
  auto end() { return entries.end(); }
  auto begin() const { return entries.begin(); }
  auto end() const { return entries.end(); }
  std::size_t size() const { return entries.size(); }
  bool empty() const { return entries.empty(); }
  void clear() { entries.clear(); }

  auto find(const Key& key) { return std::ranges::find(entries, key, &value_type::first); }
  auto find(const Key& key) const { return std::ranges::find(entries, key, &value_type::first); }
  bool contains(const Key& key) const { return find(key) != end(); }
  std::size_t erase(const Key& key) {
    // The key is copied, as the caller's may lie in an entry that moves during the erasing.
    return std::erase_if(entries, [key](const value_type& entry) { return entry.first == key; });
  }

  Value& operator[](const Key& key) {
    const auto found = find(key);
    return found != end() ? found->second : entries.emplace_back(key, Value()).second;
  }
  const Value& at(const Key& key) const {
    const auto found = find(key);
    if (found == end())
      throw KeyNotFoundException("The key is not in the map.");
    return found->second;
  }
  Value& at(const Key& key) { return const_cast<Value&>(std::as_const(*this).at(key)); }

  // Order counts: the same entries added in another order compare unequal.
  bool operator==(const OrderedMap&) const = default;

private:
  std::vector<value_type> entries;
};

} // namespace Engine
