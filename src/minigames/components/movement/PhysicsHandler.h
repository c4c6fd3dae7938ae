#pragma once

#include "engine/physics/Rigidbody.h"
#include "minigames/components/MinigameComponent.h"

namespace Kivo4 {

/// One push for `PhysicsHandler::ApplyForce`.
class PhysicsHandlerParameter : public MinigameComponentParameter {
public:
  float thrust = 0;
  Engine::ForceMode forceMode = Engine::ForceMode::Force;
  std::vector<Engine::Vec3> vectorDirections;

private:
  ENGINE_TYPE(PhysicsHandlerParameter);
};

/// Pushes its object's body in one of a list of directions, picked at random each time.
class PhysicsHandler : public MinigameComponent {
public:
  void ApplyForce() { Push(thrust, forceMode, vectorDirections); }
  void ApplyForce(Engine::Ref<PhysicsHandlerParameter> parameter);
  /// False gives the body back the constraints that it began with.
  void Freeze(bool freeze);

private:
  void OnStart() override { Body(); }
  void OnUpdate() override;
  /// Found on first use, since a spawn event comes before the start.
  Engine::Rigidbody& Body();
  void Push(float strength, Engine::ForceMode mode, const std::vector<Engine::Vec3>& directions);

  float thrust = 0;
  Engine::ForceMode forceMode = Engine::ForceMode::Force;
  std::vector<Engine::Vec3> vectorDirections;
  /// After any push, its own follows in every frame until `Freeze`.
  bool applyForceOnUpdate = false;

  Engine::Ref<Engine::Rigidbody> rb;
  Engine::RigidbodyConstraints originalConstraints = Engine::RigidbodyConstraints::None;
  bool forceActivated = false;

  ENGINE_TYPE(PhysicsHandler);
};

} // namespace Kivo4
