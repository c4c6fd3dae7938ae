/*
 * Holds a body's settings and motion, and turns pushes into changes of velocity that the next
 * fixed step picks up. Enabling hands the body to `Physics`. Forces act on `velocity` at once,
 * while torques that depend on the inertia gather in `angularImpulse`.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/Physics.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"
#include "engine/scene/Transform.h"

namespace Engine {

ENGINE_REGISTER(Rigidbody, type) {
  using Flags = std::vector<RigidbodyConstraints>;
  type.Base<Component>()
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("velocity", &Rigidbody::velocity)
      .Field("angularVelocity", &Rigidbody::angularVelocity)
      .Property(
          "constraints", [](const Rigidbody& body) { return Flags{body.constraints}; },
          [](Rigidbody& body, const Flags& flags) {
            // Folds the listed flags into one value: `FreezePositionX` and `FreezeRotationY` give
            // 1 | 16 = 17, and an empty list gives `None`.
            body.constraints = std::accumulate(flags.begin(), flags.end(), RigidbodyConstraints::None, std::bit_or());
          });
}

Vec3 Rigidbody::Position() const {
  return GetTransform().Position();
}

void Rigidbody::OnLoadedHidden() {
  App().Get<Physics>().Expect();
}

void Rigidbody::OnEnable() {
  App().Get<Physics>().Add(*this);
}

float Rigidbody::ImpulseFactor(ForceMode mode) const {
  if (isKinematic || !IsActiveAndEnabled())
    return 0;
  // A lasting push is worth one step's time; an instant one counts whole.
  return mode == ForceMode::Force || mode == ForceMode::Acceleration ? Time::FixedDelta : 1;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  const bool weighs = mode == ForceMode::Force || mode == ForceMode::Impulse;
  // An impulse of 10 on a mass of 2 adds 5 to the velocity.
  velocity += force * ImpulseFactor(mode) / (weighs ? Mass() : 1);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  const bool weighs = mode == ForceMode::Force || mode == ForceMode::Impulse;
  (weighs ? angularImpulse : angularVelocity) += torque * ImpulseFactor(mode);
}

} // namespace Engine
