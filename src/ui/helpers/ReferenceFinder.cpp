/*
 * Looks through the registered fields of the components for pointers to one object.
 * GetFieldsReferencingTarget does the search, and FindObjectsReferencingObject keeps only the
 * components from its results.
 */
#include "ui/helpers/ReferenceFinder.h"

#include "engine/scene/Scene.h"

using namespace Engine;

namespace Nimbrel::ReferenceFinder {

std::vector<Ref<Component>> FindObjectsReferencingObject(const Object& target) {
  std::vector<Ref<Component>> components;
  for (const FieldReferencesData& found : GetFieldsReferencingTarget(target))
    components.push_back(found.target);
  return components;
}

std::vector<FieldReferencesData> GetFieldsReferencingTarget(const Object& target) {
  std::vector<FieldReferencesData> found;
  for (const Ref<Component>& component : Scenes::FindAll<Component>(Search::All))
    for (const Field* field : component->GetType().Fields()) {
      if (!DoesFieldReferenceObject(*component, *field, target))
        continue;
      // This reference into `found` is used only before the next emplace_back, which may move the
      // elements.
      auto& indexes = found.emplace_back(component, field).indexIdsReferencingTargetScript;
      // A field without a ReferencedType gets an index list: if its references are A, T, T and the
      // target is T, the list holds 1 and 2.
      if (!field->ReferencedType())
        TestCollectionElementsForReference(target, field->References(*component), indexes.emplace());
    }
  return found;
}

bool DoesFieldReferenceObject(const Component& component, const Field& field, const Object& target) {
  if (field.ReferencedType() && field.ReferencedType() != &target.GetType())
    return false;
  return std::ranges::count(field.References(component), &target) > 0;
}

} // namespace Nimbrel::ReferenceFinder
