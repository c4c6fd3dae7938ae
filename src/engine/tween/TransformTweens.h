#pragma once

#include "engine/tween/Tween.h"

namespace Engine {

class Transform;

Tween TweenPosition(Transform& target, const Vec3& to, float seconds);
Tween TweenLocalPosition(Transform& target, const Vec3& to, float seconds);
Tween TweenScale(Transform& target, const Vec3& to, float seconds);
Tween TweenRotation(Transform& target, const Quat& to, float seconds);
Tween TweenLocalRotation(Transform& target, const Quat& to, float seconds);
/// Each angle takes the shortest way.
Tween TweenEulerAngles(Transform& target, const Vec3& to, float seconds);
Tween TweenLocalEulerAngles(Transform& target, const Vec3& to, float seconds);

ENGINE_DEFINE_ENUM(PathType, Linear, CatmullRom);

struct PathOptions {
  PathType type = PathType::Linear;
  /// Straight pieces between two waypoints of a curved path.
  int resolution = 10;
  /// If given, the target faces the point that lies this fraction of the path ahead.
  std::optional<float> lookAhead;
};

/// From the target's world position through `waypoints`, at an even pace before easing.
Tween TweenPath(Transform& target, std::vector<Vec3> waypoints, float seconds, const PathOptions& options = {});

} // namespace Engine
