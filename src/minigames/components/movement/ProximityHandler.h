#pragma once

#include "engine/physics/Contacts.h"
#include "minigames/components/MinigameComponent.h"

namespace Kivo4 {

ENGINE_DEFINE_ENUM(EProximityType, Collision, TriggerCollision, Distance);
ENGINE_DEFINE_ENUM(EDetectTarget, ByTag, ByObject);

/// Reports that its object has met another. A distance is reported once until `Reset`, a contact every time.
class ProximityHandler : public MinigameComponent, public Engine::IContactListener {
public:
  void Reset() { thresholdReached = false; }
  EProximityType ProximityType() const { return proximityType; }

private:
  void OnStart() override;
  void OnUpdate() override;
  void OnCollisionEnter(const Engine::Collision& collision) override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnContact(EProximityType kind, const Engine::GameObject& other);
  void ReachThreshold();
  Engine::Task<> GlideOntoTarget();

  Engine::WiredEvent<Engine::Ref<ProximityHandler>> onThresholdReached;
  EProximityType proximityType = EProximityType::Collision;
  EDetectTarget detectTarget = EDetectTarget::ByTag;
  Engine::Ref<Engine::GameObject> otherObject;
  ETag otherColliderTag = ETag::Player;
  /// Glides onto the other object before the event.
  bool matchTargetTransform = false;
  float transitionDuration = 0;
  ECondition distanceCondition = ECondition::EqualsTo;
  float distanceThreshold = 0;

  bool thresholdReached = false;

  ENGINE_TYPE(ProximityHandler);
};

} // namespace Kivo4
