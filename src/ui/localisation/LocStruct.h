#pragma once

#include "engine/base/Math.h"
#include "ui/localisation/LocID.h"

#include <fmt/format.h>
#include <iterator>
#include <string>
#include <vector>

namespace Nimbrel::Localisation {

/// What fills one of the markers "[0]", "[1]"...: a literal text, or the text of an id with substitutions of its own.
/// Content writes it as a text, or as `{"id": "Name", "substitutions": [...]}`.
struct LocSubstring {
  LocSubstring() = default;
  LocSubstring(std::string text) : userDefinedSubstringText(std::move(text)) {}
  LocSubstring(const char* text) : userDefinedSubstringText(text) {}
  LocSubstring(LocID id, std::vector<LocSubstring> nested = {})
      : locHashId(id), locSubstringsForLocId(std::move(nested)) {}

  template <class... Arguments> void Set(Arguments... arguments) { *this = LocSubstring(std::move(arguments)...); }

  /// In the current language.
  std::string SubString() const;
  /// Both go by the resolved text.
  bool operator==(const LocSubstring& other) const { return SubString() == other.SubString(); }
  int GetHashCode() const { return LocID(SubString()).Hash(); }

  void ReadJson(const Engine::JsonReader& reader);

  LocID locHashId;
  std::string userDefinedSubstringText;
  std::vector<LocSubstring> locSubstringsForLocId;
};

/// A whole localised text, to be resolved later in whatever language is current.
struct LocStruct {
  using Substrings = std::optional<std::vector<LocSubstring>>;
  using Colours = std::optional<std::vector<Engine::Color>>;

  LocStruct(LocID id = {}) : locId(id) {}
  LocStruct(LocID id, std::vector<LocSubstring> substrings, Colours colours = {})
      : locId(id), locSubstrings(std::move(substrings)), highlightedTextColours(std::move(colours)) {}
  /// A template, so that a braced list after the id always means substitutions.
  template <std::same_as<std::vector<Engine::Color>> List>
  LocStruct(LocID id, List colours) : locId(id), highlightedTextColours(std::move(colours)) {}

  /// Makes these, each written as `{}` would write it, its substitutions in turn, in the room of the last: a label that
  /// counts is set to the same struct again whenever a figure changes, with no allocation once it has held its longest.
  template <class... Values> LocStruct& SetSubstitutions(const Values&... values) {
    if (!locSubstrings)
      locSubstrings.emplace();
    locSubstrings->resize(sizeof...(Values));
    auto part = locSubstrings->begin();
    ((WriteSubstitution(*part++, values)), ...);
    return *this;
  }

  LocID locId;
  Substrings locSubstrings;
  /// Colour i is opened by "{i}" and closed by "{/}". Without a list those markers stay as they are.
  Colours highlightedTextColours;

private:
  template <class Value> static void WriteSubstitution(LocSubstring& part, const Value& value) {
    part.locHashId = {};
    part.locSubstringsForLocId.clear();
    part.userDefinedSubstringText.clear();
    fmt::format_to(std::back_inserter(part.userDefinedSubstringText), "{}", value);
  }
};

} // namespace Nimbrel::Localisation
