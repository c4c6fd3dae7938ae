#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class JsonReader;
class JsonWriter;
} // namespace Engine

namespace Nimbrel::UIPanels {

/// What ids and tags have in common: a case-sensitive text, with all blank ones equal.
class PanelName {
public:
  PanelName() = default;
  PanelName(std::string text) : text(std::move(text)) {}
  PanelName(const char* text) : text(text) {}

  /// Absent, empty or white space.
  bool IsBlank() const;
  /// "<None>" when blank.
  std::string ToString() const { return IsBlank() ? "<None>" : *text; }
  std::size_t GetHashCode() const { return text ? std::hash<std::string>{}(*text) : 0; }

  void ReadJson(const Engine::JsonReader& reader);
  void WriteJson(Engine::JsonWriter writer) const;

protected:
  bool Matches(const PanelName& other) const { return text == other.text || (IsBlank() && other.IsBlank()); }

  std::optional<std::string> text;
};

/// The name by which a panel is shown and hidden.
class PanelID : public PanelName {
public:
  using PanelName::PanelName;
  static const PanelID None;

  bool operator==(const PanelID& other) const { return Matches(other); }
  /// Tells blank ids apart, as sets and hash maps do.
  bool Equals(const PanelID& other) const { return text == other.text; }
  /// Alphabetical, with absent texts last.
  int CompareTo(const PanelID& other) const;
};

/// A name that several panels may share. Spell it out in calls, where a bare text means an id.
class PanelTag : public PanelName {
public:
  PanelTag() = default;
  explicit PanelTag(std::string text) : PanelName(std::move(text)) {}
  static const PanelTag None;

  bool operator==(const PanelTag& other) const { return Matches(other); }
};

/// Mark the classes that list a game's ids and tags, for tools: `type.Declare(PanelIdsAttribute{})`.
struct PanelIdsAttribute {};
struct PanelTagsAttribute {};

/// Distinct ids, in the order they were added.
class PanelSet {
public:
  PanelSet() = default;
  PanelSet(const std::vector<PanelID>& initial);

  /// Each tells whether it changed the set.
  bool Add(const PanelID& id);
  bool Remove(const PanelID& id);
  bool Contains(const PanelID& id) const;
  PanelSet Clone() const { return *this; }

  auto begin() const { return ids.begin(); }
  auto end() const { return ids.end(); }
  std::size_t size() const { return ids.size(); }
  bool empty() const { return ids.empty(); }

private:
  std::vector<PanelID> ids;
};

} // namespace Nimbrel::UIPanels

template <> struct std::hash<Nimbrel::UIPanels::PanelID> {
  std::size_t operator()(const Nimbrel::UIPanels::PanelID& id) const { return id.GetHashCode(); }
};

template <> struct std::equal_to<Nimbrel::UIPanels::PanelID> {
  bool operator()(const Nimbrel::UIPanels::PanelID& a, const Nimbrel::UIPanels::PanelID& b) const {
    return a.Equals(b);
  }
};
