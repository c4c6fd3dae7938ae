#pragma once

#include "engine/base/Math.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"

namespace Engine {

/// `Incremental` goes on from where the last round ended.
ENGINE_DEFINE_ENUM(LoopType, Restart, Yoyo, Incremental);
/// Game time follows the time scale; real time goes on while the game is paused.
ENGINE_DEFINE_ENUM(TimeBase, Game, Real);

struct TweenState;

/// A handle on a movement. It plays from its making, whether or not a handle is kept and its target is active, and ends
/// silently when its target is destroyed. Every call on an ended or default handle does nothing.
///
///     co_await TweenScale(GetTransform(), Vec3(1), 0.3f).SetEase(Ease::OutBack).Finished();
class Tween {
public:
  static constexpr int Forever = -1;

  Tween() = default;

  /// Calls `begin` once the delay is over, then `apply` with the eased amount each frame: last with exactly 1.
  static Tween Run(const Ref<Object>& target, float seconds, Delegate<void(float)> apply, Action begin = {});
  /// A handle as of a tween that has ended, made ahead (as a scene loads, say) with room that `RunAgain` takes up, for
  /// something that will first tween in play.
  static Tween Ahead();
  /// As `Run`, and the handle names the new tween. It takes up the room of the handle's last tween where that has ended
  /// and no other handle shares it, so that what tweens again and again allocates nothing.
  Tween RunAgain(const Ref<Object>& target, float seconds, Delegate<void(float)> apply, Action begin = {});

  /// Moves a number, vector or colour from what `get` gives once the delay is over.
  template <class T, class Get, class Set>
  static Tween To(const Ref<Object>& target, Get get, Set set, const T& to, float seconds) {
    const auto from = std::make_shared<T>();
    return Run(
        target, seconds, [=](float amount) { set(amount == 1 ? to : LerpUnclamped(*from, to, amount)); },
        [=] { *from = get(); });
  }

  Tween SetEase(Ease ease) const;
  Tween SetEase(Curve curve) const;
  Tween SetEase(Delegate<float(float)> ease) const;
  Tween SetDelay(float seconds) const;
  /// How often it plays in all; 0 counts as once.
  Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
  Tween SetTimeBase(TimeBase timeBase) const;
  /// Replaces the earlier callback. Never called for a killed tween.
  Tween OnComplete(Action callback) const;

  void Play() const;
  void Pause() const;
  /// From the start of its delay and from the same start value; it next moves in the following update.
  void Restart() const;
  /// Leaves the target where it is.
  void Kill() const;

  /// Whether the handle ever had a tween.
  explicit operator bool() const { return state != nullptr; }
  /// Neither complete nor killed.
  bool IsActive() const;
  bool IsPlaying() const;
  /// Succeeds when it completes, is killed or loses its target.
  Task<> Finished() const;

private:
  friend class Sequence;

  std::shared_ptr<TweenState> state;
};

/// Tweens and callbacks at set times. It lasts until the last of them is over, and all its loops are restarts.
class Sequence : public Tween {
public:
  explicit Sequence(const Ref<Object>& target = {});

  /// Takes over a tween that has not moved yet and does not loop forever.
  Sequence Insert(float time, const Tween& tween) const;
  Sequence Append(const Tween& tween) const;
  /// Callbacks come in order of time and then of insertion. A long frame skips none.
  Sequence InsertCallback(float time, Action callback) const;
  Sequence AppendCallback(Action callback) const;
  Sequence AppendInterval(float seconds) const;
};

} // namespace Engine
