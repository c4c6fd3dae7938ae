/*
 * Works out, for each field that clips animate, the numbers it shows in a frame. A track is
 * resolved to an object and field once, and the resulting channel is shared by the clips that move
 * that field. In each frame Mix gathers weighted changes, EndLayer folds them into the channel's
 * value, and Write sends the outcome to the object and rolls the flags on to the next frame. Those
 * flags decide whether a number is read afresh, kept at its rest value or given back, so the order
 * of these calls matters.
 */
#include "engine/animation/Pose.h"

#include "engine/canvas/RectTransform.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

#include <fmt/format.h>

namespace Engine {
namespace {

// The order is the precedence, since Find takes the first match: the object itself, its
// RectTransform for a "position" that isn't limited to part 2, then its components. A named
// component is the sole candidate. Entries may be null, which Find skips.
std::vector<Object*> Candidates(GameObject& object, const Track& track) {
  if (!track.component.empty())
    return {ResolveComponent(object, track.component).Get()};
  std::vector<Object*> candidates = {&object};
  if (track.field == "position" && track.part != 2)
    candidates.push_back(RectTransform::Of(object));
  for (const auto& component : object.ComponentsView())
    candidates.push_back(component.get());
  return candidates;
}

} // namespace

TrackTarget TrackTarget::Find(GameObject& player, const Track& track) {
  const Ref<GameObject> object = track.path.empty() ? &player : ResolvePath(player, track.path);
  if (!object)
    throw KeyNotFoundException(fmt::format("There is no object for the track \"{}\".", track.name));
  for (Object* candidate : Candidates(*object, track)) {
    const Field* field = candidate ? candidate->GetType().FindField(track.field) : nullptr;
    // The field must have the part asked for: part 3 needs a field of four numbers, while a track
    // without a part needs just one.
    if (field && field->Kind().numbers > track.part.value_or(0))
      return {candidate, field};
  }
  throw KeyNotFoundException(fmt::format("There is no field of numbers for the track \"{}\".", track.name));
}

Pose::Channel& Pose::ChannelOf(const TrackTarget& target) {
  for (Channel& channel : channels)
    if (channel.target.object == target.object && channel.target.field == target.field)
      return channel;
  // The bindings keep pointers to channels, so the container must not move its elements as it
  // grows; a deque keeps them in place when adding at the end.
  return channels.emplace_back(target);
}

Pose::Channel* Pose::Bind(const Track& track, bool report) {
  try {
    return &ChannelOf(TrackTarget::Find(player, track));
  } catch (const Exception& problem) {
    if (report)
      warn(problem.what());
    return nullptr;
  }
}

void Pose::Prepare(const std::shared_ptr<AnimationClip>& clip) {
  if (bindings.contains(clip))
    return;
  // Filled apart from the map, so that a clip with an unresolved track leaves no half-made entry
  // that ChannelsOf would take for complete. Channels made before the failure stay, unmoved, and
  // are found again later.
  std::vector<Channel*> bound;
  bound.reserve(clip->Tracks().size());
  for (const Track& track : clip->Tracks()) {
    try {
      bound.push_back(&ChannelOf(TrackTarget::Find(player, track)));
    } catch (const Exception&) {
      return;
    }
  }
  bindings.emplace(clip, std::move(bound));
}

std::vector<Pose::Channel*>& Pose::ChannelsOf(const std::shared_ptr<AnimationClip>& clip) {
  if (const auto known = bindings.find(clip); known != bindings.end())
    return known->second;
  // A use count of 1 means that the map's own key is the last owner of the clip. Such entries are
  // dropped here, when an unknown clip arrives, so frames with known clips skip the search.
  std::erase_if(bindings, [](const auto& binding) { return binding.first.use_count() == 1; });
  std::vector<Channel*>& bound = bindings[clip];
  for (const Track& track : clip->Tracks())
    bound.push_back(Bind(track));
  return bound;
}

void Pose::Mix(const std::shared_ptr<AnimationClip>& clip, double elapsed, float weight) {
  const Track::Moment moment = clip->MomentAt(elapsed);
  std::vector<Channel*>& bound = ChannelsOf(clip);
  for (std::size_t i = 0; i < bound.size(); ++i) {
    Channel*& channel = bound[i];
    // What it moved has gone, as a part that was replaced by another of its name, whether before the clip first played
    // or since, and once the one it replaced is destroyed at the end of the frame: it is bound again, once. A part
    // that is gone for good was there, which is no fault of the clip's, so that is not reported.
    if (channel && !channel->target.object)
      channel = Bind(clip->Tracks()[i], false);
    if (!channel)
      continue;
    if (!glm::any(channel->moved)) {
      // The first track to touch the channel this frame sets its starting point. Numbers that were
      // moved last frame keep their rest value, because the field now holds the animation's own
      // output: with rest 5 and 7 written, mixing starts from 5 again, not 7.
      const Vec4 current = channel->target.field->Numbers(*channel->target.object);
      channel->value = channel->rest = glm::mix(current, channel->rest, channel->movedBefore);
    }
    const Track& track = clip->Tracks()[i];
    // Measured against the ended layers only, so clips of one layer don't build on each other and
    // their order makes no difference. From 0, clips showing 10 and 20 at weights 0.25 and 0.75
    // add 2.5 + 15 = 17.5.
    const Vec4 shown = track.Evaluate(moment, channel->value);
    for (int part = 0; part < channel->target.field->Kind().numbers; ++part) {
      if (track.part.value_or(part) == part) {
        channel->change[part] += (shown[part] - channel->value[part]) * weight;
        channel->moved[part] = true;
      }
    }
  }
}

void Pose::EndLayer() {
  for (Channel& channel : channels)
    channel.value += std::exchange(channel.change, Vec4(0));
}

void Pose::Write() {
  for (Channel& channel : channels) {
    const glm::bvec4 moved = std::exchange(channel.moved, glm::bvec4(false));
    const glm::bvec4 movedBefore = std::exchange(channel.movedBefore, moved);
    if (!(glm::any(moved) || glm::any(movedBefore)) || !channel.target.object)
      continue;
    const Vec4 current = channel.target.field->Numbers(*channel.target.object);
    // Number by number: moved now gives the mixed value, moved only last frame gives the rest
    // value back, and otherwise the current one stays.
    channel.written = glm::mix(glm::mix(current, channel.rest, movedBefore), channel.value, moved);
    if (channel.written != current)
      channel.target.field->SetNumbers(*channel.target.object, channel.written);
  }
}

void Pose::Resume() {
  for (Channel& channel : channels) {
    if (!channel.target.object)
      continue;
    // Mix trusts the rest value of numbers moved last frame, so one set by others during the break
    // has to be caught here. With rest 5 and 7 written, reading 7 keeps 5, while reading 9 makes 9
    // the rest value.
    const Vec4 current = channel.target.field->Numbers(*channel.target.object);
    // Flags and integers read back rounded, so they never look untouched.
    if (channel.target.field->Kind().numbers > 1 || channel.target.field->Kind().type == typeid(float))
      channel.rest = glm::mix(current, channel.rest, glm::equal(current, channel.written));
  }
}

} // namespace Engine
