/*
 * Drives a single clip through the pose at full weight, as a layer of its own. Play only resets
 * the state; each Advance moves the time on, collects the events passed, mixes, presents, and
 * stops once a clip that doesn't loop has run out.
 */
#include "engine/animation/Timeline.h"

#include "engine/animation/Pose.h"
#include "engine/reflect/Register.h"

namespace Engine {

ENGINE_REGISTER(Timeline, type) {
  type.Base<AnimationPlayer>()
      .Field("clip", &Timeline::clip)
      .Field("playOnEnable", &Timeline::playOnEnable)
      .Field("onStopped", &Timeline::onStopped)
      .Method("Play", &Timeline::Play)
      .Method("Stop", &Timeline::Stop);
}

float Timeline::Duration() const {
  return clip ? clip->Length() : 0;
}

std::vector<std::shared_ptr<AnimationClip>> Timeline::Clips() const {
  return clip ? std::vector{clip} : std::vector<std::shared_ptr<AnimationClip>>();
}

void Timeline::OnEnable() {
  AnimationPlayer::OnEnable();
  if (playOnEnable)
    Play();
}

void Timeline::Play() {
  GetPose().Resume();
  playing = true;
  // Advance also reads this after presenting: an event that calls Play leaves it empty, which
  // keeps the finished run from stopping the new one.
  elapsed.reset();
}

void Timeline::Stop() {
  // The flag is cleared before the event, so onStopped comes once per play and a handler may call
  // Play again.
  if (std::exchange(playing, false))
    onStopped();
}

void Timeline::Advance(float seconds) {
  if (!playing || !clip)
    return Stop();

  // The first update passes -1, a start before the clip's beginning; later ones continue from the
  // last time shown.
  const double before = elapsed.value_or(-1);
  elapsed = elapsed.value_or(0) + seconds;
  const bool over = !clip->Loops() && *elapsed >= Duration();
  if (over)
    elapsed = Duration();

  std::vector<ClipEvent> events = EventRoom();
  clip->CollectEvents(before, *elapsed, events);
  GetPose().Mix(clip, *elapsed, 1);
  GetPose().EndLayer();
  Present(std::move(events));
  // An event may have started it again.
  if (over && elapsed)
    Stop();
}

} // namespace Engine
