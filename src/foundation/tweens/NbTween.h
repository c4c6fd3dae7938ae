#pragma once

#include "engine/base/AppStatic.h"
#include "engine/base/Math.h"
#include "engine/scene/System.h"
#include "engine/tween/Curve.h"
#include "foundation/tweens/Ease.h"
#include "foundation/tweens/EaseFunc.h"

namespace Nimbrel::Tweening {

/// A slot of `NbTween::Tweens`. The generation keeps a stale handle from reaching the slot's next tween.
struct TweenHandle {
  int Index = 0;
  int Generation = 0;

  bool IsNull() const { return Generation < 1; }
  bool operator==(const TweenHandle&) const = default;
};

struct TweenBuilder {
  explicit TweenBuilder(TweenHandle handle) : tweenHandle(handle) {}
  operator TweenHandle() const { return tweenHandle; }

  TweenHandle tweenHandle;
};

/// The scheduler never advances a `Manual` tween.
enum class UpdateType { Standard, Manual };
enum class LoopType { Reset, YoYo };

using TweenUpdate = Engine::Delegate<void(float amount, Engine::Vec4 start, Engine::Vec4 end,
                                          const Engine::Ref<Engine::Object>& target)>;
using TweenSet = Engine::Delegate<void(Engine::Vec4 value, const Engine::Ref<Engine::Object>& target)>;
using TweenGet = Engine::Delegate<Engine::Vec4(const Engine::Ref<Engine::Object>& target)>;

/// Only `UpdateCallback` changes anything. The loop, the set and get callbacks and the parent are merely carried.
struct Tween {
  bool IsAlive = false;
  bool IsPaused = false;
  int Generation = 0;
  float Duration = 0;
  float CurrentTime = 0;
  Ease Easing = Ease::Unset;
  Tweening::UpdateType UpdateType = Tweening::UpdateType::Standard;
  std::shared_ptr<const Engine::Curve> EasingCurve;
  EaseDelegate CustomEase;
  Tweening::LoopType LoopType = Tweening::LoopType::Reset;
  int LoopCount = 0;
  Engine::Action OnStartCallback;
  Engine::Vec4 Start{0};
  Engine::Vec4 End{0};
  Engine::Ref<Engine::Object> Target;
  TweenUpdate UpdateCallback;
  TweenSet SetCallback;
  TweenGet GetCallback;
  TweenHandle SequenceParent;
  /// The slots of its children, both included.
  int SequenceStartIndex = 0;
  int SequenceEndIndex = 0;
  /// The parent's time at which this child is unpaused.
  float SequenceTweenStartTime = 0;

  void Update(float deltaTime);
  float EaseAmount(float t) const;
  bool IsSequenceTween() const { return SequenceStartIndex > 0; }
  bool TweenStarted() const { return CurrentTime > 0; }
};

/// A scheduler of tweens that lie in one table, advanced once a frame in game time.
class NbTween final : public Engine::System {
public:
  static std::vector<Tween>& Tweens() { return *tweens; }

  /// Empties the table, as the start of an application does.
  static void Init();
  static TweenHandle CreateNewTween();
  static bool IsAlive(TweenHandle handle);
  /// The tween only runs its time until it is given an `UpdateCallback`.
  static TweenBuilder To(const Engine::Delegate<Engine::Vec3()>& get, Engine::Delegate<void(Engine::Vec3)> set,
                         Engine::Vec3 endValue, float duration);
  static void UpdateTweens();

  void AfterUpdate() override { UpdateTweens(); }

private:
  static inline Engine::AppStatic<std::vector<Tween>> tweens;

  ENGINE_TYPE(NbTween);
};

} // namespace Nimbrel::Tweening
