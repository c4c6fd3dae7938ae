#pragma once

#include "engine/scene/GameObject.h"
#include "foundation/objects/GenericMapping.h"
#include "foundation/objects/ToggleTarget.h"

namespace Nimbrel::Objects {

template <class TKey> using ToggleMapping = GenericMapping<TKey, std::vector<Engine::Ref<Engine::GameObject>>>;
template <class TKey> using ComplexToggleMapping = GenericMapping<TKey, std::vector<ToggleTarget>>;
using BoolStateToggleMapping = ToggleMapping<bool>;

namespace GenericMappingUtility {

/// Switches the other keys' groups off and then the group of `toActivate` on, like the pages of a tab control. With
/// `persistStates`, what belongs to both is not switched off in between. False when no mapping has the key.
template <class Mappings>
bool SetActiveToggle(const Mappings& mappings, const KeyOf<Mappings>& toActivate, bool persistStates = false) {
  const std::ranges::range_value_t<Mappings>* chosen = nullptr;
  for (const auto& mapping : mappings)
    if (mapping.key == toActivate && !(persistStates && chosen))
      chosen = &mapping;

  for (const auto& mapping : mappings) {
    if (persistStates ? &mapping == chosen : mapping.key == toActivate)
      continue;
    for (const auto& member : mapping.value)
      if (!persistStates || !chosen || std::ranges::count(chosen->value, member) == 0)
        ToggleTarget(member).SetEnabled(false);
  }

  if (chosen)
    for (const auto& member : chosen->value)
      ToggleTarget(member).SetEnabled(true);
  return chosen != nullptr;
}

} // namespace GenericMappingUtility

} // namespace Nimbrel::Objects
