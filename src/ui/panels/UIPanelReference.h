#pragma once

#include "engine/reflect/Record.h"
#include "engine/tasks/Task.h"

namespace Engine {
class GameObject;
}

namespace Nimbrel::UIPanels {

class UIPanel;

/// Where the service gets one panel from. Content may write just the template: "@PNL_Settings".
class UIPanelReference {
public:
  enum class UIPanelReferenceType { Prefab };
  ENGINE_NESTED_ENUM(UIPanelReferenceType, Prefab);

  UIPanelReferenceType Type() const { return type; }
  const Engine::Ref<UIPanel>& PrefabValue() const { return prefab_value; }

  Engine::Ref<UIPanel> GetPanel() const;
  Engine::Task<Engine::Ref<UIPanel>> GetPanelAsync() const;
  /// The copy is switched off, and none of its hooks has run.
  Engine::Ref<UIPanel> InstantiatePanel(const Engine::Ref<Engine::GameObject>& parent) const;
  Engine::Task<Engine::Ref<UIPanel>> InstantiatePanelAsync(Engine::Ref<Engine::GameObject> parent) const;
  void ReleasePanel() const;
  void ReleaseInstance(UIPanel& instance) const;

  std::string ToString() const;

  void ReadJson(const Engine::JsonReader& reader);
  ENGINE_RECORD(type, prefab_value);

private:
  UIPanelReferenceType type = UIPanelReferenceType::Prefab;
  Engine::Ref<UIPanel> prefab_value;
};

} // namespace Nimbrel::UIPanels
