/*
 * Turns a reference into its template or into a switched-off copy under a parent, and disposes of
 * such copies. `Prefab` is the one type handled, and asking for or releasing a panel of another
 * type throws. The async forms do the same work and await nothing.
 */
#include "ui/panels/UIPanelReference.h"

#include "ui/panels/UIPanel.h"

using namespace Engine;

namespace Nimbrel::UIPanels {

Ref<UIPanel> UIPanelReference::GetPanel() const {
  if (type != UIPanelReferenceType::Prefab)
    throw Exception("Unexpected reference type set " + EnumName(type));
  return prefab_value;
}

Task<Ref<UIPanel>> UIPanelReference::GetPanelAsync() const {
  co_return GetPanel();
}

Ref<UIPanel> UIPanelReference::InstantiatePanel(const Ref<GameObject>& parent) const {
  return Instantiate(GetPanel(), parent, {.active = false});
}

Task<Ref<UIPanel>> UIPanelReference::InstantiatePanelAsync(Ref<GameObject> parent) const {
  co_return InstantiatePanel(parent);
}

// The type is checked and nothing else happens: the reference keeps holding its prefab.
void UIPanelReference::ReleasePanel() const {
  if (type != UIPanelReferenceType::Prefab)
    throw Exception(fmt::format("Unhandled panel reference type {}, unable to release source asset", EnumName(type)));
}

void UIPanelReference::ReleaseInstance(UIPanel& instance) const {
  if (type != UIPanelReferenceType::Prefab)
    throw Exception(fmt::format("Unhandled panel reference type {}, unable to release instance of {}", EnumName(type),
                                instance.Name()));
  instance.Owner().Destroy();
}

std::string UIPanelReference::ToString() const {
  // An unset prefab gives an empty name, " [Prefab]", so error messages can still describe it.
  const bool named = type == UIPanelReferenceType::Prefab && prefab_value;
  return fmt::format("{} [{}]", named ? prefab_value->Name() : "", EnumName(type));
}

// Any value other than an object is read as the prefab itself, and `type` keeps its value.
void UIPanelReference::ReadJson(const JsonReader& reader) {
  if (reader.IsObject())
    RecordFields(*this).Read(reader);
  else
    reader.Read(prefab_value);
}

} // namespace Nimbrel::UIPanels
