/*
 * Ties each enabled box, sphere or capsule to a `ColliderShape` that it shares with `Physics`, and
 * registers the fields for reflection. A changed field only marks that shape as out of date; its
 * next `Refresh` asks `Geometry` for the form at the world scale and so reads the new values.
 * Enabling puts the shape on the list in `Physics` and disabling takes it off, which keeps ray
 * casts and steps to enabled colliders.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/ColliderShape.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"

namespace Engine {

ENGINE_REGISTER(Collider, type) {
  type.Base<Component>()
      .Field("center", &Collider::center)
      .Field("isTrigger", &Collider::isTrigger)
      .Field("friction", &Collider::friction)
      .Field("bounciness", &Collider::bounciness);
}

ENGINE_REGISTER(BoxCollider, type) {
  type.Base<Collider>().Field("size", &BoxCollider::size);
}

ENGINE_REGISTER(SphereCollider, type) {
  type.Base<Collider>().Field("radius", &SphereCollider::radius);
}

ENGINE_REGISTER(CapsuleCollider, type) {
  type.Base<Collider>()
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("axis", &CapsuleCollider::axis);
}

void Collider::SetIsTrigger(bool value) {
  isTrigger = value;
  OnFieldsChanged();
}

void Collider::SetCenter(const Vec3& value) {
  center = value;
  OnFieldsChanged();
}

Ref<Rigidbody> Collider::AttachedRigidbody() const {
  const Ref<Rigidbody> body = GetComponentInParent<Rigidbody>();
  // A disabled body counts as none, and the search does not go on above it.
  return body && body->IsActiveAndEnabled() ? body : Ref<Rigidbody>();
}

void Collider::OnFieldsChanged() {
  // Without a shape there is nothing to mark: the next one made reads the fields afresh.
  if (shape)
    shape->Invalidate();
}

void Collider::MakeShape() {
  // Built as it is made, rather than in the first step that it is in, which may be one in play.
  shape = std::make_shared<ColliderShape>(*this);
  shape->Refresh();
}

void Collider::OnLoadedHidden() {
  // Made ahead, and listed as it is first enabled, into room made now.
  MakeShape();
  App().Get<Physics>().ExpectContactsOf(*this);
}

void Collider::OnEnable() {
  if (!shape)
    MakeShape();
  App().Get<Physics>().shapes.push_back(shape);
}

void Collider::OnDisable() {
  // The member is emptied as well, so the next `OnEnable` makes a new shape.
  std::erase(App().Get<Physics>().shapes, std::exchange(shape, {}));
}

void BoxCollider::SetSize(const Vec3& value) {
  size = value;
  OnFieldsChanged();
}

ColliderGeometry BoxCollider::Geometry(const Vec3& scale) const {
  return {.kind = ColliderGeometry::Kind::Box, .halfExtents = glm::abs(size * scale) / 2.0f};
}

ColliderGeometry SphereCollider::Geometry(const Vec3& scale) const {
  const Vec3 stretch = glm::abs(scale);
  return {.kind = ColliderGeometry::Kind::Sphere,
          .halfExtents = Vec3(radius * std::max({stretch.x, stretch.y, stretch.z}))};
}

ColliderGeometry CapsuleCollider::Geometry(const Vec3& scale) const {
  const Vec3 stretch = glm::abs(scale);
  const int along = static_cast<int>(axis);
  // The radius follows the wider of the two axes across. With radius 0.5, height 2, axis Y and
  // scale (1, 2, 3) it is 1.5, and half the length is 2, giving (1.5, 2, 1.5). A height too small
  // for the caps leaves a sphere.
  Vec3 halfExtents(radius * std::max(stretch[(along + 1) % 3], stretch[(along + 2) % 3]));
  halfExtents[along] = std::max(halfExtents[along], height * stretch[along] / 2);
  return {.kind = ColliderGeometry::Kind::Capsule, .halfExtents = halfExtents, .axis = along};
}

} // namespace Engine
