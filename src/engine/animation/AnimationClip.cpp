/*
 * Reads clips of tracks and timed events, and answers which moment to show and which events fell
 * due. Sorting and the natural length are worked out in OnFieldsChanged, so it has to run after
 * each change to tracks or events.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/reflect/Register.h"

#include <nlohmann/json.hpp>

namespace Engine {

ENGINE_REGISTER(AnimationClip, type) {
  type.Base<Asset>()
      .Field("length", &AnimationClip::length)
      .Field("loop", &AnimationClip::loop)
      .Field("ease", &AnimationClip::ease)
      .Field("tracks", &AnimationClip::tracks)
      .Field("events", &AnimationClip::events);
}

void AnimationClip::TrackList::ReadJson(const JsonReader& reader) {
  // Reading again replaces the earlier tracks instead of adding to them.
  all.clear();
  reader.ForEachMember([this](const std::string& name, const JsonReader& values) {
    all.emplace_back(Track::Named(name)).ReadValues(values);
  });
}

void AnimationClip::EventList::ReadJson(const JsonReader& reader) {
  all.clear();
  reader.ForEachMember([this](const std::string& time, const JsonReader& what) { Read(ReadTime(time, what), what); });
}

void AnimationClip::EventList::Read(float time, const JsonReader& reader) {
  // A list puts several events at the same time, and may itself hold lists. A text is a sound, and
  // anything else is a call that must name its method.
  if (reader.IsList()) {
    for (std::size_t i = 0; i < reader.Size(); ++i)
      Read(time, reader[i]);
  } else if (reader.IsText()) {
    all.push_back({.time = time, .sound = reader.Text()});
  } else {
    reader.RequiredMember("method");
    all.push_back({.time = time, .call = std::make_shared<Json>(reader.Node())});
  }
}

void AnimationClip::AddTrack(Track track) {
  tracks.all.push_back(std::move(track));
  OnFieldsChanged();
}

void AnimationClip::AddEvent(float time, std::string_view method) {
  events.all.push_back({.time = std::max(time, 0.0f), .call = std::make_shared<Json>(Json{{"method", method}})});
  OnFieldsChanged();
}

void AnimationClip::OnFieldsChanged() {
  // The sort is stable, so events at the same time keep the order in which they were written.
  std::ranges::stable_sort(events.all, {}, &ClipEvent::time);
  naturalLength = events.all.empty() ? 0 : events.all.back().time;
  for (const Track& track : tracks.all)
    naturalLength = std::max(naturalLength, track.End());
  // A clip whose tracks all end at 0 still gets a length of 1.
  if (naturalLength == 0 && !tracks.all.empty())
    naturalLength = 1;
}

Track::Moment AnimationClip::MomentAt(double elapsed) const {
  const double end = Length();
  // With a length of 2, an elapsed 5 becomes 1 when looping and 2 otherwise. A length of 0 skips
  // the remainder, which would be undefined.
  if (loop && end > 0)
    return {static_cast<float>(std::fmod(elapsed, end)), elapsed, Length(), ease};
  return {static_cast<float>(std::min(elapsed, end)), elapsed, Length(), ease};
}

// Takes events after `from` and up to and including `to`, so adjoining calls neither repeat nor
// miss one. In a loop of length 2, an event at 0.5 falls due at 2.5 and 4.5 between 1.5 and 4.6,
// hence twice. An event at 0 is due in the first round only if `from` is negative.
void AnimationClip::CollectEvents(double from, double to, std::vector<ClipEvent>& due) const {
  const double end = Length();
  const bool repeats = loop && end > 0;
  const int last = repeats ? static_cast<int>(to / end) : 0;
  for (int round = repeats && from > 0 ? static_cast<int>(from / end) : 0; round <= last; ++round)
    for (const ClipEvent& event : events.all)
      if (const double at = round * end + std::min<double>(event.time, end); at > from && at <= to)
        due.push_back(event);
}

} // namespace Engine
