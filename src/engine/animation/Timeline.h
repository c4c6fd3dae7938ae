#pragma once

#include "engine/animation/AnimationPlayer.h"
#include "engine/scene/WiredEvent.h"

namespace Engine {

/// Plays one clip when asked, and leaves everything as the clip's end has it. It waits while it is disabled.
class Timeline final : public AnimationPlayer {
public:
  /// When the clip has run out, and on `Stop`.
  WiredEvent<> onStopped;

  /// 0 without a clip.
  float Duration() const;
  bool IsPlaying() const { return playing; }

  /// From the start.
  void Play();
  void Stop();

private:
  void OnEnable() override;
  void Advance(float seconds) override;
  std::vector<std::shared_ptr<AnimationClip>> Clips() const override;

  std::shared_ptr<AnimationClip> clip;
  bool playOnEnable = false;
  /// None until the first update of a play.
  std::optional<double> elapsed;
  bool playing = false;

  ENGINE_TYPE(Timeline);
};

} // namespace Engine
