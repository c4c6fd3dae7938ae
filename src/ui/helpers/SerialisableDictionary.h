/*
 * Adds JSON reading and writing, and the remapping of references, to an ordered map. WriteJson
 * splits the entries into two parallel lists and ReadJson joins them again by position, so a map
 * of a to 1 and b to 2 is stored as keys a, b and values 1, 2.
 */
#pragma once

#include "engine/reflect/Record.h"

#include <fmt/core.h>

namespace Nimbrel {

/// A map that is stored as two lists, "keys" and "values", so that its keys may be of any type.
template <class TKey, class TValue> class SerialisableDictionary : public Engine::OrderedMap<TKey, TValue> {
public:
  using Engine::OrderedMap<TKey, TValue>::OrderedMap;

  void ReadJson(const Engine::JsonReader& reader) {
    // Earlier entries are dropped first, so reading replaces the content and does not merge with
    // it.
    this->clear();
    const auto lists = reader.As<Lists>();
    if (lists.keys.size() != lists.values.size())
      reader.Fail(
          fmt::format("There are {} keys and {} values after deserialisation. Make sure that both key and value "
                      "types are serialisable.",
                      lists.keys.size(), lists.values.size()));
    for (std::size_t i = 0; i < lists.keys.size(); ++i) {
      // Without this check, operator[] would quietly overwrite the value that a repeated key had
      // first.
      if (this->contains(lists.keys[i]))
        reader.Fail("An item with the same key has already been added.");
      (*this)[lists.keys[i]] = lists.values[i];
    }
  }

  void WriteJson(Engine::JsonWriter writer) const {
    Lists lists;
    for (const auto& [key, value] : *this) {
      lists.keys.push_back(key);
      lists.values.push_back(value);
    }
    writer.Write(lists);
  }

  void RemapReferences(Engine::Remapper& remapper) {
    for (auto& [key, value] : *this) {
      Engine::RemapReferences(key, remapper);
      Engine::RemapReferences(value, remapper);
    }
  }

private:
  struct Lists {
    std::vector<TKey> keys;
    std::vector<TValue> values;

    ENGINE_RECORD(keys, values);
  };
};

} // namespace Nimbrel
