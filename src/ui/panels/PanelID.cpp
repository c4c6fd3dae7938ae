/*
 * Compares, orders and stores panel names, and reads and writes them as JSON. `PanelSet` searches
 * its list with `Equals`, so an absent id and an empty one can both be held.
 */
#include "ui/panels/PanelID.h"

#include "engine/base/Strings.h"
#include "engine/reflect/Record.h"

using namespace Engine;

namespace Nimbrel::UIPanels {

constinit const PanelID PanelID::None{};
constinit const PanelTag PanelTag::None{};

bool PanelName::IsBlank() const {
  return !text || Engine::IsBlank(*text);
}

void PanelName::ReadJson(const JsonReader& reader) {
  reader.Read(text);
}

void PanelName::WriteJson(JsonWriter writer) const {
  writer.Write(text);
}

int PanelID::CompareTo(const PanelID& other) const {
  // Absent against "Shop" gives 1 - 0 = 1, so absent sorts last; two absent texts give 0.
  if (!text || !other.text)
    return int(!text) - int(!other.text);
  int order = ToLower(*text).compare(ToLower(*other.text));
  // Of two texts that differ only in case, the lower-case one comes first.
  if (order == 0)
    order = other.text->compare(*text);
  return std::clamp(order, -1, 1);
}

PanelSet::PanelSet(const std::vector<PanelID>& initial) {
  for (const PanelID& id : initial)
    Add(id);
}

bool PanelSet::Add(const PanelID& id) {
  if (Contains(id))
    return false;
  ids.push_back(id);
  return true;
}

// The lambda copies the id, because the argument may refer to an element that the erasing
// overwrites.
bool PanelSet::Remove(const PanelID& id) {
  return std::erase_if(ids, [id](const PanelID& held) { return held.Equals(id); }) > 0;
}

bool PanelSet::Contains(const PanelID& id) const {
  return std::ranges::any_of(ids, [&id](const PanelID& held) { return held.Equals(id); });
}

} // namespace Nimbrel::UIPanels
