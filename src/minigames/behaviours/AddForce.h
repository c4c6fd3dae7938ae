#pragma once

#include "engine/physics/Rigidbody.h"
#include "engine/scene/WiredEvent.h"

namespace Kivo4 {

/// Pushes or turns its object's body in every frame, for a time drawn between two bounds.
class AddForce : public Engine::Component {
public:
  enum class TransformType { Position, Rotation };
  ENGINE_NESTED_ENUM(TransformType, Position, Rotation);

  /// In one of its directions, picked at random.
  void ApplyForce();
  void ApplyForceLeft() { Begin({-1, 0, 0}); }
  void ApplyForceRight() { Begin({1, 0, 0}); }
  void ApplyForceUp() { Begin({0, 1, 0}); }
  void ApplyForceDown() { Begin({0, -1, 0}); }

private:
  void OnUpdate() override;
  void Begin(const Engine::Vec3& direction);

  float thrust = 0;
  float durationMin = 0, durationMax = 0;
  /// A push never runs out.
  bool applyForceOnUpdate = false;
  Engine::ForceMode forceMode = Engine::ForceMode::Force;
  TransformType transformType = TransformType::Position;
  std::vector<Engine::Vec3> vectorDirections;
  Engine::WiredEvent<> onForceFinished;

  float duration = 0;
  Engine::Vec3 vectorDirection{0};

  ENGINE_TYPE(AddForce);
};

} // namespace Kivo4
