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
  void BringToLife(const Placement& placement) { BringToLife(*copy, placement); }
  /// Puts a copy from `CopyAhead` at the top of the active scene, as `Instantiate` would have made it there now.
  static Ref<GameObject> Place(const std::shared_ptr<GameObject>& copy, const Placement& placement);
  /// A copy into no scene, whose components are told that they were loaded hidden.
  static std::shared_ptr<GameObject> Ahead(const GameObject& original);

private:
  static void BringToLife(GameObject& copy, const Placement& placement);
  std::shared_ptr<GameObject> CopyTree(const GameObject& original);

  std::unordered_map<const Object*, Object*> copies;
  std::vector<std::pair<const Component*, Component*>> components;
  std::shared_ptr<GameObject> copy;
};

/// Copies a template or a live object as `Instantiate` does, but into no scene, where nothing finds the copy and
/// nothing in it comes to life until `PlaceCopy` puts it where `Instantiate` would have put it then. Copies made as a
/// scene loads spare its play the cost of making them: each is hidden, and its components are told so as those that its
/// scene loaded hidden are, to make ahead what they would make as they are first enabled.
std::shared_ptr<GameObject> CopyAhead(const GameObject& original);
/// Places a copy from `CopyAhead` once, as `Instantiate(original, {}, placement)` would have made it.
Ref<GameObject> PlaceCopy(const std::shared_ptr<GameObject>& copy, const Placement& placement);

} // namespace Engine
