/*
 * Builds tweens that drive a Transform through its getters and setters. Each factory leaves
 * reading the start value to the tween's begin step, so a delayed tween starts from where the
 * target is when the delay ends. Move serves vectors, Turn quaternions and TurnByAngles Euler
 * angles, while TweenPath lays a Path at the start and then walks it. The callbacks hold the
 * target by plain address and rely on the tween ending once its target is gone.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/scene/Transform.h"

#include <glm/gtx/spline.hpp>

namespace Engine {
namespace {

template <class Get>
Tween Move(Transform& target, Get get, void (Transform::*set)(const Vec3&), Vec3 to, float seconds) {
  return Tween::To(&target, std::bind_front(get, &target), std::bind_front(set, &target), to, seconds);
}

template <class Get>
Tween Turn(Transform& target, Get get, void (Transform::*set)(const Quat&), Quat to, float seconds) {
  // Shared by the two callbacks: the begin step fills it before the first amount is applied. At
  // exactly 1 the goal itself is set, free of slerp's rounding.
  const auto from = std::make_shared<Quat>();
  return Tween::Run(
      &target, seconds, [=, &target](float amount) { (target.*set)(amount == 1 ? to : glm::slerp(*from, to, amount)); },
      [=, &target] { *from = (target.*get)(); });
}

Tween TurnByAngles(Transform& target, Vec3 (Transform::*get)() const, void (Transform::*set)(const Vec3&), Vec3 to,
                   float seconds) {
  const auto nearestStart = [=, &target] {
    const Vec3 from = (target.*get)();
    // Shifts the start by whole turns so that plain interpolation goes the short way: from 350 to
    // 10 the difference is 20, so the tween runs from -10 to 10.
    return to - Vec3(DeltaAngle(from.x, to.x), DeltaAngle(from.y, to.y), DeltaAngle(from.z, to.z));
  };
  return Tween::To(&target, nearestStart, std::bind_front(set, &target), to, seconds);
}

bool Coincide(const Vec3& a, const Vec3& b) {
  return glm::distance(a, b) < 1e-5f;
}

/// A line of straight pieces that is walked by the fraction of its length.
class Path {
public:
  void Lay(const Vec3& start, const std::vector<Vec3>& waypoints, const PathOptions& options) {
    std::vector<Vec3> corners = {start};
    // A waypoint on top of the last corner would add a piece without length or direction, so it is
    // dropped.
    for (const Vec3& waypoint : waypoints)
      if (!Coincide(waypoint, corners.back()))
        corners.push_back(waypoint);

    const int last = static_cast<int>(corners.size()) - 1;
    const bool closed = last > 0 && Coincide(start, corners.back());
    // Neighbours for the spline: a closed path wraps, so with last = 4 corner(-1) is corner 3 and
    // corner(5) is corner 1; an open one repeats its end corner.
    const auto corner = [&](int i) { return corners[closed ? (i + last) % last : std::clamp(i, 0, last)]; };
    const int pieces = options.type == PathType::Linear ? 1 : std::max(options.resolution, 1);

    points = {start};
    distances = {0};
    for (int i = 0; i < last; ++i) {
      for (int piece = 1; piece < pieces; ++piece) {
        const float t = static_cast<float>(piece) / static_cast<float>(pieces);
        Extend(glm::catmullRom(corner(i - 1), corners[i], corners[i + 1], corner(i + 2), t));
      }
      Extend(corners[i + 1]);
    }
  }

  /// Beyond its ends the path repeats, each copy starting where the one before ends.
  Vec3 At(float fraction) const {
    // The end is returned as stored, since the general case would take 1 as the start of the next
    // copy. A single point has no piece to search.
    if (fraction == 1 || points.size() == 1)
      return points.back();
    // 1.25 is a quarter of the way along copy 1, and -0.25 three quarters along copy -1.
    const float copy = std::floor(fraction);
    const float distance = (fraction - copy) * distances.back();
    // Leaving out the first and last distance keeps next between 1 and the last index, even if
    // rounding reaches the full length.
    const auto next = std::upper_bound(distances.begin() + 1, distances.end() - 1, distance) - distances.begin();
    return Lerp(points[next - 1], points[next], InverseLerp(distances[next - 1], distances[next], distance)) +
           (points.back() - points.front()) * copy;
  }

private:
  void Extend(const Vec3& point) {
    distances.push_back(distances.back() + glm::distance(points.back(), point));
    points.push_back(point);
  }

  std::vector<Vec3> points;
  std::vector<float> distances;
};

} // namespace

Tween TweenPosition(Transform& target, const Vec3& to, float seconds) {
  return Move(target, &Transform::Position, &Transform::SetPosition, to, seconds);
}

Tween TweenLocalPosition(Transform& target, const Vec3& to, float seconds) {
  return Move(target, &Transform::LocalPosition, &Transform::SetLocalPosition, to, seconds);
}

Tween TweenScale(Transform& target, const Vec3& to, float seconds) {
  return Move(target, &Transform::LocalScale, &Transform::SetLocalScale, to, seconds);
}

Tween TweenRotation(Transform& target, const Quat& to, float seconds) {
  return Turn(target, &Transform::Rotation, &Transform::SetRotation, to, seconds);
}

Tween TweenLocalRotation(Transform& target, const Quat& to, float seconds) {
  return Turn(target, &Transform::LocalRotation, &Transform::SetLocalRotation, to, seconds);
}

Tween TweenEulerAngles(Transform& target, const Vec3& to, float seconds) {
  return TurnByAngles(target, &Transform::EulerAngles, &Transform::SetEulerAngles, to, seconds);
}

Tween TweenLocalEulerAngles(Transform& target, const Vec3& to, float seconds) {
  return TurnByAngles(target, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles, to, seconds);
}

Tween TweenPath(Transform& target, std::vector<Vec3> waypoints, float seconds, const PathOptions& options) {
  const auto path = std::make_shared<Path>();
  const auto walk = [=, &target](float amount) {
    const Vec3 here = path->At(amount);
    target.SetPosition(here);
    if (!options.lookAhead)
      return;
    // Near the end this looks into the repeated copy beyond 1. Without a distinct point ahead
    // there is no direction, so the rotation stays.
    if (const Vec3 ahead = path->At(amount + *options.lookAhead); !Coincide(ahead, here))
      target.LookAt(ahead);
  };
  return Tween::Run(&target, seconds, walk, [path, options, waypoints = std::move(waypoints), &target] {
    path->Lay(target.Position(), waypoints, options);
  });
}

} // namespace Engine
