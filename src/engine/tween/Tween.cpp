/*
 * Runs tweens and sequences from one update each frame. Handles and TweenSystem share a
 * TweenState; the system adds the frame's time to elapsed, and Show turns that into a round and an
 * eased amount for apply. A sequence is a tween whose entries hold callbacks and child tweens, and
 * it sets the children's elapsed itself. Callbacks may restart or kill the very tween that calls
 * them, so the interruptions count is compared around such calls. End is the one way out: it
 * releases callbacks, children and waiters.
 */
#include "engine/tween/Tween.h"

#include "engine/base/KeptRoom.h"
#include "engine/base/Log.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Time.h"

namespace Engine {

struct TweenState {
  /// What a sequence does at one time.
  struct Entry {
    float time = 0;
    Action callback;
    std::shared_ptr<TweenState> child;
    bool done = false;
  };

  bool LostTarget() const { return target.Watcher().IsSet() && !target; }
  // Not for Forever, whose -1 would subtract the duration; Show tests for that first.
  double TotalSeconds() const { return delay + static_cast<double>(duration) * loops; }

  void Add(Entry entry) {
    // The child's length is read once, here, so a delay or loops set on it later do not lengthen
    // the sequence.
    duration = std::max(duration, entry.time + (entry.child ? static_cast<float>(entry.child->TotalSeconds()) : 0));
    const auto place = std::ranges::upper_bound(entries, entry.time, {}, &Entry::time);
    entries.insert(place, std::move(entry));
  }

  void Rewind() {
    // An update in progress sees the change and stops working through the old round. begin is not
    // restored, so the first start value stays.
    ++interruptions;
    elapsed = 0;
    round = 0;
    RewindEntries();
  }

  void RewindEntries() {
    for (Entry& entry : entries) {
      entry.done = false;
      if (entry.child)
        entry.child->Rewind();
    }
  }

  /// Shows the moment `elapsed`, and gives true when that is the end.
  bool Show() {
    if (elapsed < delay)
      return false;
    const unsigned before = interruptions;
    // Taken out before the call, so it runs once however many rounds or restarts follow.
    std::exchange(begin, {})();

    // Frame times that add up to the duration may fall short of it by a rounding error.
    const bool over = loops != Tween::Forever && elapsed >= TotalSeconds() - 1e-5;
    // With a delay of 1, a duration of 2 and 4 loops, 6 seconds elapsed give 2.5: round 2,
    // halfway. Without a duration, t is 1 at once.
    const double rounds = duration > 0 ? (elapsed - delay) / duration : 0;
    const int current = over ? loops - 1 : static_cast<int>(rounds);
    const float t = over || duration <= 0 ? 1 : static_cast<float>(rounds - current);

    if (current != round) {
      // Entries near the end of the old round may not have run yet; they do so before all are
      // reset for the new one.
      RunEntries(1, before);
      if (interruptions != before)
        return false;
      round = current;
      RewindEntries();
    }
    RunEntries(t, before);

    // Odd rounds run backwards, so two loops end at progress 0. Turning before easing makes the
    // way back retrace the same curve.
    const float along = loopType == LoopType::Yoyo && current % 2 == 1 ? 1 - t : t;
    const float amount = customEase ? customEase(along) : Eased(ease, along);
    apply(loopType == LoopType::Incremental ? amount + static_cast<float>(current) : amount);
    return over && interruptions == before;
  }

  void RunEntries(float t, unsigned before) {
    const float time = t * duration;
    for (std::size_t i = 0; interruptions == before && i < entries.size() && entries[i].time <= time; ++i) {
      if (entries[i].done)
        continue;
      // A copy, since the callback may add entries or end the sequence, which moves or frees the
      // stored ones. done is set before the call, so that a rewind inside it is not undone.
      const Entry entry = entries[i];
      entries[i].done = true;
      if (!entry.child) {
        Guarded(entry.callback);
      } else if (entry.child->active && !entry.child->LostTarget()) {
        // The sequence's clock replaces the child's own: for an entry at 2, time 2.5 shows the
        // child at 0.5. At the end of a round it gets its full length, whatever the rounding.
        entry.child->elapsed = t == 1 ? entry.child->TotalSeconds() : time - entry.time;
        // A finished child stays active, so the next round or a restart can play it again; an
        // unfinished one is visited again next time.
        if (entry.child->Show())
          Guarded(entry.child->onComplete);
        else if (interruptions == before)
          entries[i].done = false;
      }
    }
  }

  /// Lets go of every callback, since they often hold the tween's own handle.
  void End(bool completed) {
    if (!std::exchange(active, false))
      return;
    ++interruptions;
    apply = {};
    begin = {};
    customEase = {};
    for (const Entry& entry : std::exchange(entries, {}))
      if (entry.child)
        entry.child->End(false);
    if (const Action callback = std::exchange(onComplete, {}); completed)
      Guarded(callback);
    // Off during shutdown, so that no waiting code is resumed then.
    if (notifies && finished)
      finished->SetResult();
  }

  Ref<Object> target;
  Action begin;
  Delegate<void(float)> apply;
  Action onComplete;
  std::vector<Entry> entries;
  /// Made only once something waits for it.
  std::optional<CompletionSource<>> finished;

  float duration = 0;
  float delay = 0;
  Ease ease = Ease::Default;
  Delegate<float(float)> customEase;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  TimeBase timeBase = TimeBase::Game;

  double elapsed = 0;
  int round = 0;
  /// Counts restarts and the end, so that an update notices what its callbacks did.
  unsigned interruptions = 0;
  bool active = true;
  bool paused = false;
  bool inSequence = false;
  bool notifies = true;
};

/// Moves every tween that no sequence has taken over.
class TweenSystem final : public System {
public:
  void Add(std::shared_ptr<TweenState> tween) { tweens.push_back(std::move(tween)); }
  /// Room for a tween made ahead, as a scene loads, that will play later.
  void MakeRoomForOneMore() { tweensAhead.Ask(tweens, Scenes::LoadCount()); }

  void AfterUpdate() override {
    // Those that callbacks start wait for the next frame.
    for (std::size_t i = 0, count = tweens.size(); i < count; ++i)
      Advance(*tweens[i]);
    // A tween taken over by a sequence lives on in its entry.
    std::erase_if(tweens, [](const auto& tween) { return !tween->active || tween->inSequence; });
  }

  void ShutDown() override {
    for (const auto& tween : std::exchange(tweens, {})) {
      tween->notifies = false;
      tween->End(false);
    }
  }

private:
  static void Advance(TweenState& tween) {
    if (tween.LostTarget())
      tween.End(false);
    const float delta = tween.timeBase == TimeBase::Real ? Time::RealDelta() : Time::Delta();
    if (!tween.active || tween.paused || tween.inSequence || delta <= 0)
      return;
    tween.elapsed += delta;
    bool over = false;
    // Where Guarded reports failure, over is still false, so the tween ends without onComplete.
    if (!Guarded([&] { over = tween.Show(); }) || over)
      tween.End(over);
  }

  std::vector<std::shared_ptr<TweenState>> tweens;
  RoomAhead tweensAhead;

  ENGINE_TYPE(TweenSystem);
};

ENGINE_REGISTER(TweenSystem, type) {
  type.Base<System>().Declare(UpdateOrder{-20});
}

Tween Tween::Run(const Ref<Object>& target, float seconds, Delegate<void(float)> apply, Action begin) {
  return Tween().RunAgain(target, seconds, std::move(apply), std::move(begin));
}

Tween Tween::Ahead() {
  Tween tween;
  tween.state = std::make_shared<TweenState>();
  // Inactive and held by this handle alone, it meets the condition under which RunAgain reuses it.
  tween.state->active = false;
  App().Get<TweenSystem>().MakeRoomForOneMore();
  return tween;
}

Tween Tween::RunAgain(const Ref<Object>& target, float seconds, Delegate<void(float)> apply, Action begin) {
  // Nothing else can see the state change: no handle, sequence or list of the system holds it.
  if (state && !state->active && state.use_count() == 1)
    *state = TweenState();
  else
    state = std::make_shared<TweenState>();
  state->target = target;
  state->duration = std::max(0.0f, seconds);
  state->apply = std::move(apply);
  state->begin = std::move(begin);
  App().Get<TweenSystem>().Add(state);
  return *this;
}

Tween Tween::SetEase(Ease ease) const {
  if (IsActive()) {
    state->ease = ease;
    state->customEase = {};
  }
  return *this;
}

Tween Tween::SetEase(Curve curve) const {
  // Stretches progress over the curve's length: with a last key at 2, progress 0.5 reads it at 1.
  // A curve without keys leaves progress as it is.
  return SetEase([curve = std::move(curve)](float t) {
    return curve.Keys().empty() ? t : curve.Evaluate(t * curve.Keys().back().time);
  });
}

Tween Tween::SetEase(Delegate<float(float)> ease) const {
  if (IsActive())
    state->customEase = std::move(ease);
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  if (IsActive())
    state->delay = std::max(0.0f, seconds);
  return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
  if (IsActive()) {
    state->loops = count < 0 ? Forever : std::max(count, 1);
    state->loopType = type;
  }
  return *this;
}

Tween Tween::SetTimeBase(TimeBase timeBase) const {
  if (IsActive())
    state->timeBase = timeBase;
  return *this;
}

Tween Tween::OnComplete(Action callback) const {
  if (IsActive())
    state->onComplete = std::move(callback);
  return *this;
}

void Tween::Play() const {
  if (IsActive())
    state->paused = false;
}

void Tween::Pause() const {
  if (IsActive())
    state->paused = true;
}

void Tween::Restart() const {
  if (IsActive()) {
    state->Rewind();
    state->paused = false;
  }
}

void Tween::Kill() const {
  // A waiter may overwrite this handle.
  if (const std::shared_ptr<TweenState> killed = state)
    killed->End(false);
}

bool Tween::IsActive() const {
  return state && state->active && !state->LostTarget();
}

bool Tween::IsPlaying() const {
  return IsActive() && !state->paused;
}

Task<> Tween::Finished() const {
  // An ended tween that nobody waited for has no task source, so a completed task stands in.
  if (!state || (!state->finished && !state->active))
    return CompletedTask();
  if (!state->finished)
    state->finished.emplace();
  return state->finished->GetTask();
}

// Starts with no length, and Add stretches the duration as entries come. Fill it before the next
// update, which would find an empty sequence already over.
Sequence::Sequence(const Ref<Object>& target) : Tween(Run(target, 0, {})) {}

Sequence Sequence::Insert(float time, const Tween& tween) const {
  if (!IsActive() || !tween.IsActive())
    return *this;
  if (tween.state->loops == Forever)
    throw ArgumentException("A tween that loops forever cannot be part of a sequence.");
  // From here the system drops the tween and the sequence alone moves it.
  tween.state->inSequence = true;
  state->Add({.time = time, .child = tween.state});
  return *this;
}

Sequence Sequence::Append(const Tween& tween) const {
  return Insert(state->duration, tween);
}

Sequence Sequence::InsertCallback(float time, Action callback) const {
  if (IsActive())
    state->Add({.time = time, .callback = std::move(callback)});
  return *this;
}

Sequence Sequence::AppendCallback(Action callback) const {
  return InsertCallback(state->duration, std::move(callback));
}

Sequence Sequence::AppendInterval(float seconds) const {
  // An empty callback holds the place: after 2 seconds, an interval of 0.5 makes the duration 2.5.
  return InsertCallback(state->duration + seconds, {});
}

} // namespace Engine
