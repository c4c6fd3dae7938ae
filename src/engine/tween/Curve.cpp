/*
 * Evaluates a curve through keys in order of time, as a cubic between neighbours shaped by their
 * slopes, and reads and writes it as JSON. The constructor sorts the keys while `ReadJson` fails
 * on unsorted ones, and `Evaluate` relies on that order for its binary search.
 */
#include "engine/tween/Curve.h"

#include "engine/reflect/Record.h"

namespace Engine {
namespace {

float Slope(const Keyframe& from, const Keyframe& to) {
  return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0;
}

} // namespace

Curve::Curve(std::vector<Keyframe> keys) : keys(std::move(keys)) {
  std::ranges::stable_sort(this->keys, {}, &Keyframe::time);
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
  const float slope = Slope({startTime, startValue}, {endTime, endValue});
  return Curve({{startTime, startValue, 0, slope}, {endTime, endValue, slope, 0}});
}

float Curve::Evaluate(float time) const {
  if (keys.empty())
    return 0;
  const auto to = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
  if (to == keys.begin())
    return keys.front().value;
  if (to == keys.end())
    return keys.back().value;

  // `from` is not later than `time` and `to` is, so the span is above zero even where keys share a
  // time.
  const Keyframe& from = *(to - 1);
  const float span = to->time - from.time;
  const float t = (time - from.time) / span;
  // Flat slopes leave only the smooth step: from (0, 0) to (2, 10), a time of 0.5 gives 0.15625 *
  // 10 = 1.5625.
  const float bend = t * (1 - t) * ((1 - t) * from.outTangent - t * to->inTangent) * span;
  return LerpUnclamped(from.value, to->value, t * t * (3 - 2 * t)) + bend;
}

void Curve::ReadJson(const JsonReader& reader) {
  const auto rows = reader.As<std::vector<std::vector<float>>>();
  keys.clear();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::vector<float>& row = rows[i];
    if (row.size() < 2 || row.size() > 4)
      reader[i].Fail("expected a time, a value and at most two slopes");
    Keyframe key{row[0], row[1]};
    if (row.size() > 2) {
      key.inTangent = row[2];
      key.outTangent = row.back();
    }
    if (i > 0) {
      if (key.time < keys.back().time)
        reader[i].Fail("keys must be in order of time");
      // Keys without slopes get those of straight lines to their neighbours; the slope leaving a
      // key has to wait until the next key is known.
      if (rows[i - 1].size() == 2)
        keys.back().outTangent = Slope(keys.back(), key);
      if (row.size() == 2)
        key.inTangent = Slope(keys.back(), key);
    }
    keys.push_back(key);
  }
}

// Writes all four numbers, so that slopes are not derived anew when read back.
void Curve::WriteJson(JsonWriter writer) const {
  writer.MakeList();
  for (const Keyframe& key : keys)
    writer.Append().Write(Vec4(key.time, key.value, key.inTangent, key.outTangent));
}

} // namespace Engine
