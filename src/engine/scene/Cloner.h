#pragma once

#include "engine/reflect/Record.h"
#include "engine/scene/GameObject.h"

#include <unordered_map>

namespace Engine {

/// Makes one copy of a hierarchy. Game code calls `Instantiate`.
class Cloner final : Remapper {
public:
  /// The copy lies below `parent`, or else at the top of `scene`, or else nowhere. It has not come to life yet.
  Cloner(const GameObject& original, GameObject* parent, Scene* scene);

  const std::shared_ptr<GameObject>& Copy() const { return copy; }
  Object* Map(Object* original) override;
  void BringToLife(const Placement& placement);

private:
  std::shared_ptr<GameObject> CopyTree(const GameObject& original);

  std::unordered_map<const Object*, Object*> copies;
  std::vector<std::pair<const Component*, Component*>> components;
  std::shared_ptr<GameObject> copy;
};

} // namespace Engine
