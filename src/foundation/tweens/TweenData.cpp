/*
 * Turns a description of an animation into engine tweens and can put the targets back afterwards.
 * Play finds the target, records its current pose, builds the tween for the animation type, then
 * applies ease, delay and completion. A sequence instead schedules callbacks that play its
 * children, which run as tweens of their own. Stop and Reset therefore walk the children too, and
 * Reset relies on the values recorded by the last play.
 */
#include "foundation/tweens/TweenData.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "foundation/tweens/EaseFunc.h"
#include "foundation/tweens/TweenEntry.h"

#include <nlohmann/json.hpp>

namespace Nimbrel::Tweening {

using namespace Engine;

namespace {

/// The opacity of whichever component of an object can fade.
struct Opacity {
  static std::optional<Opacity> Of(const Transform& target) {
    // A CanvasGroup wins over an Image, and an Image over a SpriteRenderer, when an object has
    // several.
    if (const auto group = target.GetComponent<CanvasGroup>())
      return Opacity{group, [group] { return group->Alpha(); }, [group](float alpha) { group->SetAlpha(alpha); }};
    if (const auto image = target.GetComponent<Image>())
      return OfColor(image);
    if (const auto sprite = target.GetComponent<SpriteRenderer>())
      return OfColor(sprite);
    return std::nullopt;
  }

  template <class T> static Opacity OfColor(const Ref<T>& owner) {
    return {owner, [owner] { return owner->GetColor().a; },
            [owner](float alpha) { owner->SetColor(owner->GetColor().WithAlpha(alpha)); }};
  }

  Ref<Object> owner;
  std::function<float()> get;
  std::function<void(float)> set;
};

Tween SlideRect(Transform& target, Vec2 from, Vec2 to, float seconds) {
  const auto rect = target.GetComponent<RectTransform>();
  if (!rect)
    throw InvalidCastException("Tween target is not a RectTransform. Cannot do TranslateAnchoredPosition animation.");
  rect->SetAnchoredPosition(from);
  return Tween::To(
      rect, [rect] { return rect->AnchoredPosition(); }, [rect](Vec2 value) { rect->SetAnchoredPosition(value); }, to,
      seconds);
}

Vec3 WithZ(const Vec3& angles, float z) {
  return {angles.x, angles.y, z};
}

} // namespace

void TweenData::ChildTween::ReadJson(const JsonReader& reader) {
  // The entry's members may lie beside the time: {"StartTime": 0.5, "animationType": "Fade"} gives
  // 0.5 and an entry read from the rest. A node that is not an object goes to the entry whole, and
  // the time keeps its value.
  if (reader.IsObject())
    if (const auto time = reader.Member("StartTime"))
      time->Read(StartTime);

  Tween = std::make_shared<TweenEntry>();
  if (!reader.IsObject())
    return reader.Read(*Tween);
  if (const auto entry = reader.Member("Tween"))
    return entry->Read(*Tween);
  // Works on a copy, so erasing the time leaves the caller's document untouched.
  Json entry = reader.Node();
  entry.erase("StartTime");
  JsonReader(entry, reader.Options(), reader.Path()).Read(*Tween);
}

float TweenData::Duration() const {
  if (animationType != AnimationType::Sequence)
    return duration + delay;
  if (childTweens.empty())
    throw InvalidOperationException("A tween sequence without children has no duration.");

  // The children overlap, so the latest end counts, not the sum. Without delays, a child starting
  // at 0.5 for 1 second and one starting at 1 for 0.25 end at 1.5 and 1.25, which gives 1.5.
  float longest = 0;
  for (const auto& [entry, startTime] : childTweens) {
    const TweenData& child = entry->Tween();
    const float wait = entry->OverrideDelay() > 0 ? entry->OverrideDelay() : child.delay;
    const float length = entry->OverrideDuration() > 0 ? entry->OverrideDuration() : child.Duration();
    longest = std::max(longest, startTime + wait + length);
  }
  return longest;
}

Transform& TweenData::GetTarget(Transform& root) const {
  // An override wins even when it is blank, and then means the root itself.
  const std::string& path = targetOverride ? *targetOverride : targetPath;
  if (IsBlank(path))
    return root;
  if (const Ref<GameObject> target = root.Owner().FindChild(path))
    return target->GetTransform();
  throw InvalidOperationException("Could not find target gameobject at path '" + path + "' relative to root object '" +
                                  root.Name() + "'");
}

Tween TweenData::Play(Transform& root, TimeBase timeBase) {
  Transform& target = GetTarget(root);
  // A rectangle has its place only once its layout is done.
  if (const RectTransform* rect = RectTransform::Of(target.Owner()))
    rect->LocalRect();
  // Recorded before the tween is built, because building may already move the target to its
  // starting value, and Reset would then restore that instead.
  start.position = target.LocalPosition();
  start.rotation = target.LocalEulerAngles();
  start.scale = target.LocalScale();

  const bool isSequence = animationType == AnimationType::Sequence;
  // An override of 0 counts, as only negative values mean none. A sequence takes its length from
  // its children and ignores this override.
  const Tween tween =
      isSequence ? BuildSequence(root, timeBase) : Build(target, durationOverride >= 0 ? durationOverride : duration);
  currentTween = tween;
  if (animationType == AnimationType::None) {
    OnComplete();
  } else if (!isSequence) {
    ApplyEase(tween);
    if (const float wait = delayOverride >= 0 ? delayOverride : delay; wait > 0)
      tween.SetDelay(wait);
    tween.OnComplete({&lifetime.receiver, [this] { OnComplete(); }});
  }
  isAnimating = static_cast<bool>(tween);
  SubscribeFinishHandler();
  tween.SetTimeBase(timeBase).Play();
  return tween;
}

void TweenData::SubscribeFinishHandler() {
  // A play that was stopped or replaced never ran its handler, so the old one is removed here.
  // Adding the new one last lets handlers subscribed before the play run ahead of it.
  OnComplete -= lifetime.finishHandler;
  lifetime.finishHandler = {&lifetime.receiver, [this] {
                              // An earlier handler may have played it again.
                              isAnimating = currentTween.IsActive();
                              OnComplete -= lifetime.finishHandler;
                            }};
  OnComplete += lifetime.finishHandler;
}

Tween TweenData::Build(Transform& target, float seconds) {
  // Kinds with a starting value write it to the target right here, so it already shows during a
  // delay. The others start from wherever the target is. The fallthroughs set the start and then
  // share the tween of the matching "To" kind.
  switch (animationType) {
    using enum Tweening::AnimationType;
  case None: return {};
  case Scale: target.SetLocalScale(from); return TweenScale(target, to, seconds);
  case ScaleUniform: target.SetLocalScale(Vec3(from.x)); [[fallthrough]];
  case ScaleUniformTo: return TweenScale(target, Vec3(to.x), seconds);
  case Translate: target.SetPosition(from); [[fallthrough]];
  case TranslateTo: return TweenPosition(target, to, seconds);
  case TranslateLocal: target.SetLocalPosition(from); return TweenLocalPosition(target, to, seconds);
  case TranslateRelative: return TweenPosition(target, target.Position() + to, seconds);
  case TranslateRelativeFrom: {
    // The present place is the destination: at x 5 with a `from` of -3, the target jumps to 2 and
    // moves back to 5.
    const Vec3 home = target.Position();
    target.SetPosition(home + from);
    return TweenPosition(target, home, seconds);
  }
  case TranslateLocalFrom: {
    const Vec3 home = target.LocalPosition();
    target.SetLocalPosition(home + from);
    return TweenLocalPosition(target, home, seconds);
  }
  case TranslateAnchoredPosition: return SlideRect(target, from, to, seconds);
  case Rotate: target.SetEulerAngles(from); return TweenEulerAngles(target, to, seconds);
  case RotateLocal: target.SetLocalEulerAngles(from); return TweenLocalEulerAngles(target, to, seconds);
  case RotateZ:
    // Only z is replaced; x and y keep the target's present angles.
    target.SetEulerAngles(WithZ(target.EulerAngles(), from.x));
    return TweenEulerAngles(target, WithZ(target.EulerAngles(), to.x), seconds);
  case RotateZLocal:
    target.SetLocalEulerAngles(WithZ(target.LocalEulerAngles(), from.x));
    return TweenLocalEulerAngles(target, WithZ(target.LocalEulerAngles(), to.x), seconds);
  case RotateZRelative: return TweenLocalRotation(target, target.Rotation() * AngleAxis(to.x, {0, 0, 1}), seconds);
  case Fade: return BuildFade(target, seconds);
  case Custom: return customTween;
  default: throw InvalidOperationException("Invalid animation type: " + EnumName(animationType));
  }
}

Tween TweenData::BuildFade(Transform& target, float seconds) {
  const auto opacity = Opacity::Of(target);
  if (!opacity) {
    Log::Error("{} has no CanvasGroup, Image or SpriteRenderer to perform Fade tween on", target.Name());
    return {};
  }
  // Read before the next line overwrites it, so that Reset can bring the original opacity back.
  start.opacity = opacity->get();
  opacity->set(from.x);
  return Tween::To(opacity->owner, opacity->get, opacity->set, to.x, seconds);
}

Tween TweenData::BuildSequence(Transform& root, TimeBase timeBase) {
  // Throws for a sequence without children, before anything is scheduled.
  const float end = Duration();
  const Sequence sequence(&root);
  for (const ChildTween& child : childTweens)
    sequence.InsertCallback(child.StartTime,
                            [entry = child.Tween, &root, timeBase] { entry->Tween().Play(root, timeBase); });
  // Restarting from the last callback keeps a looping sequence from ever completing. Otherwise an
  // empty callback at the same time stretches the sequence to the end of its longest child, so
  // completion waits for it.
  if (loop)
    return sequence.InsertCallback(end, {&lifetime.receiver, [sequence] { sequence.Restart(); }});
  return sequence.InsertCallback(end, {}).OnComplete({&lifetime.receiver, [this] { OnComplete(); }});
}

void TweenData::ApplyEase(const Tween& tween) const {
  // The cast below needs both enums to agree up to this value, so a new ease must not be inserted
  // before it in just one of them.
  static_assert(static_cast<int>(Ease::InOutBounce) == static_cast<int>(Engine::Ease::InOutBounce));
  if (easing == Ease::AnimationCurve)
    tween.SetEase(easingCurve);
  else if (easing == Ease::Snap)
    tween.SetEase(&EaseFunc::Snap);
  else if (easing > Ease::Unset && easing <= Ease::InOutBounce)
    tween.SetEase(static_cast<Engine::Ease>(easing));
  else if (easing != Ease::Unset)
    tween.SetEase(Engine::Ease::Linear);
}

void TweenData::Stop() {
  // The children play as separate tweens, so killing the sequence alone would leave those already
  // started running.
  for (const ChildTween& child : childTweens)
    child.Tween->Tween().Stop();
  isAnimating = false;
  std::exchange(currentTween, {}).Kill();
}

void TweenData::Reset(Transform& root) {
  std::map<const Transform*, ResetValues> restored;
  Reset(root, restored);
}

void TweenData::Reset(Transform& root, std::map<const Transform*, ResetValues>& restored) {
  Transform& target = GetTarget(root);
  // These flags let the first restored value win for each property of a target. If one child moved
  // x from 0 to 5 and a later one recorded 5, the earlier child restores 0 and the later one is
  // skipped.
  ResetValues& done = restored[&target];
  if (start.position && !std::exchange(done.Position, true))
    target.SetLocalPosition(*start.position);
  if (start.rotation && !std::exchange(done.Rotation, true))
    target.SetLocalEulerAngles(*start.rotation);
  if (start.scale && !std::exchange(done.Scale, true))
    target.SetLocalScale(*start.scale);
  if (const auto opacity = Opacity::Of(target); opacity && start.opacity && !std::exchange(done.Opacity, true))
    opacity->set(*start.opacity);

  if (animationType == AnimationType::Sequence) {
    std::vector<ChildTween> earliestFirst = childTweens;
    // Earlier children recorded the less altered values, so they go first; equal times keep their
    // listed order. Sorting a copy leaves the description's own order alone.
    std::ranges::stable_sort(earliestFirst, {}, &ChildTween::StartTime);
    for (const ChildTween& child : earliestFirst)
      child.Tween->Tween().Reset(root, restored);
  }
  isAnimating = false;
}

TweenData TweenData::Clone() const {
  TweenData clone = *this;
  // The member copy still shares its entries with the original, so each is replaced by a clone;
  // otherwise playing one would disturb the other.
  for (ChildTween& child : clone.childTweens)
    child.Tween = std::make_shared<TweenEntry>(child.Tween->Clone());
  return clone;
}

} // namespace Nimbrel::Tweening
