#pragma once

#include "engine/base/FunctionRef.h"
#include "engine/physics/Collider.h"

namespace Engine {

class SimulatedBody;

/// Two colliders in contact during a step.
struct Touching {
  bool IsSamePair(const Touching& other) const {
    return trigger == other.trigger && ((a == other.a && b == other.b) || (a == other.b && b == other.a));
  }

  Ref<Collider> a;
  Ref<Collider> b;
  bool trigger = false;
  Vec3 point{0};
  /// Towards `a`.
  Vec3 normal{0};
};

/// Bullet's world, kept in step with the enabled bodies and colliders. It calls no game code.
class Simulation {
public:
  using Shapes = std::vector<std::shared_ptr<ColliderShape>>;

  Simulation();
  ~Simulation();

  void Add(Rigidbody& body);
  /// Room for one more body, that comes later, asked for in `round`, and the scenery that is there now.
  void Expect(std::int64_t round, const Shapes& shapes);
  /// Lets go of the bodies that were disabled, and gives true if any are left.
  bool Prune();
  /// One fixed step, into `touching` in place of what it held. Each pair comes once.
  void Step(const Shapes& shapes, std::vector<Touching>& touching);
  void Show(float fraction);

private:
  struct World;

  /// Takes out the bodies for which `gone` gives true, and keeps them for others.
  void Release(FunctionRef<bool(const SimulatedBody&)> gone);

  std::unique_ptr<World> world;
};

} // namespace Engine
