#pragma once

#include <algorithm>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Quat NoRotation{1, 0, 0, 0};

/// sRGB with straight alpha, each part from 0 to 1. White unless stated.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color White() { return {}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static Color From(const Vec4& parts) { return {parts.x, parts.y, parts.z, parts.w}; }
  /// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA", or a name of the HTML colours ("red", "navy", "lightblue"...) in any
  /// case, as texts from outside may hold.
  static std::optional<Color> Parse(std::string_view text);

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Vec4 ToVec4() const { return {r, g, b, a}; }
  /// "RRGGBBAA", without the "#".
  std::string ToHex() const;

  Color operator*(const Color& other) const { return From(ToVec4() * other.ToVec4()); }
  bool operator==(const Color&) const = default;
};

/// `x` and `y` are its bottom-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  static Rect Between(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool Contains(Vec2 point) const {
    return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
  }
  Rect Intersection(const Rect& other) const;

  bool operator==(const Rect&) const = default;
};

struct Ray {
  Vec3 origin{};
  Vec3 direction{0, 0, 1};

  Vec3 At(float distance) const { return origin + direction * distance; }
};

inline float Clamp01(float value) {
  return std::clamp(value, 0.0f, 1.0f);
}

template <class T> T LerpUnclamped(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}
inline Color LerpUnclamped(const Color& from, const Color& to, float t) {
  return Color::From(LerpUnclamped(from.ToVec4(), to.ToVec4(), t));
}
template <class T> T Lerp(const T& from, const T& to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}
/// Where `value` lies between the two, from 0 to 1.
float InverseLerp(float from, float to, float value);

/// `value` wrapped into [0, length).
float Repeat(float value, float length);
/// The shortest turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);
Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxDistance);
/// Zero for a vector too short to have a direction.
template <class V> V Normalized(const V& vector) {
  const float length = glm::length(vector);
  return length > 1e-5f ? vector / length : V(0);
}

/// Turns about z, then x, then y, in degrees.
Quat FromEuler(const Vec3& degrees);
/// Each angle in [0, 360).
Vec3 ToEuler(const Quat& rotation);
Quat AngleAxis(float degrees, const Vec3& axis);
/// The rotation that points +z along `forward`.
Quat LookRotation(const Vec3& forward, const Vec3& up = {0, 1, 0});

} // namespace Engine
