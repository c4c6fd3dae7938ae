/*
 * Hands out icons from a pool, flies each to a target with its tween animator and takes it back on
 * landing. One round is Get, Play and Stop: Play starts a routine that waits for the tween to end
 * and then calls Stop, which returns the icon to the pool given to Play.
 */
#include "screens/features/effects/FlyoutObject.h"

#include "engine/reflect/Register.h"
#include "foundation/tweens/TweenAnimator.h"

using namespace Engine;

namespace Kivo4::UIEffects {

ENGINE_REGISTER(FlyoutObject, type) {
  type.Base<Component>();
}

Ref<FlyoutObject> FlyoutPool::Get() {
  // Counts new and reused icons alike, so each Get needs one Return to balance it.
  ++activeCount;
  if (pool.empty())
    return CreateNewFlyoutObject();
  const Ref<FlyoutObject> icon = pool.back();
  pool.pop_back();
  return icon;
}

void FlyoutPool::Return(Ref<FlyoutObject> target) {
  --activeCount;
  pool.push_back(std::move(target));
}

Ref<FlyoutObject> FlyoutPool::CreateNewFlyoutObject() const {
  return Instantiate(iconTemplate, parent);
}

void FlyoutObject::OnCreate() {
  animator = GetComponent<Nimbrel::Tweening::TweenAnimator>();
}

void FlyoutObject::Play(const Vec3& targetPos, float tweenDuration, Ref<FlyoutPool> pool) {
  Owner().SetActive(true);
  parentPool = std::move(pool);
  animator->Tween().Tween().SetTo(targetPos);
  animator->Tween().Tween().SetDurationOverride(tweenDuration);
  animator->Play();
  StartRoutine(StopOnLanding());
}

Routine FlyoutObject::StopOnLanding() {
  do
    co_await EndOfFrame();
  while (animator->IsAnimating());
  Stop();
}

void FlyoutObject::Stop() {
  Owner().SetActive(false);
  animator->Stop();
  if (parentPool)
    parentPool->Return(this);
  else
    Owner().Destroy();
}

} // namespace Kivo4::UIEffects
