#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/base/Delegate.h"

#include <deque>
#include <map>

namespace Engine {

class Field;

struct TrackTarget {
  /// Throws when the track's name leads to no field of numbers.
  static TrackTarget Find(GameObject& player, const Track& track);

  Ref<Object> object;
  const Field* field = nullptr;
};

/// Mixes the clips of one player, a frame at a time, and writes the result to the fields that they name.
/// A number's rest value is the one it has when a clip starts to move it, and it gets that back when none does.
class Pose {
public:
  Pose(GameObject& player, Delegate<void(std::string_view)> warn) : player(player), warn(std::move(warn)) {}

  /// Binds a clip's tracks ahead of its first mix, so that its first frame finds them bound. Quietly does nothing for a
  /// clip with a track that leads nowhere yet: that is bound, and reported, when it is first mixed.
  void Prepare(const std::shared_ptr<AnimationClip>& clip);
  /// Adds a clip's share to the layer being mixed, on top of the layers that have ended.
  void Mix(const std::shared_ptr<AnimationClip>& clip, double elapsed, float weight);
  void EndLayer();
  void Write();
  /// After a break: what others have set meanwhile is the new rest value.
  void Resume();

private:
  struct Channel {
    TrackTarget target;
    Vec4 rest{0};
    Vec4 written{0};
    /// With the layers that have ended, and what the one being mixed adds.
    Vec4 value{0};
    Vec4 change{0};
    /// The numbers that clips move in this frame, and moved in the last.
    glm::bvec4 moved{false};
    glm::bvec4 movedBefore{false};
  };

  /// For each track, or null where it leads nowhere.
  std::vector<Channel*>& ChannelsOf(const std::shared_ptr<AnimationClip>& clip);
  /// Null where it leads nowhere, which is reported if asked.
  Channel* Bind(const Track& track, bool report = true);
  Channel& ChannelOf(const TrackTarget& target);

  GameObject& player;
  Delegate<void(std::string_view)> warn;
  std::deque<Channel> channels;
  std::map<std::shared_ptr<AnimationClip>, std::vector<Channel*>> bindings;
};

} // namespace Engine
