#pragma once

#include "engine/scene/Component.h"

/// A debugging aid: which components of the loaded scenes point at an object through their registered fields.
namespace Nimbrel::ReferenceFinder {

struct FieldReferencesData {
  bool isACollectionVariableType() const { return indexIdsReferencingTargetScript.has_value(); }

  Engine::Ref<Engine::Component> target;
  const Engine::Field* fieldInfo = nullptr;
  /// Among the live references in a list or record. None for a field that is a single reference.
  std::optional<std::vector<int>> indexIdsReferencingTargetScript;
};

/// A component is listed once for each of its fields that refers to `target`.
std::vector<Engine::Ref<Engine::Component>> FindObjectsReferencingObject(const Engine::Object& target);
std::vector<FieldReferencesData> GetFieldsReferencingTarget(const Engine::Object& target);
/// A single reference counts only if it is declared with exactly the target's class.
bool DoesFieldReferenceObject(const Engine::Component& component, const Engine::Field& field,
                              const Engine::Object& target);

/// Gives the positions of the target in a list of pointers or references.
template <class Collection>
bool TestCollectionElementsForReference(const Engine::Object& target, const Collection& collection,
                                        std::vector<int>& indexes) {
  indexes.clear();
  for (int index = 0; const auto& element : collection) {
    if (element && &*element == &target)
      indexes.push_back(index);
    ++index;
  }
  return !indexes.empty();
}

} // namespace Nimbrel::ReferenceFinder
