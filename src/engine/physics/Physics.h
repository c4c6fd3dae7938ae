#pragma once

#include "engine/base/KeptRoom.h"
#include "engine/physics/Collider.h"
#include "engine/scene/System.h"

#include <limits>

namespace Engine {

class Simulation;
struct Touching;

struct RaycastHit {
  Ref<Collider> collider;
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
};

/// Ray casts, and the stepping of bodies. Nothing is simulated while no `Rigidbody` is enabled; the world is let go
/// when no collider is left either.
class Physics final : public System {
public:
  static constexpr float Unlimited = std::numeric_limits<float>::infinity();
  /// Masks have a bit for each layer. The default leaves out `IgnoreRaycastLayer`.
  static constexpr int IgnoreRaycastLayer = 2;
  static constexpr int AllLayers = ~0;
  static constexpr int DefaultLayers = ~(1 << IgnoreRaycastLayer);
  static constexpr Vec3 Gravity{0, -9.81f, 0};

  Physics();
  ~Physics() override;

  /// The nearest enabled collider or trigger, where it is at this moment. One that the ray starts inside is not hit.
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Unlimited,
                                           int layerMask = DefaultLayers);

  void BeginFrame() override;
  void FixedStep() override;
  void AfterUpdate() override;
  void ShutDown() override;

private:
  friend class Collider;
  friend class Rigidbody;

  void Add(Rigidbody& body);
  /// Makes the world, and room in it, for a body loaded hidden that will come in play.
  void Expect();
  /// Room for a collider loaded hidden that will come in play, and for its contacts told.
  void ExpectContactsOf(const Collider& collider);

  /// In the order they were enabled.
  std::vector<std::shared_ptr<ColliderShape>> shapes;
  /// For those of colliders loaded hidden.
  RoomAhead shapesAhead;
  std::unique_ptr<Simulation> simulation;
  /// In the last step, and in the one before it.
  std::vector<Touching> touching, before;
  RoomAhead touchingAhead;
  /// Game time that has passed since the last step.
  float sinceStep = 0;

  ENGINE_TYPE(Physics);
};

} // namespace Engine
