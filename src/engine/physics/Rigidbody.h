#pragma once

#include "engine/reflect/Enum.h"
#include "engine/scene/Component.h"

namespace Engine {

/// `Force` and `Acceleration` act for one fixed step; `Acceleration` and `VelocityChange` ignore the mass.
ENGINE_DEFINE_ENUM(ForceMode, Force, Impulse, VelocityChange, Acceleration);

/// Flags for the world axes that a body may not move along or turn about.
enum class RigidbodyConstraints {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePositionZ = 4,
  FreezeRotationX = 8,
  FreezeRotationY = 16,
  FreezeRotationZ = 32,
  FreezePosition = 7,
  FreezeRotation = 56,
  FreezeAll = 63,
  /// Keeps it in the plane that faces the camera.
  Flat = 28,
};
ENGINE_ENUM(RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ, FreezeRotationX,
            FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation, FreezeAll, Flat);

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}

/// Moves its object by forces and collisions, with the colliders on and below it as its shape and the object's origin
/// as its centre of mass. Setting the transform puts it there. A kinematic body is moved only that way, and pushes
/// others aside.
class Rigidbody final : public Component {
public:
  Vec3 Position() const;
  const Vec3& Velocity() const { return velocity; }
  void SetVelocity(const Vec3& value) { velocity = value; }
  /// In radians a second.
  const Vec3& AngularVelocity() const { return angularVelocity; }
  void SetAngularVelocity(const Vec3& value) { angularVelocity = value; }
  float Mass() const { return std::max(mass, 1e-4f); }
  bool IsKinematic() const { return isKinematic; }
  void SetIsKinematic(bool value) { isKinematic = value; }
  bool UseGravity() const { return useGravity; }
  void SetUseGravity(bool value) { useGravity = value; }
  RigidbodyConstraints Constraints() const { return constraints; }
  void SetConstraints(RigidbodyConstraints value) { constraints = value; }

  /// Along the world's axes. Nothing pushes a kinematic or inactive body.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

private:
  friend class SimulatedBody;

  void OnLoadedHidden() override;
  void OnEnable() override;
  /// The share of a force that is given at once.
  float ImpulseFactor(ForceMode mode) const;

  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  Vec3 velocity{0};
  Vec3 angularVelocity{0};
  /// Waits for the next step, which knows the inertia.
  Vec3 angularImpulse{0};

  ENGINE_TYPE(Rigidbody);
};

} // namespace Engine
