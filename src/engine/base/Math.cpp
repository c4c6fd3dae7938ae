/*
 * Turns colours to and from text and does the vector, angle and rotation sums declared in the
 * header. The functions keep no state. Degenerate input, such as an empty range or a direction of
 * no length, is met with a fixed result instead of a division by zero.
 */
#include "engine/base/Math.h"

#include "engine/base/Strings.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>

namespace Engine {
namespace {

std::optional<Color> Named(std::string_view text) {
  static constexpr std::pair<std::string_view, std::string_view> names[] = {
      {"aqua", "#00FFFF"},   {"black", "#000000"},     {"blue", "#0000FF"},    {"brown", "#A52A2A"},
      {"cyan", "#00FFFF"},   {"darkblue", "#0000A0"},  {"fuchsia", "#FF00FF"}, {"green", "#008000"},
      {"grey", "#808080"},   {"lightblue", "#ADD8E6"}, {"lime", "#00FF00"},    {"magenta", "#FF00FF"},
      {"maroon", "#800000"}, {"navy", "#000080"},      {"olive", "#808000"},   {"orange", "#FFA500"},
      {"purple", "#800080"}, {"red", "#FF0000"},       {"silver", "#C0C0C0"},  {"teal", "#008080"},
      {"white", "#FFFFFF"},  {"yellow", "#FFFF00"}};
  // Each value in the table starts with "#", so `Parse` does not come back here a second time.
  const auto found = std::ranges::find(names, ToLower(text), &std::pair<std::string_view, std::string_view>::first);
  return found == std::end(names) ? std::nullopt : Color::Parse(found->second);
}

} // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  if (!text.starts_with('#'))
    return Named(text);
  text.remove_prefix(1);
  if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8)
    return std::nullopt;

  // One digit per part in the short forms: "#F80" gives 15/15, 8/15 and 0/15.
  const std::size_t digits = text.size() <= 4 ? 1 : 2;
  // All parts start at 1, so a text without alpha digits is opaque.
  Vec4 parts(1);
  for (int i = 0; !text.empty(); ++i, text.remove_prefix(digits)) {
    unsigned value = 0;
    // Both digits must be read: "1G" stops after the first and is refused.
    if (std::from_chars(text.data(), text.data() + digits, value, 16).ptr != text.data() + digits)
      return std::nullopt;
    parts[i] = static_cast<float>(value) / (digits == 1 ? 15.0f : 255.0f);
  }
  return From(parts);
}

std::string Color::ToHex() const {
  const auto byte = [](float part) { return std::lround(Clamp01(part) * 255); };
  return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
}

Rect Rect::Intersection(const Rect& other) const {
  const Vec2 min = glm::max(Min(), other.Min());
  // The outer `max` keeps the size from going negative: spans 0 to 2 and 5 to 6 give an empty one
  // at 5.
  return Between(min, glm::max(min, glm::min(Max(), other.Max())));
}

float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float Repeat(float value, float length) {
  // `floor` goes down for negative values too: -30 in 360 becomes -30 + 360 = 330.
  const float wrapped = value - std::floor(value / length) * length;
  // Rounding can lift a tiny negative value to `length` itself, and a zero `length` gives NaN;
  // both end as 0.
  return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

float DeltaAngle(float from, float to) {
  // From 10 to 350 is 340 upwards, hence -20; from 350 to 10 wraps -340 to 20.
  const float turn = Repeat(to - from, 360);
  return turn > 180 ? turn - 360 : turn;
}

Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxDistance) {
  const float distance = glm::distance(from, to);
  return distance <= maxDistance || distance == 0 ? to : from + (to - from) * (maxDistance / distance);
}

Quat AngleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(glm::radians(degrees), Normalized(axis));
}

Quat FromEuler(const Vec3& degrees) {
  // Degrees to half angles in radians, as a quaternion holds the sine and cosine of half the turn.
  const Vec3 half = degrees * (glm::pi<float>() / 360);
  const float cx = std::cos(half.x), cy = std::cos(half.y), cz = std::cos(half.z);
  const float sx = std::sin(half.x), sy = std::sin(half.y), sz = std::sin(half.z);
  return {cy * cx * cz + sy * sx * sz, cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz,
          cy * cx * sz - sy * sx * cz};
}

Vec3 ToEuler(const Quat& rotation) {
  const glm::mat3 axes = glm::mat3_cast(rotation);
  // Rounding may carry the sine just past 1, where `asin` would give NaN.
  const float sinX = std::clamp(-axes[2].y, -1.0f, 1.0f);
  // Looking straight up or down, the turns about y and z are one; y takes all of it.
  const Vec3 radians = std::abs(sinX) < 0.99999f
                           ? Vec3(std::asin(sinX), std::atan2(axes[2].x, axes[2].z), std::atan2(axes[0].y, axes[1].y))
                           : Vec3(std::asin(sinX), std::atan2(-axes[0].z, axes[0].x), 0);
  // Without the cut to 0, an angle of -0.00001 would read as almost 360.
  const auto wrap = [](float degrees) { return std::abs(degrees) < 1e-4f ? 0 : Repeat(degrees, 360); };
  const Vec3 degrees = glm::degrees(radians);
  return {wrap(degrees.x), wrap(degrees.y), wrap(degrees.z)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const Vec3 z = Normalized(forward);
  if (z == Vec3(0))
    return NoRotation;
  Vec3 x = Normalized(glm::cross(up, z));
  // `up` is parallel to `forward` or zero, so another is chosen. For straight up or down, the z
  // axis with the sign opposite to `z.y` makes x come out as (1, 0, 0) both times.
  if (x == Vec3(0))
    x = Normalized(glm::cross(std::abs(z.y) > 0.9f ? Vec3(0, 0, -z.y) : Vec3(0, 1, 0), z));
  return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

} // namespace Engine
