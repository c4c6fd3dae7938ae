/*
 * Places the tutorial's hand on a canvas element or in a rectangle of the world and plays a
 * gesture there. An element is remembered as the target, and the late update moves the hand along
 * with it until the hand is hidden or disabled. A rectangle sets the position once. In both cases
 * the gesture starts some time after the hand's object is switched on.
 */
#include "tutorial/overlays/FTUEHand.h"

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/canvas/RectTransform.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Transform.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(FTUEHandTarget, type) {
  type.Base<BaseBehaviour>();
}

ENGINE_REGISTER(FTUEHand, type) {
  type.Base<BaseBehaviour>().Field("animator", &FTUEHand::animator).Field("scale", &FTUEHand::scale);
}

Ref<FTUEHandTarget> FTUEHand::TryFindTargetInChildren(const GameObject& parent) {
  return parent.GetComponentInChildren<FTUEHandTarget>();
}

void FTUEHand::ShowOnTarget(Ref<RectTransform> targetRT, Gesture handGesture, Vec2 handOffset, float handZRotation) {
  if (handGesture == Gesture::None)
    return Hide();
  target = std::move(targetRT);
  offset = handOffset;
  animator->Owner().SetActive(true);
  GetTransform().SetLocalScale(Vec3(scale));
  // Keeps the present tilt about x and y, and turns the hand about z alone.
  const Vec3 angles = GetTransform().EulerAngles();
  GetTransform().SetEulerAngles({angles.x, angles.y, handZRotation});
  // Not a routine: the overlay is still switched off.
  Post({this, [this, handGesture] { PlayAnimation(handGesture); }});
}

void FTUEHand::ShowOnTarget(const FTUEHandTarget& marker, Gesture handGesture, Vec2 handOffset, float handZRotation) {
  ShowOnTarget(marker.GetComponent<RectTransform>(), handGesture, handOffset, handZRotation);
}

Task<> FTUEHand::ShowOnTarget(Rect area, Gesture handGesture) {
  if (handGesture == Gesture::None)
    co_return Hide();
  Log::Info("FTUE hand gesture {}", EnumName(handGesture));
  GetTransform().SetLocalScale(Vec3(scale));
  co_await Delay(0.05);
  animator->Owner().SetActive(true);
  GetTransform().SetPosition(Vec3(area.Center(), 0));
  GetTransform().SetLocalScale(Vec3(scale));
  offset = Vec2(0);
  co_await EndOfFrame();
  PlayAnimation(handGesture);
}

void FTUEHand::PlayAnimation(Gesture handGesture) {
  // The enumerator's number is the animator's index, so reordering FTUEHandGesture would change
  // which animation plays.
  animator->SetInteger("HandAnimIndex", static_cast<int>(handGesture));
}

void FTUEHand::Hide() {
  animator->Owner().SetActive(false);
  target = nullptr;
}

Task<> FTUEHand::TestRunHandAnimations(Vec3 targetPosition, int delayInSeconds) {
  GetTransform().SetPosition(targetPosition);
  using enum FTUEHandGesture;
  for (const Gesture gesture : {Point, Tap, DoubleTap, SwipeUp, SwipeDown, SwipeLeft, SwipeRight}) {
    // The clip's name is built from the enumerator: Tap plays "ANM_FTUEHand_Tap". Renaming one
    // breaks the match.
    animator->Play(fmt::format("ANM_FTUEHand_{}", EnumName(gesture)));
    co_await Delay(delayInSeconds);
  }
}

void FTUEHand::OnLateUpdate() {
  // An element at (300, 400) with an offset of (10, -20) puts the hand at (310, 380), at the
  // element's depth.
  if (target)
    GetTransform().SetPosition(target->WorldPosition() + Vec3(offset, 0));
}

} // namespace Kivo4
