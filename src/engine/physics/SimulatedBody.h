#pragma once

#include "engine/physics/Rigidbody.h"

class btCollisionShape;
class btCompoundShape;
class btDynamicsWorld;
class btRigidBody;

namespace Engine {

class Collider;
class ColliderShape;

/// A `Rigidbody` in Bullet's world. Between steps the component and its transform hold the truth. Once its component
/// has left, it is kept to follow another, with its own body in Bullet's where that has no solid parts.
class SimulatedBody {
public:
  /// Follows no component yet.
  explicit SimulatedBody(btDynamicsWorld& world);
  SimulatedBody(const SimulatedBody&) = delete;
  ~SimulatedBody();

  /// From where it is now, as if it were new.
  void Follow(Rigidbody& component);
  /// Takes it out of the world, and lets go of its component and its parts.
  void Release();

  const Ref<Rigidbody>& GetComponent() const { return component; }
  /// The collider that a contact names by its place in the body's shape.
  Ref<Collider> ColliderAt(int index) const;

  /// Takes over the component's state and its solid colliders, which must be refreshed.
  void BeginStep(const std::vector<ColliderShape*>& shapes);
  /// How many slices the step needs so that it passes through nothing.
  int SlicesNeeded() const;
  /// Before each slice, with the fraction of the step at which that ends.
  void BeginSlice(float fraction);
  void EndStep();
  /// Puts the object this far along its last step, so that it moves evenly at any frame rate.
  void Show(float fraction);

private:
  struct Place {
    Vec3 position{0};
    Quat rotation = NoRotation;
  };
  struct Part {
    Ref<Collider> collider;
    std::shared_ptr<btCollisionShape> shape;
  };

  /// Follows whatever moved the transform since `Show`.
  void AdoptTransform();
  void Assemble(const std::vector<ColliderShape*>& shapes);

  Ref<Rigidbody> component;
  btDynamicsWorld& world;
  std::vector<Part> parts;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  bool inWorld = false;
  bool kinematic = false;
  Place previous;
  Place current;
  Place shown;
};

} // namespace Engine
