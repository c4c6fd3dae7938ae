/*
 * Runs Bullet's world in fixed steps and gathers the pairs of colliders that touched. Each step
 * sorts the solid colliders into the parts of bodies and bodiless scenery, then advances Bullet in
 * as many slices as the neediest body asks for. Triggers stay out of Bullet's world and are tested
 * pair by pair once the bodies have ended their step. A body that leaves becomes a spare, to
 * follow a component added later.
 */
#include "engine/physics/Simulation.h"

#include "engine/base/KeptRoom.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/SimulatedBody.h"

#include <btBulletDynamicsCommon.h>
#include <list>

namespace Engine {
namespace {

/// Resting bodies hover by about this much, and must not seem to land again and again.
constexpr float TouchingDistance = 0.01f;

/// A solid collider without a body.
struct Scenery {
  Scenery(ColliderShape& source, btCollisionWorld& world)
      : collider(source.GetCollider()), shape(source.Exact()), world(world) {
    // The shape and the description come before the object is added, since Bullet works out its
    // bounds at that moment.
    object.setCollisionShape(shape.get());
    object.setUserPointer(this);
    source.Describe(object);
    world.addCollisionObject(&object, btBroadphaseProxy::StaticFilter, ~btBroadphaseProxy::StaticFilter);
  }
  // Bullet holds the address of `object`, which in turn points to this, so neither may move. The
  // list of scenery keeps them in place.
  Scenery(const Scenery&) = delete;
  ~Scenery() { world.removeCollisionObject(&object); }

  Ref<Collider> collider;
  std::shared_ptr<btCollisionShape> shape;
  btCollisionWorld& world;
  btCollisionObject object;
  bool wanted = true;
};

// Relies on the user pointer being a `SimulatedBody` for a rigid body and a `Scenery` for anything
// else in the world. Scenery has one collider, so `part` is ignored there.
Ref<Collider> ColliderOf(const btCollisionObject& object, int part) {
  if (btRigidBody::upcast(&object))
    return static_cast<const SimulatedBody*>(object.getUserPointer())->ColliderAt(part);
  return static_cast<const Scenery*>(object.getUserPointer())->collider;
}

// The first contact of a pair wins, so its point and normal come from the earliest slice that had
// one. A pair is dropped if either collider is gone.
void Note(std::vector<Touching>& all, Touching pair) {
  if (pair.a && pair.b && std::ranges::none_of(all, [&pair](const Touching& other) { return pair.IsSamePair(other); }))
    all.push_back(std::move(pair));
}

struct OverlapTest final : btCollisionWorld::ContactResultCallback {
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    found = found || point.getDistance() <= 0;
    return 0;
  }

  bool found = false;
};

} // namespace

struct Simulation::World {
  void KeepScenery(ColliderShape& shape) {
    const auto known = std::ranges::find(scenery, shape.Exact(), &Scenery::shape);
    Scenery& kept = known != scenery.end() ? *known : scenery.emplace_back(shape, dynamics);
    shape.Describe(kept.object);
    kept.wanted = true;
  }

  /// Sorts the solid colliders into the parts of each body and the scenery.
  void Gather(const Shapes& shapes) {
    // The lists of parts keep their room from step to step; those of bodies that have gone are let go.
    std::erase_if(partsOf, [](auto& parts) { return parts.second.empty(); });
    for (auto& [body, parts] : partsOf)
      parts.clear();
    for (const auto& shape : shapes) {
      if (shape->GetCollider()->IsTrigger())
        continue;
      shape->Refresh();
      if (const Ref<Rigidbody> body = shape->GetCollider()->AttachedRigidbody())
        partsOf[body.Get()].push_back(shape.get());
      else
        KeepScenery(*shape);
    }
  }

  void NoteCollisions(std::vector<Touching>& touching) {
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
      for (int j = 0; j < manifold.getNumContacts(); ++j) {
        const btManifoldPoint& point = manifold.getContactPoint(j);
        // A wider gap still counts if the contact pushed during the slice: at 0.03 a body that
        // bounced off is noted, one that merely came near is not.
        if (point.getDistance() <= TouchingDistance || point.getAppliedImpulse() > 0)
          Note(touching,
               {ColliderOf(*manifold.getBody0(), point.m_index0), ColliderOf(*manifold.getBody1(), point.m_index1),
                false, FromBullet(point.getPositionWorldOnB()), FromBullet(point.m_normalWorldOnB)});
      }
    }
  }

  bool Overlap(ColliderShape& a, ColliderShape& b) {
    btCollisionObject first;
    btCollisionObject second;
    first.setCollisionShape(a.Convex().get());
    second.setCollisionShape(b.Convex().get());
    a.Describe(first);
    b.Describe(second);
    OverlapTest test;
    dynamics.contactPairTest(&first, &second, test);
    return test.found;
  }

  void NoteTriggers(const Shapes& shapes, std::vector<Touching>& touching) {
    // `Gather` passed over the triggers, and the solid colliders may have moved since, so all are
    // refreshed before any are compared.
    for (const auto& shape : shapes)
      shape->Refresh();
    for (const auto& trigger : shapes) {
      if (!trigger->GetCollider()->IsTrigger())
        continue;
      // A trigger shares its body, or the lack of one, with itself, so it never meets itself. Two
      // overlapping triggers are found from both sides, and `Note` keeps one.
      const Ref<Rigidbody> own = trigger->GetCollider()->AttachedRigidbody();
      // Two without a body count as having the same one.
      for (const auto& other : shapes)
        if (trigger->BoundsOverlap(*other) && other->GetCollider()->AttachedRigidbody() != own &&
            Overlap(*trigger, *other))
          Note(touching, {trigger->GetCollider(), other->GetCollider(), true});
    }
  }

  // Members are destroyed in reverse order, so bodies and scenery go while the world still exists,
  // and the world goes before the solver, broadphase and dispatcher it uses.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
  std::list<Scenery> scenery;
  std::vector<std::unique_ptr<SimulatedBody>> bodies;
  RoomAhead bodiesAhead;
  /// Bodies made ahead, or kept once their components left, for those that come next.
  std::vector<std::unique_ptr<SimulatedBody>> spare;
  /// The solid colliders of each body in the last step.
  std::map<const Rigidbody*, std::vector<ColliderShape*>> partsOf;
};

Simulation::Simulation() : world(new World) {
  // Both callbacks are global to Bullet and hold for every world in the process. The bouncier side
  // decides: 0.2 against 0.8 gives 0.8.
  gCalculateCombinedRestitutionCallback = [](const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRestitution(), b->getRestitution());
  };
  // The geometric mean: 0.4 against 0.9 gives 0.6. A negative product counts as 0, which keeps the
  // root a number.
  gCalculateCombinedFrictionCallback = [](const btCollisionObject* a, const btCollisionObject* b) {
    return std::sqrt(std::max(a->getFriction() * b->getFriction(), 0.0f));
  };
  world->dynamics.getSolverInfo().m_restitutionVelocityThreshold = 0.8f;
}

Simulation::~Simulation() = default;

void Simulation::Add(Rigidbody& body) {
  // A body already known starts afresh at the end of the list. Its `SimulatedBody` has just become
  // the last spare, so it is the one taken below.
  Release([&body](const SimulatedBody& known) { return known.GetComponent() == &body; });
  auto& spare = world->spare;
  std::unique_ptr<SimulatedBody> added;
  if (spare.empty()) {
    added = std::make_unique<SimulatedBody>(world->dynamics);
  } else {
    added = std::move(spare.back());
    spare.pop_back();
  }
  added->Follow(body);
  world->bodies.push_back(std::move(added));
}

void Simulation::Expect(std::int64_t round, const Shapes& shapes) {
  auto& bodies = world->bodies;
  // The loop below goes by the capacity after this call: with room for 8 and 5 in use, it fills
  // the spares up to 3.
  world->bodiesAhead.Ask(bodies, round);
  // A body for each that will come, beyond those kept.
  while (world->spare.size() < bodies.capacity() - bodies.size())
    world->spare.push_back(std::make_unique<SimulatedBody>(world->dynamics));
  world->Gather(shapes);
}

bool Simulation::Prune() {
  Release([](const SimulatedBody& body) { return !body.GetComponent() || !body.GetComponent()->IsActiveAndEnabled(); });
  return !world->bodies.empty();
}

void Simulation::Release(FunctionRef<bool(const SimulatedBody&)> gone) {
  // Those that stay keep their order.
  auto& bodies = world->bodies;
  // Both the count of those that stay and the next free place. If B leaves A, B and C, C moves
  // from place 2 to 1, and the emptied end is cut off.
  std::size_t staying = 0;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    if (gone(*bodies[i])) {
      bodies[i]->Release();
      world->spare.push_back(std::move(bodies[i]));
    } else if (staying++ != i) {
      bodies[staying - 1] = std::move(bodies[i]);
    }
  }
  bodies.resize(staying);
}

void Simulation::Step(const Shapes& shapes, std::vector<Touching>& touching) {
  world->Gather(shapes);
  const std::map<const Rigidbody*, std::vector<ColliderShape*>>& partsOf = world->partsOf;
  // Reading the mark clears it, so scenery stays only if a later `Gather` finds it again before
  // the next step.
  world->scenery.remove_if([](Scenery& kept) { return !std::exchange(kept.wanted, false); });

  int slices = 1;
  for (const auto& body : world->bodies) {
    static const std::vector<ColliderShape*> none;
    const auto parts = partsOf.find(body->GetComponent().Get());
    body->BeginStep(parts != partsOf.end() ? parts->second : none);
    slices = std::max(slices, body->SlicesNeeded());
  }
  touching.clear();
  for (int slice = 1; slice <= slices; ++slice) {
    for (const auto& body : world->bodies)
      body->BeginSlice(static_cast<float>(slice) / static_cast<float>(slices));
    // With 0 substeps Bullet advances by exactly the time given, instead of saving it up for fixed
    // steps of its own.
    world->dynamics.stepSimulation(Time::FixedDelta / static_cast<float>(slices), 0);
    world->NoteCollisions(touching);
  }
  for (const auto& body : world->bodies)
    body->EndStep();
  world->NoteTriggers(shapes, touching);
}

void Simulation::Show(float fraction) {
  for (const auto& body : world->bodies)
    body->Show(fraction);
}

} // namespace Engine
