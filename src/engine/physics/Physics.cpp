#include "engine/physics/Physics.h"

#include "engine/base/KeptRoom.h"
#include "engine/base/Log.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Contacts.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Simulation.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"

namespace Engine {
namespace {

bool IsEnabled(const Ref<Collider>& collider) {
  return collider && collider->IsActiveAndEnabled();
}

/// The listeners of one side of a contact, gathered into room kept from one contact to the next.
thread_local std::vector<Ref<IContactListener>> listenersRoom;

/// Calls `each` with every component of the object that listens for its contacts.
template <class Each> void ForEachListener(const GameObject& object, Each each) {
  for (const auto& component : object.ComponentsView())
    if (auto* listener = dynamic_cast<IContactListener*>(component.get()))
      each(*listener);
}

void GatherListeners(const GameObject& object, std::vector<Ref<IContactListener>>& listeners) {
  ForEachListener(object, [&listeners](IContactListener& listener) { listeners.emplace_back(&listener); });
}

/// The objects whose listeners are told of a contact of `collider`: its own, and its body's where that is another.
template <class Each> void ForEachTold(const Collider& collider, Each each) {
  each(collider.Owner());
  if (const Ref<Rigidbody> body = collider.AttachedRigidbody(); body && &body->Owner() != &collider.Owner())
    each(body->Owner());
}

void Tell(const Ref<Collider>& own, const Collision& contact, bool trigger, bool began) {
  if (!own)
    return;
  // A listener whose call makes contacts of its own has them told from room of their own.
  std::vector<Ref<IContactListener>> listeners = TakeRoom(listenersRoom);
  ForEachTold(*own, [&listeners](const GameObject& object) { GatherListeners(object, listeners); });

  for (const Ref<IContactListener>& listener : listeners) {
    if (!listener || !contact.collider || !listener.As<Component>()->IsActiveAndEnabled())
      continue;
    Guarded([&] {
      if (trigger)
        began ? listener->OnTriggerEnter(*contact.collider) : listener->OnTriggerExit(*contact.collider);
      else
        began ? listener->OnCollisionEnter(contact) : listener->OnCollisionExit(contact);
    });
  }
  GiveBackRoom(listenersRoom, listeners);
}

/// Tells both sides of each pair in `pairs` that is not among `others`.
void TellChanges(const std::vector<Touching>& pairs, const std::vector<Touching>& others, bool began) {
  for (const Touching& pair : pairs) {
    if (!IsEnabled(pair.a) || !IsEnabled(pair.b) ||
        std::ranges::any_of(others, [&pair](const Touching& other) { return pair.IsSamePair(other); }))
      continue;
    Tell(pair.a, {pair.b, pair.point, pair.normal}, pair.trigger, began);
    Tell(pair.b, {pair.a, pair.point, -pair.normal}, pair.trigger, began);
  }
}

} // namespace

ENGINE_REGISTER(Physics, type) {
  type.Base<System>().Declare(UpdateOrder{-40});
}

Physics::Physics() = default;
Physics::~Physics() = default;

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  const Ray unit{ray.origin, Normalized(ray.direction)};
  if (unit.direction == Vec3(0))
    return std::nullopt;

  std::optional<RaycastHit> nearest;
  for (const auto& shape : App().Get<Physics>().shapes) {
    if ((layerMask >> shape->GetCollider()->Owner().Layer() & 1) == 0)
      continue;
    shape->Refresh();
    if (auto hit = shape->Raycast(unit, nearest ? nearest->distance : maxDistance))
      nearest = std::move(hit);
  }
  return nearest;
}

void Physics::Add(Rigidbody& body) {
  if (!simulation)
    simulation = std::make_unique<Simulation>();
  simulation->Add(body);
}

void Physics::Expect() {
  if (!simulation)
    simulation = std::make_unique<Simulation>();
  simulation->Expect(Scenes::LoadCount(), shapes);
}

void Physics::ExpectContactsOf(const Collider& collider) {
  shapesAhead.Ask(shapes, Scenes::LoadCount());
  // A pair it will be in, whose sides' listeners are told of it.
  touchingAhead.Ask(touching, Scenes::LoadCount());
  before.reserve(touching.capacity());
  std::size_t told = 0;
  ForEachTold(collider, [&told](const GameObject& object) {
    ForEachListener(object, [&told](const IContactListener&) { ++told; });
  });
  listenersRoom.reserve(told);
}

void Physics::BeginFrame() {
  sinceStep += Time::Delta();
}

void Physics::FixedStep() {
  sinceStep -= Time::FixedDelta;
  if (!simulation || !simulation->Prune())
    return;
  // Both lists keep their room from step to step.
  std::swap(before, touching);
  simulation->Step(shapes, touching);
  TellChanges(before, touching, false);
  TellChanges(touching, before, true);
}

void Physics::AfterUpdate() {
  sinceStep = std::clamp(sinceStep, 0.0f, Time::FixedDelta);
  if (simulation && simulation->Prune()) {
    simulation->Show(sinceStep / Time::FixedDelta);
  } else if (shapes.empty()) {
    ShutDown();
  } else {
    // The world is kept while colliders are, as bodies come and go among them, such as stones falling one by one with
    // a pause between; what touched before the pause is forgotten, as if it had been made anew.
    touching.clear();
    before.clear();
  }
}

void Physics::ShutDown() {
  simulation.reset();
  touching.clear();
  before.clear();
}

} // namespace Engine
