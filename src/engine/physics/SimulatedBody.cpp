/*
 * Carries one `Rigidbody` through Bullet's world and back to its transform. After `Follow`,
 * `BeginStep` takes over outside moves, assembles the Bullet body and loads its velocities;
 * `SlicesNeeded` and `BeginSlice` divide the step, and `EndStep` reads the result. `Show` then
 * blends the places before and after the step for drawing. `previous` and `current` are those two
 * places, and `shown` is what the transform was last known to hold, by which a move from outside
 * is told apart.
 */
#include "engine/physics/SimulatedBody.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"

#include <btBulletDynamicsCommon.h>

namespace Engine {
namespace {

constexpr int MostSlices = 12;

/// 0 for each of three axes whose flag, from `first` on, is set.
Vec3 Freedom(RigidbodyConstraints constraints, RigidbodyConstraints first) {
  // `Flat` is 28 = 4 + 8 + 16, so it leaves (1, 1, 0) to move along and (0, 0, 1) to turn about.
  const auto free = [&](int axis) { return (static_cast<int>(constraints) & static_cast<int>(first) << axis) == 0; };
  return {free(0), free(1), free(2)};
}

} // namespace

SimulatedBody::SimulatedBody(btDynamicsWorld& world) : world(world), compound(new btCompoundShape(false)) {}

SimulatedBody::~SimulatedBody() {
  if (body && inWorld)
    world.removeRigidBody(body.get());
}

void SimulatedBody::Follow(Rigidbody& followed) {
  component = &followed;
  previous = current = shown = {followed.Position(), followed.GetTransform().Rotation()};
}

void SimulatedBody::Release() {
  if (body && inWorld)
    world.removeRigidBody(body.get());
  inWorld = false;
  component = nullptr;
  // The compound names the parts' shapes, which go with them.
  if (!parts.empty()) {
    parts.clear();
    body.reset();
    compound.reset(new btCompoundShape(false));
  }
}

Ref<Collider> SimulatedBody::ColliderAt(int index) const {
  return index >= 0 && index < std::ssize(parts) ? parts[index].collider : nullptr;
}

// A transform that differs from `shown` was set by someone else. All three places take the new
// value, so that `Show` does not glide there from the old one.
void SimulatedBody::AdoptTransform() {
  const Transform& transform = component->GetTransform();
  if (const Vec3 position = transform.Position(); position != shown.position)
    previous.position = current.position = shown.position = position;
  if (const Quat rotation = transform.Rotation(); rotation != shown.rotation)
    previous.rotation = current.rotation = shown.rotation = rotation;
}

void SimulatedBody::Assemble(const std::vector<ColliderShape*>& shapes) {
  // Compares the shapes by pointer and in order. A primitive that was resized keeps its pointer
  // and so the body; a rescaled mesh has a new hull and makes a new body.
  const bool same = body && kinematic == component->isKinematic &&
                    std::ranges::equal(parts, shapes, {}, &Part::shape, &ColliderShape::Convex);
  if (!same) {
    if (body && inWorld)
      world.removeRigidBody(body.get());
    inWorld = false;
    kinematic = component->isKinematic;
    compound.reset(new btCompoundShape(false));
    parts.clear();
    for (ColliderShape* shape : shapes) {
      parts.push_back({shape->GetCollider(), shape->Convex()});
      compound->addChildShape(btTransform::getIdentity(), shape->Convex().get());
    }
    body.reset(new btRigidBody(0, nullptr, compound.get()));
    body->setUserPointer(this);
    body->setActivationState(DISABLE_DEACTIVATION);
  }

  // Colliders stand where the transform was last shown, so their places in the body are measured
  // from there and not from `previous`.
  const btTransform toBody = ToBullet(shown.position, shown.rotation).inverse();
  for (int i = static_cast<int>(shapes.size()); i-- > 0;) {
    // The first collider, coming last, leaves its surface on the body.
    shapes[i]->Describe(*body);
    // `Describe` has just put the collider's place on the body, which serves as scratch space
    // until its own place is set below. The compound's bounds are worked out once, with the last
    // child.
    compound->updateChildTransform(i, toBody * body->getWorldTransform(), i == 0);
  }
  body->setWorldTransform(ToBullet(previous.position, previous.rotation));

  const float mass = kinematic ? 0 : component->Mass();
  btVector3 inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;
  // A single part gives the inertia of its own form; the compound only that of the box around all
  // parts. Without parts, a mass of 2 gets 0.2 about each axis.
  if (!parts.empty())
    (parts.size() == 1 ? parts.front().shape.get() : compound.get())->calculateLocalInertia(mass, inertia);
  body->setMassProps(mass, inertia);
  // Comes after `setMassProps`, which marks a body of zero mass as static; this replaces that
  // flag.
  body->setCollisionFlags(kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
  body->setInterpolationWorldTransform(body->getWorldTransform());
  // `BeginStep` reads the world inertia, which depends on the mass and rotation just set.
  body->updateInertiaTensor();
  if (!inWorld) {
    const int scenery = btBroadphaseProxy::StaticFilter;
    // Kinematic bodies join the static group and leave it out of their mask, so they do not
    // collide with one another.
    world.addRigidBody(body.get(), kinematic ? scenery : btBroadphaseProxy::DefaultFilter, kinematic ? ~scenery : ~0);
    inWorld = true;
  }
}

void SimulatedBody::BeginStep(const std::vector<ColliderShape*>& shapes) {
  const Place last = current;
  AdoptTransform();
  // A kinematic body set from x = 0 to 1 sweeps across during the step and pushes what is between.
  // Another body set there starts at 1.
  previous = component->isKinematic ? last : current;
  Assemble(shapes);
  if (kinematic)
    return;

  Rigidbody& state = *component;
  const Vec3 mayMove = Freedom(state.constraints, RigidbodyConstraints::FreezePositionX);
  const Vec3 mayTurn = Freedom(state.constraints, RigidbodyConstraints::FreezeRotationX);
  // The exchange spends the gathered impulse, so it acts in one step only.
  const Vec3 spin =
      FromBullet(body->getInvInertiaTensorWorld() * ToBullet(std::exchange(state.angularImpulse, Vec3(0))));
  body->setLinearFactor(ToBullet(mayMove));
  body->setAngularFactor(ToBullet(mayTurn));
  // Dividing, unlike subtracting a share, cannot turn the velocity round however great the drag.
  body->setLinearVelocity(ToBullet(state.velocity * mayMove / (1 + state.drag * Time::FixedDelta)));
  body->setAngularVelocity(
      ToBullet((state.angularVelocity + spin) * mayTurn / (1 + state.angularDrag * Time::FixedDelta)));
  // Set after `Assemble`, because adding a body to the world gives it the world's gravity.
  body->setGravity(ToBullet(state.useGravity ? Physics::Gravity : Vec3(0)));
  // It would turn the body about frozen axes.
  body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
}

int SimulatedBody::SlicesNeeded() const {
  if (parts.empty())
    return 1;
  btVector3 low;
  btVector3 high;
  compound->getAabb(btTransform::getIdentity(), low, high);
  const btVector3 size = high - low;
  const float travel = kinematic ? glm::distance(previous.position, current.position)
                                 : body->getLinearVelocity().length() * Time::FixedDelta;
  // Each slice moves at most 0.4 of the thinnest side, unless the cap is reached. A travel of 1
  // with a side of 1 gives 2.5, so 3 slices.
  const float slices = travel / (0.4f * size[size.minAxis()]);
  // Compared before the cast, as a huge or infinite quotient does not fit an `int`.
  return slices < MostSlices ? static_cast<int>(slices) + 1 : MostSlices;
}

void SimulatedBody::BeginSlice(float fraction) {
  // Bullet moves the other bodies itself; a kinematic one has to be put at each place on its way.
  if (kinematic)
    body->setWorldTransform(ToBullet(Lerp(previous.position, current.position, fraction),
                                     glm::slerp(previous.rotation, current.rotation, fraction)));
}

void SimulatedBody::EndStep() {
  if (kinematic)
    return;
  current = {FromBullet(body->getWorldTransform().getOrigin()), FromBullet(body->getOrientation())};
  component->velocity = FromBullet(body->getLinearVelocity());
  component->angularVelocity = FromBullet(body->getAngularVelocity());
  Show(1);
}

void SimulatedBody::Show(float fraction) {
  // `kinematic` dates from the last `Assemble`, and the component may have changed since.
  if (kinematic || component->isKinematic)
    return;
  // Taken over first, or the blend would overwrite a transform set since the last call.
  AdoptTransform();
  Transform& transform = component->GetTransform();
  transform.SetPosition(Lerp(previous.position, current.position, fraction));
  transform.SetRotation(glm::slerp(previous.rotation, current.rotation, fraction));
  // Read back rather than copied, since rounding in the transform would otherwise look like a move
  // from outside.
  shown = {transform.Position(), transform.Rotation()};
}

} // namespace Engine
