/*
 * Copies a hierarchy in stages: first the bare tree, then its place, then the components' fields,
 * with references inside the tree led to their copies. The copy comes to life in a separate step,
 * which `Instantiate` takes at once and a copy made ahead takes when it is placed.
 */
#include "engine/scene/Cloner.h"

#include "engine/base/Errors.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <fmt/format.h>

namespace Engine {
namespace {

Cloner CloneForScene(const GameObject& original, const Ref<GameObject>& parent, Scene* scene) {
  Cloner cloner(original, parent.Watcher().IsSet() ? &*parent : nullptr, scene);
  cloner.Copy()->SetName(original.Name() + "(Clone)");
  return cloner;
}

} // namespace

// `CopyTree` fills `copies` and `components` while `copy` is being initialized, so `copy` must
// stay declared after them.
Cloner::Cloner(const GameObject& original, GameObject* parent, Scene* scene) : copy(CopyTree(original)) {
  copy->Relink(parent, scene);
  for (const auto& [from, to] : components)
    to->OnAttached();
  // `Map` needs the finished tree here, as a field may refer to a component further down. The
  // loops stay apart so that all fields are filled before the first `OnFieldsChanged`.
  for (const auto& [from, to] : components)
    CopyFields(*from, *to, *this);
  for (const auto& [from, to] : components)
    to->OnFieldsChanged();
}

std::shared_ptr<GameObject> Cloner::CopyTree(const GameObject& original) {
  std::shared_ptr<GameObject> object = GameObject::MakeLoose(original.name);
  object->tag = original.tag;
  object->layer = original.layer;
  object->activeSelf = original.activeSelf;
  object->transform->position = original.transform->position;
  object->transform->rotation = original.transform->rotation;
  object->transform->angles = original.transform->angles;
  object->transform->scale = original.transform->scale;
  copies[&original] = object.get();
  copies[original.transform] = object->transform;

  // The first component is the transform, which the new object already has and which is copied
  // above.
  for (const auto& from : original.ComponentsView().subspan(1)) {
    const auto to = std::static_pointer_cast<Component>(from->GetType().Create());
    to->instanceLabel = from->instanceLabel;
    to->attachedTo = object.get();
    object->components.push_back(to);
    components.emplace_back(from.get(), to.get());
    copies[from.get()] = to.get();
  }
  // A child that is ending is left out, so a reference to it still leads to the original.
  for (const auto& child : original.children)
    if (!child->ending)
      object->children.emplace_back(CopyTree(*child))->parent = object.get();
  return object;
}

// A reference to something outside the copied tree, or null, comes back unchanged.
Object* Cloner::Map(Object* original) {
  const auto found = copies.find(original);
  return found != copies.end() ? found->second : original;
}

void Cloner::BringToLife(GameObject& copy, const Placement& placement) {
  if (placement.position)
    copy.transform->SetPosition(*placement.position);
  if (placement.rotation)
    copy.transform->SetRotation(*placement.rotation);
  copy.activeSelf = placement.active.value_or(copy.activeSelf);
  if (copy.parent)
    copy.parent->AnnounceChildren();
  // This comes last, so that whatever it wakes finds the placement and the active flag settled.
  copy.RefreshActive();
}

Ref<GameObject> Cloner::Place(const std::shared_ptr<GameObject>& copy, const Placement& placement) {
  // A scene or a parent shows that the copy was placed before.
  if (copy->GetScene() || copy->parent)
    throw InvalidOperationException(fmt::format("{} has been placed already.", copy->Path()));
  copy->Relink(nullptr, Scenes::Active().Get());
  BringToLife(*copy, placement);
  return copy;
}

Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Ref<GameObject>& parent,
                            const Placement& placement) {
  Cloner cloner = CloneForScene(*original, parent, Scenes::Active().Get());
  cloner.BringToLife(placement);
  return cloner.Copy();
}

std::shared_ptr<GameObject> Cloner::Ahead(const GameObject& original) {
  // Without a parent or a scene, the copy is the caller's to keep until it is placed.
  std::shared_ptr<GameObject> copy = CloneForScene(original, {}, nullptr).Copy();
  copy->TellLoadedHidden();
  return copy;
}

std::shared_ptr<GameObject> CopyAhead(const GameObject& original) {
  return Cloner::Ahead(original);
}

Ref<GameObject> PlaceCopy(const std::shared_ptr<GameObject>& copy, const Placement& placement) {
  return Cloner::Place(copy, placement);
}

Ref<Component> InstantiateOwnerOf(const Component& original, const Ref<GameObject>& parent,
                                  const Placement& placement) {
  Cloner cloner = CloneForScene(original.Owner(), parent, Scenes::Active().Get());
  // The whole owner is copied, and `Map` then finds the counterpart of `original` in it. The cast
  // is there because `Map` takes a pointer to non-const; it only looks the pointer up.
  const Ref<Component> copy = static_cast<Component*>(cloner.Map(const_cast<Component*>(&original)));
  cloner.BringToLife(placement);
  return copy;
}

} // namespace Engine
