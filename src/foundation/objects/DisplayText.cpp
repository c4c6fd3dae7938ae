/*
 * Turns engine objects into text for log lines: DisplayText deals with null and destroyed objects,
 * then joins the name that NameOf finds by casting with the object's full type name.
 */
#include "foundation/objects/DisplayText.h"

#include "engine/content/Asset.h"
#include "engine/scene/Component.h"

using namespace Engine;

namespace Nimbrel {

std::optional<std::string> NameOf(const Object& object) {
  if (!object.IsAlive())
    return std::nullopt;
  if (const auto* component = dynamic_cast<const Component*>(&object))
    return component->Name();
  if (const auto* sceneObject = dynamic_cast<const GameObject*>(&object))
    return sceneObject->Name();
  if (const auto* asset = dynamic_cast<const Asset*>(&object))
    return asset->Name();
  return std::nullopt;
}

std::string DisplayText(const Object* object) {
  if (!object || !object->IsAlive())
    return "null";
  // A live object of another kind has no name, so its text starts with the space before the
  // brackets.
  return fmt::format("{} ({})", NameOf(*object).value_or(""), object->GetType().FullName());
}

} // namespace Nimbrel
