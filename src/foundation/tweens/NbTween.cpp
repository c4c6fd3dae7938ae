/*
 * Runs tweens that live as slots of one table. Creating one takes a dead slot and returns a
 * handle, and each pass steps the live, unpaused, standard slots, turning elapsed time into an
 * eased amount for the slot's callback. A sequence is itself a slot, and unpauses its child slots
 * as its clock reaches their start times. Growing the table moves the slots, so hold a handle, not
 * a reference, across anything that may create a tween.
 */
#include "foundation/tweens/NbTween.h"

#include "engine/reflect/Register.h"
#include "engine/tasks/Time.h"

namespace Nimbrel::Tweening {

using Engine::InvalidOperationException;
using Engine::Vec3;
using Engine::Vec4;

namespace {

using namespace EaseFunc;

/// In the order of `Ease`.
constexpr std::array NamedEases = {Linear,    Linear,    InSine,     OutSine,    InOutSine,    InQuad,    OutQuad,
                                   InOutQuad, InCubic,   OutCubic,   InOutCubic, InQuart,      OutQuart,  InOutQuart,
                                   InQuint,   OutQuint,  InOutQuint, InExpo,     OutExpo,      InOutExpo, InCirc,
                                   OutCirc,   InOutCirc, InElastic,  OutElastic, InOutElastic, InBack,    OutBack,
                                   InOutBack, InBounce,  OutBounce,  InOutBounce};

} // namespace

void Tween::Update(float deltaTime) {
  if (deltaTime > 0 && !TweenStarted())
    OnStartCallback();
  CurrentTime += deltaTime;
  // Only passing the end finishes a tween: with a duration of 2, a step from 1.9 to 2.1 is cut to
  // 2 and ends it, while landing exactly on 2 leaves it alive until the next step.
  if (CurrentTime > Duration) {
    CurrentTime = Duration;
    IsAlive = false;
  }
  UpdateCallback(EaseAmount(Duration > 0 ? CurrentTime / Duration : 1), Start, End, Target);

  for (int i = SequenceStartIndex; IsSequenceTween() && i <= SequenceEndIndex; ++i) {
    Tween& child = Engine::At(NbTween::Tweens(), i);
    // A child that has already run is left alone, so pausing it midway is not undone here.
    if (!child.TweenStarted() && child.SequenceTweenStartTime <= CurrentTime)
      child.IsPaused = false;
  }
}

float Tween::EaseAmount(float t) const {
  switch (Easing) {
  case Ease::Snap: return Snap(t);
  case Ease::AnimationCurve:
    if (!EasingCurve)
      throw InvalidOperationException("Easing curve has not been set on this tween");
    return EasingCurve->Evaluate(t);
  case Ease::Custom:
    if (!CustomEase)
      throw InvalidOperationException("Easing callback has not been set on this tween");
    return CustomEase(t);
  default:
    // The cast turns a negative value into a huge index, so one comparison rejects both ends.
    if (const auto index = static_cast<std::size_t>(Easing); index < NamedEases.size())
      return NamedEases[index](t);
    throw InvalidOperationException("Invalid easing enum: " + Engine::EnumName(Easing));
  }
}

ENGINE_REGISTER(NbTween, type) {
  type.Base<Engine::System>().Declare(Engine::UpdateOrder{-30});
}

void NbTween::Init() {
  *tweens = std::vector<Tween>();
}

TweenHandle NbTween::CreateNewTween() {
  // The first dead slot is reused with its generation raised, say from 3 to 4, so handles holding
  // 3 no longer match. A fresh slot goes from 0 to 1, which keeps generation 0 free for null
  // handles.
  auto slot = std::ranges::find(*tweens, false, &Tween::IsAlive);
  if (slot == tweens->end())
    slot = tweens->emplace(slot);
  *slot = {.IsAlive = true, .Generation = slot->Generation + 1};
  return {static_cast<int>(slot - tweens->begin()), slot->Generation};
}

bool NbTween::IsAlive(TweenHandle handle) {
  if (handle.Index < 0 || handle.Index >= std::ssize(*tweens))
    return false;
  const Tween& tween = Tweens()[handle.Index];
  return tween.Generation == handle.Generation && tween.IsAlive;
}

TweenBuilder NbTween::To(const Engine::Delegate<Vec3()>& get, Engine::Delegate<void(Vec3)> set, Vec3 endValue,
                         float duration) {
  static const TweenUpdate doNothing = [](float, Vec4, Vec4, const Engine::Ref<Engine::Object>&) {};
  const Vec3 start = get();
  const TweenHandle handle = CreateNewTween();
  Tween& tween = Tweens()[handle.Index];
  tween.Start = Vec4(start, 0);
  tween.End = Vec4(endValue, 0);
  tween.Duration = duration;
  tween.SetCallback = [set = std::move(set)](Vec4 value, const Engine::Ref<Engine::Object>&) { set(Vec3(value)); };
  tween.UpdateCallback = doNothing;
  return TweenBuilder(handle);
}

void NbTween::UpdateTweens() {
  for (std::size_t i = 0, count = tweens->size(); i < count; ++i) {
    if (const Tween& slot = tweens->at(i); !slot.IsAlive || slot.IsPaused || slot.UpdateType != UpdateType::Standard)
      continue;
    // A copy, because a callback that creates a tween may move the table.
    Tween tween = Tweens()[i];
    tween.Update(Engine::Time::Delta());
    // Until this write the table still shows the slot as alive, so a tween created by a callback
    // cannot be given the same slot and then be overwritten.
    tweens->at(i) = std::move(tween);
  }
}

} // namespace Nimbrel::Tweening
