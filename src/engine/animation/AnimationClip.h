#pragma once

#include "engine/animation/ClipEvent.h"
#include "engine/animation/Track.h"
#include "engine/content/Asset.h"

namespace Engine {

/// Tracks on registered fields, and events at set times.
class AnimationClip final : public Asset {
public:
  /// As authored, else up to its last key or event. A clip with nothing in it has none.
  float Length() const { return length.value_or(naturalLength); }
  bool Loops() const { return loop; }
  const std::vector<Track>& Tracks() const { return tracks.all; }
  const std::vector<ClipEvent>& Events() const { return events.all; }

  /// Only before it is first played.
  void AddTrack(Track track);
  /// Calls a registered method of a component on the playing object.
  void AddEvent(float time, std::string_view method);

  Track::Moment MomentAt(double elapsed) const;
  /// Adds the events after `from` up to `to`, for each time round. A negative `from` takes in those at the very start.
  void CollectEvents(double from, double to, std::vector<ClipEvent>& due) const;

  void OnFieldsChanged() override;

private:
  struct TrackList {
    void ReadJson(const JsonReader& reader);
    std::vector<Track> all;
  };
  struct EventList {
    void ReadJson(const JsonReader& reader);
    void Read(float time, const JsonReader& reader);
    std::vector<ClipEvent> all;
  };

  std::optional<float> length;
  bool loop = false;
  Ease ease = Ease::InOutSine;
  TrackList tracks;
  EventList events;
  float naturalLength = 0;

  ENGINE_TYPE(AnimationClip);
};

} // namespace Engine
