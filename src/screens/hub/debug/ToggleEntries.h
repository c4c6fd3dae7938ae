#pragma once

#include "engine/canvas/Text.h"
#include "engine/canvas/Toggle.h"

namespace Kivo4 {

/// A switch with the id of a minigame or a playlist beside it.
class ToggleEntry : public Engine::Component {
public:
  void Setup(const std::string& id) { label->SetText(id); }
  std::string Id() const { return label->GetText(); }
  void SetOn(bool isOn) { toggle->SetIsOn(isOn); }
  bool IsOn() const { return toggle->IsOn(); }

private:
  Engine::Ref<Engine::Text> label;
  Engine::Ref<Engine::Toggle> toggle;

  ENGINE_TYPE(ToggleEntry);
};

/// One of two switches of which only one is on.
class ExclusiveToggle : public Engine::Component {
public:
  void updateToggles() { otherToggle->SetIsOn(!thisToggle->IsOn()); }

private:
  Engine::Ref<Engine::Toggle> thisToggle, otherToggle;

  ENGINE_TYPE(ExclusiveToggle);
};

using ToggleEntries = std::vector<Engine::Ref<ToggleEntry>>;

/// Adds a copy of the template beside it for each id that has no row yet.
void AddMissingEntries(ToggleEntries& rows, const Engine::Ref<ToggleEntry>& rowTemplate,
                       const std::vector<std::string>& ids);
std::vector<std::string> TickedIds(const ToggleEntries& rows);

} // namespace Kivo4
