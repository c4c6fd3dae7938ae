#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

struct Collision {
  /// The other one.
  Ref<Collider> collider;
  Vec3 point{0};
  /// Away from the other one.
  Vec3 normal{0};
};

/// For a component that wants to hear, after a fixed step, of the contacts of its object's colliders or body.
/// A collision needs a body that is not kinematic on one side; a trigger needs any body on one side, and both sides
/// hear of it. A contact that ends because a collider was disabled is not reported.
class IContactListener {
public:
  virtual ~IContactListener() = default;

  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
};

} // namespace Engine
