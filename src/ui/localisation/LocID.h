#pragma once

#include <optional>
#include <string_view>

namespace Engine {
class JsonReader;
class JsonWriter;
} // namespace Engine

namespace Nimbrel::Localisation {

/// Names a row of the string tables by the hash of its text id. The default one names the empty text.
///
///     "Popups_Error"_loc         a fixed id; the build fails unless the master table has it
///     LocID(item.id + "_T")      a composed one
class LocID {
public:
  constexpr LocID() = default;
  constexpr explicit LocID(int hash) : locId(hash) {}
  explicit LocID(std::string_view id);
  /// An absent id is logged and counts as the empty one.
  static LocID OrEmpty(const std::optional<LocID>& id);

  constexpr int Hash() const { return locId; }
  constexpr bool IsEmpty() const { return locId == 0; }
  bool operator==(const LocID&) const = default;

  /// Content names an id by its text, and fails to load when no table has it.
  void ReadJson(const Engine::JsonReader& reader);
  void WriteJson(Engine::JsonWriter writer) const;

  /// Over UTF-16 units, up to the first NUL.
  template <class Unit> static constexpr int HashOf(std::basic_string_view<Unit> units) {
    unsigned sums[] = {5381, 5381};
    for (std::size_t i = 0; i < units.size() && units[i] != 0; ++i)
      sums[i % 2] = (sums[i % 2] * 33) ^ static_cast<unsigned>(units[i]);
    return static_cast<int>(sums[0] + sums[1] * 1566083941u);
  }

private:
  int locId = 0;
};

} // namespace Nimbrel::Localisation

/// For ids in ASCII. Unlike the constants of the generated LocIDs.h, it does not recompile its user for each new row.
consteval Nimbrel::Localisation::LocID operator""_loc(const char* id, std::size_t length) {
  using Nimbrel::Localisation::LocID;
  return LocID(LocID::HashOf(std::string_view(id, length)));
}
