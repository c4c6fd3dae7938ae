#pragma once

#include "engine/scene/Component.h"

namespace Nimbrel::Tweening {
class TweenAnimator;
}

namespace Kivo4::UIEffects {

class FlyoutObject;

/// Icons that are made on demand and then used again.
class FlyoutPool : public Engine::Object {
public:
  FlyoutPool(Engine::Ref<FlyoutObject> iconTemplate, Engine::Ref<Engine::GameObject> parent)
      : iconTemplate(std::move(iconTemplate)), parent(std::move(parent)) {}

  Engine::Ref<FlyoutObject> Get();
  void Return(Engine::Ref<FlyoutObject> target);
  /// Handed out and not yet returned.
  int ActiveCount() const { return activeCount; }

private:
  Engine::Ref<FlyoutObject> CreateNewFlyoutObject() const;

  std::vector<Engine::Ref<FlyoutObject>> pool;
  Engine::Ref<FlyoutObject> iconTemplate;
  Engine::Ref<Engine::GameObject> parent;
  int activeCount = 0;
};

/// One flying icon. Its object also has a `TweenAnimator` of the kind `TranslateTo`.
class FlyoutObject : public Engine::Component {
public:
  /// Stops by itself on landing.
  void Play(const Engine::Vec3& targetPos, float tweenDuration, Engine::Ref<FlyoutPool> parentPool);
  /// Goes back to its pool, or without one is destroyed.
  void Stop();

private:
  void OnCreate() override;
  Engine::Routine StopOnLanding();

  Engine::Ref<Nimbrel::Tweening::TweenAnimator> animator;
  Engine::Ref<FlyoutPool> parentPool;

  ENGINE_TYPE(FlyoutObject);
};

} // namespace Kivo4::UIEffects
