#pragma once

#include <vector>

namespace Engine {

class JsonReader;
class JsonWriter;

struct Keyframe {
  float time = 0;
  float value = 0;
  /// Slopes, in value for each unit of time.
  float inTangent = 0;
  float outTangent = 0;
};

/// A number over time: cubic between its keys and level beyond them. In content it is a list of `[time, value]` (joined
/// by straight lines), `[time, value, slope]` or `[time, value, inSlope, outSlope]`.
class Curve {
public:
  Curve() = default;
  explicit Curve(std::vector<Keyframe> keys);

  static Curve Linear(float startTime, float startValue, float endTime, float endValue);

  /// In order of time.
  const std::vector<Keyframe>& Keys() const { return keys; }
  /// 0 without keys.
  float Evaluate(float time) const;

  void ReadJson(const JsonReader& reader);
  void WriteJson(JsonWriter writer) const;

private:
  std::vector<Keyframe> keys;
};

} // namespace Engine
