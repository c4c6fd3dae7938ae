#pragma once

#include "engine/animation/ClipEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/WiredEvent.h"
#include "engine/tween/Tween.h"

namespace Engine {

class AnimationClip;
class Pose;

/// A component that plays clips on its object and those around it, between `OnUpdate` and `OnLateUpdate`.
class AnimationPlayer : public Component {
public:
  float Speed() const { return speed; }
  void SetSpeed(float value) { speed = value; }
  void SetTimeBase(TimeBase value) { timeBase = value; }
  /// Whether it reports tracks, events and parameters that lead nowhere.
  void SetLogWarnings(bool value) { logWarnings = value; }

  /// Everything in its clips that leads nowhere from this object. Works on templates too.
  std::vector<std::string> Problems() const;

protected:
  void OnEnable() override;
  void OnLoadedHidden() override;

  /// Moves on by a frame, if it has anything to show.
  virtual void Advance(float seconds) = 0;
  virtual std::vector<std::shared_ptr<AnimationClip>> Clips() const = 0;

  Pose& GetPose();
  /// Binds the tracks of its clips and the calls of their events ahead, as it is enabled, so that the first frame of a
  /// clip, such as a bean's fidget long after its screen opened, binds nothing. Done at its first enabling, and at the
  /// next after its clips are said to be others.
  void Prepare();
  void ClipsChanged() { prepared = false; }
  /// Empty room for the events due in a frame, kept on this thread from one frame and player to the next, to be handed
  /// back through `Present`; a player advanced from within another's events takes room of its own.
  static std::vector<ClipEvent> EventRoom();
  /// Writes the mixed pose and then fires the events. Either may call back into this player.
  void Present(std::vector<ClipEvent> events = {});
  /// Kept for the call of `event`, which may be none.
  WiredCall& BoundCall(const ClipEvent& event);
  void Warn(std::string_view problem) const;

private:
  friend class AnimationSystem;

  float speed = 1;
  TimeBase timeBase = TimeBase::Game;
  bool logWarnings = true;
  bool listed = false;
  std::shared_ptr<Pose> pose;
  bool prepared = false;
  /// The calls of the events it has fired, bound to its objects, so that a footstep is not read again at every step.
  std::vector<std::pair<std::shared_ptr<const Json>, WiredCall>> boundCalls;

  ENGINE_TYPE(AnimationPlayer);
};

} // namespace Engine
