#pragma once

#include "engine/scene/Scene.h"

namespace Nimbrel::Helpers {

using ChildSearch = Engine::FunctionRef<bool(Engine::GameObject&)>;

std::vector<Engine::Ref<Engine::GameObject>> GetPersistentRootObjects();

/// Through the loaded scenes in order, and then the persistent objects.
template <class T> Engine::Ref<T> FindComponentInHierarchyEvenIfInactive() {
  return Engine::Scenes::Find<T>(Engine::Search::All);
}
template <class T> std::vector<Engine::Ref<T>> FindComponentsInHierarchyEvenIfInactive() {
  return Engine::Scenes::FindAll<T>(Engine::Search::All);
}

/// Breadth first, beginning with `parent` itself.
Engine::Ref<Engine::GameObject> FindChildRecursive(Engine::GameObject& parent, std::string_view name);
Engine::Ref<Engine::GameObject> FindChildRecursive(Engine::GameObject& parent, ChildSearch searchQuery);

/// What lies below an ignored object is still changed.
void SetLayerRecursively(Engine::GameObject& object, int layer, bool includeSelf,
                         const std::vector<Engine::Ref<Engine::GameObject>>& ignoredItems = {});
/// At the frame's end.
void RemoveAllChildren(const Engine::GameObject& parent);
inline std::string GetSceneObjectPath(const Engine::GameObject& object) {
  return "/" + object.Path();
}

} // namespace Nimbrel::Helpers

/// Destruction of scene objects and components that may be gone already.
namespace Nimbrel::PerformEngineBehavioursWithStackTrace {

/// At the frame's end, `seconds` from now.
void Destroy(const Engine::Ref<Engine::Object>& object, float seconds = 0);
/// A component stops at once and goes at the frame's end. An asset is only unloaded, and only if that is allowed.
void DestroyImmediate(const Engine::Ref<Engine::Object>& object, bool allowDestroyingAssets = false);
/// No traces are recorded.
inline std::string GetDestroyedStackTrace(const Engine::Ref<Engine::Object>& /*object*/) {
  return {};
}

} // namespace Nimbrel::PerformEngineBehavioursWithStackTrace
