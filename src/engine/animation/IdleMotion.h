#pragma once

#include "engine/animation/AnimationPlayer.h"

namespace Engine {

/// Keeps its object gently moving about where it was put: `"IdleMotion": {"bob": [0.1, 2], "sway": [5, 3]}`.
class IdleMotion final : public AnimationPlayer {
public:
  void OnFieldsChanged() override { clip.reset(); }

protected:
  void OnDisable() override { Unswell(); }

private:
  void Advance(float seconds) override;
  /// Its renderer is drawn for its own size again once it no longer pulses.
  void Unswell();
  std::vector<std::shared_ptr<AnimationClip>> Clips() const override { return {Clip()}; }
  /// Made at the first asking, with `start`, and kept until its fields change.
  const std::shared_ptr<AnimationClip>& Clip() const;
  std::shared_ptr<AnimationClip> MakeClip() const;
  /// The fraction of a round that its waves start at.
  float Start() const;

  /// Each is an amount and the seconds of one round.
  Vec2 bob{0};
  Vec2 hop{0};
  Vec2 drift{0};
  Vec2 sway{0};
  Vec2 pulse{0};
  /// Degrees a second about each axis.
  Vec3 spin{0};
  /// The fraction of a round that it starts at. Unless given, it differs from object to object.
  std::optional<float> phase;

  mutable std::shared_ptr<AnimationClip> clip;
  /// That of `clip`, which a pulse's swelling follows.
  mutable float start = 0;
  double elapsed = 0;
  /// Whether it has told its renderer how much it swells.
  bool swelling = false;

  ENGINE_TYPE(IdleMotion);
};

} // namespace Engine
