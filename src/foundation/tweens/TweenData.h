#pragma once

#include "engine/reflect/Record.h"
#include "engine/tween/Tween.h"
#include "foundation/tweens/Ease.h"

#include <map>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Nimbrel::Tweening {

class TweenEntry;

enum class AnimationType {
  // clang-format off
  None, Sequence,
  Scale = 100, ScaleUniform, ScaleUniformTo,
  Translate = 200, TranslateLocal, TranslateRelative, TranslateTo, TranslateRelativeFrom, TranslateLocalFrom,
  TranslateAnchoredPosition,
  Rotate = 300, RotateLocal, RotateZ, RotateZLocal, RotateZRelative,
  Fade = 400,
  Custom = 999999
  // clang-format on
};
ENGINE_ENUM(AnimationType, None, Sequence, Scale, ScaleUniform, ScaleUniformTo, Translate, TranslateLocal,
            TranslateRelative, TranslateTo, TranslateRelativeFrom, TranslateLocalFrom, TranslateAnchoredPosition,
            Rotate, RotateLocal, RotateZ, RotateZLocal, RotateZRelative, Fade, Custom);

ENGINE_EXCEPTION(InvalidCastException);

/// Describes a small animation of an object below some root, and remembers its last play. Kinds with a single value use
/// the x of `from` and `to`.
class TweenData {
public:
  /// In content, the members of its entry may stand beside "StartTime".
  struct ChildTween {
    std::shared_ptr<TweenEntry> Tween;
    float StartTime = 0;

    void ReadJson(const Engine::JsonReader& reader);
    ENGINE_RECORD(Tween, StartTime);
  };

  struct Group {
    std::string GroupName;
    Engine::Color GroupColour;

    ENGINE_RECORD(GroupName, GroupColour);
  };

  /// Never raised by `Stop` or by a looping sequence.
  Engine::Event<> OnComplete;

  const std::string& TweenName() const { return tweenName; }
  void SetTweenName(std::string value) { tweenName = std::move(value); }
  const std::string& TargetPath() const { return targetPath; }
  void SetTargetPath(std::string value) { targetPath = std::move(value); }
  Tweening::AnimationType AnimationType() const { return animationType; }
  float Delay() const { return delay; }
  Ease Easing() const { return easing; }
  const Engine::Curve& EasingCurve() const { return easingCurve; }
  bool Loop() const { return loop; }
  const Engine::Vec3& From() const { return from; }
  void SetFrom(const Engine::Vec3& value) { from = value; }
  const Engine::Vec3& To() const { return to; }
  void SetTo(const Engine::Vec3& value) { to = value; }
  const std::vector<ChildTween>& ChildTweens() const { return childTweens; }
  void SetChildTweens(std::vector<ChildTween> value) { childTweens = std::move(value); }
  const std::vector<Group>& Groups() const { return groups; }
  bool IsAnimating() const { return isAnimating; }
  void SetIsAnimating(bool value) { isAnimating = value; }
  /// With the delay, and without the overrides. Throws for a sequence without children.
  float Duration() const;

  /// Leaves an earlier play running. Gives none for `None`, which completes inside this call.
  Engine::Tween Play(Engine::Transform& root, Engine::TimeBase timeBase = Engine::TimeBase::Game);
  void Stop();
  /// Puts back what the targets had when they were last played, and stops nothing.
  void Reset(Engine::Transform& root);
  /// Throws when the path leads nowhere.
  Engine::Transform& GetTarget(Engine::Transform& root) const;

  void SetTargetOverride(std::optional<std::string> path) { targetOverride = std::move(path); }
  /// A negative time means none.
  void SetDurationOverride(float seconds) { durationOverride = seconds; }
  void SetDelayOverride(float seconds) { delayOverride = seconds; }
  void SetCustomTween(Engine::Tween tween) { customTween = std::move(tween); }
  void SetOverride_ToOffset(const Engine::Vec3& offset) { to += offset; }
  void CopyStartValues(const TweenData& other) { start = other.start; }
  TweenData Clone() const;

  ENGINE_RECORD(tweenName, targetPath, animationType, duration, delay, easing, easingCurve, loop, from, to, childTweens,
                groups);

private:
  struct StartValues {
    std::optional<Engine::Vec3> position, rotation, scale;
    std::optional<float> opacity;
  };

  /// What one reset has already restored on a target.
  struct ResetValues {
    bool Position = false, Rotation = false, Scale = false, Opacity = false;
  };

  /// The receiver of this description's callbacks, which therefore end with it. A copy gets its own.
  struct Lifetime {
    Lifetime() = default;
    Lifetime(const Lifetime&) {}
    Lifetime& operator=(const Lifetime&) { return *this; }

    Engine::Object receiver;
    Engine::Action finishHandler;
  };

  Engine::Tween Build(Engine::Transform& target, float seconds);
  Engine::Tween BuildFade(Engine::Transform& target, float seconds);
  Engine::Tween BuildSequence(Engine::Transform& root, Engine::TimeBase timeBase);
  void ApplyEase(const Engine::Tween& tween) const;
  void SubscribeFinishHandler();
  void Reset(Engine::Transform& root, std::map<const Engine::Transform*, ResetValues>& restored);

  std::string tweenName;
  std::string targetPath;
  Tweening::AnimationType animationType = Tweening::AnimationType::None;
  float duration = 1;
  float delay = 0;
  Ease easing = Ease::InOutQuad;
  Engine::Curve easingCurve = Engine::Curve::Linear(0, 0, 1, 1);
  bool loop = false;
  Engine::Vec3 from{0};
  Engine::Vec3 to{1};
  std::vector<ChildTween> childTweens;
  std::vector<Group> groups;

  bool isAnimating = false;
  Engine::Tween currentTween;
  Engine::Tween customTween;
  StartValues start;
  std::optional<std::string> targetOverride;
  float durationOverride = -1;
  float delayOverride = -1;
  Lifetime lifetime;
};

} // namespace Nimbrel::Tweening
