/*
 * Finds objects in the scene tree, sets their layers and destroys them. The searches and the layer
 * change walk down through Children(), while RemoveAllChildren hands each direct child to Destroy
 * in the second namespace. Destroy chooses its call by the kind of object, and a delayed
 * destruction comes back to it when the wait is over.
 */
#include "ui/helpers/HierarchyHelpers.h"

#include "engine/content/Assets.h"
#include "ui/helpers/CollectionHelpers.h"

using namespace Engine;

namespace Nimbrel::Helpers {

std::vector<Ref<GameObject>> GetPersistentRootObjects() {
  std::vector<Ref<GameObject>> roots = Scenes::Roots();
  // A root counts as persistent when its scene is not among the loaded ones.
  std::erase_if(roots, [](const Ref<GameObject>& root) { return ArrayContains(Scenes::Loaded(), root->GetScene()); });
  return roots;
}

Ref<GameObject> FindChildRecursive(GameObject& parent, std::string_view name) {
  return FindChildRecursive(parent, [name](GameObject& object) { return object.Name() == name; });
}

Ref<GameObject> FindChildRecursive(GameObject& parent, ChildSearch searchQuery) {
  for (std::deque<Ref<GameObject>> open{&parent}; !open.empty(); open.pop_front()) {
    if (searchQuery(*open.front()))
      return open.front();
    // Children join the back of the queue, so a direct child is tested before any grandchild.
    std::ranges::copy(open.front()->Children(), std::back_inserter(open));
  }
  return {};
}

void SetLayerRecursively(GameObject& object, int layer, bool includeSelf,
                         const std::vector<Ref<GameObject>>& ignoredItems) {
  if (includeSelf)
    object.SetLayer(layer);
  for (const Ref<GameObject>& child : object.Children())
    SetLayerRecursively(*child, layer, !ArrayContains(ignoredItems, child), ignoredItems);
}

void RemoveAllChildren(const GameObject& parent) {
  // Counting down keeps the remaining indexes valid even if a child were to leave the list at
  // once.
  for (int index = parent.ChildCount() - 1; index >= 0; --index)
    PerformEngineBehavioursWithStackTrace::Destroy(parent.Child(index));
}

} // namespace Nimbrel::Helpers

namespace Nimbrel::PerformEngineBehavioursWithStackTrace {
namespace {

// The Ref is taken by value, so the coroutine keeps its own copy after the caller's reference has
// ended.
Task<> DestroyLater(Ref<Object> object, float seconds) {
  co_await Delay(seconds);
  // Here `seconds` is 0 by default, so the call destroys instead of waiting again.
  Destroy(object);
}

} // namespace

void Destroy(const Ref<Object>& object, float seconds) {
  if (object && seconds > 0)
    DestroyLater(object, seconds).Detach();
  else if (const auto sceneObject = object.As<GameObject>())
    sceneObject->Destroy();
  else if (const auto component = object.As<Component>())
    component->DestroyComponent();
}

void DestroyImmediate(const Ref<Object>& object, bool allowDestroyingAssets) {
  if (const auto sceneObject = object.As<GameObject>()) {
    sceneObject->DestroyNow();
  } else if (const auto component = object.As<Component>()) {
    component->SetEnabled(false);
    component->DestroyComponent();
  } else if (const auto asset = object.As<Asset>(); asset && allowDestroyingAssets) {
    Assets::Unload(*asset);
  }
}

} // namespace Nimbrel::PerformEngineBehavioursWithStackTrace
