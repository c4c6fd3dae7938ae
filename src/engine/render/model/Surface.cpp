/*
 * Builds surfaces by sweeping points into a grid and closing flat ends with triangulated caps.
 * `Lathe`, `Extrusion` and `Tube` first drop repeated points, since a piece of no length has no
 * direction to normalize, and then hand `AddGrid` a function that places one point. Profiles and
 * outlines are turned to run one way, so that `RightOf` a piece points out of the solid.
 * `Transform` and `Facet` change a finished surface in place.
 */
#include "engine/render/model/Surface.h"

#include <numbers>

namespace Engine {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
/// Neighbouring faces whose normals agree less than this meet in a crease.
constexpr float creaseCosine = 0.62f;

float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}
Vec2 RightOf(Vec2 direction) {
  return glm::normalize(Vec2(direction.y, -direction.x));
}

// With `closed`, the last point is also compared with the first. `Lathe` passes false, so that a
// profile whose end meets its start keeps both.
template <class V> void DropRepeats(std::vector<V>& points, bool closed) {
  const auto same = [](V a, V b) { return glm::distance(a, b) < 1e-5f; };
  points.erase(std::unique(points.begin(), points.end(), same), points.end());
  if (closed && points.size() > 1 && same(points.front(), points.back()))
    points.pop_back();
}

// Sums twice the signed area: the square (0, 0), (1, 0), (1, 1), (0, 1) gives 2 and stays, while
// the same square the other way round gives -2 and is reversed.
void MakeCounterclockwise(std::vector<Vec2>& outline) {
  float area = 0;
  for (size_t i = 0; i < outline.size(); ++i)
    area += Cross(outline[i], outline[(i + 1) % outline.size()]);
  if (area < 0)
    std::ranges::reverse(outline);
}

/// How many faces a quarter turn of this radius needs to look round.
int QuarterSteps(float radius) {
  return radius < 0.025f ? 1 : radius < 0.12f ? 2 : radius < 0.35f ? 3 : 5;
}

// In a grid 3 wide on an empty surface, point 4 adds the triangles 0, 1, 4 and 0, 4, 3. Counting
// back from `here` keeps this right on a surface that already has points.
template <class PointAt> void AddGrid(Surface& surface, size_t rows, size_t columns, PointAt pointAt) {
  const auto width = static_cast<std::uint32_t>(columns);
  for (size_t row = 0; row < rows; ++row) {
    for (size_t column = 0; column < columns; ++column) {
      const auto here = static_cast<std::uint32_t>(surface.points.size());
      surface.points.push_back(pointAt(row, column));
      if (row > 0 && column > 0)
        surface.indices.insert(surface.indices.end(),
                               {here - width - 1, here - width, here, here - width - 1, here, here - 1});
    }
  }
}

/// Clips ears off a counterclockwise outline. One that crosses itself still ends, with some triangles astray.
std::vector<std::uint32_t> Triangulate(const std::vector<Vec2>& outline) {
  std::vector<std::uint32_t> left(outline.size());
  std::iota(left.begin(), left.end(), 0);
  const auto corner = [&](size_t i) {
    return std::array{left[(i + left.size() - 1) % left.size()], left[i], left[(i + 1) % left.size()]};
  };
  const auto isEar = [&](size_t i) {
    const auto ear = corner(i);
    const Vec2 a = outline[ear[0]], b = outline[ear[1]], c = outline[ear[2]];
    // An ear bulges and holds no other remaining corner, not even on its edge. Points in the same
    // place as one of its own corners don't count.
    return Cross(b - a, c - b) > 0 && std::ranges::none_of(left, [&](std::uint32_t other) {
             const Vec2 p = outline[other];
             return p != a && p != b && p != c && Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 &&
                    Cross(a - c, p - c) >= 0;
           });
  };

  std::vector<std::uint32_t> indices;
  while (left.size() >= 3) {
    size_t i = 0;
    // When no ear is found, `i` stops at the last corner, which is cut off regardless. Each pass
    // thus removes one corner, and n corners give n - 2 triangles.
    while (i + 1 < left.size() && !isEar(i))
      ++i;
    std::ranges::copy(corner(i), std::back_inserter(indices));
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return indices;
}

template <class PointAt> void AddCap(Surface& surface, const std::vector<Vec2>& outline, PointAt pointAt) {
  const auto first = static_cast<std::uint32_t>(surface.points.size());
  std::ranges::transform(outline, std::back_inserter(surface.points), pointAt);
  for (const std::uint32_t index : Triangulate(outline))
    surface.indices.push_back(first + index);
}

// At t = 0 a piece gives `b`, so the curve runs through the given points. An open path of 4 points
// with 5 steps gives 3 * 5 + 1 = 16 points; a closed one gives 20 and doesn't repeat its first.
template <class V> std::vector<V> CatmullRom(std::span<const V> points, int steps, bool closed) {
  const int count = static_cast<int>(points.size());
  if (count < 3)
    return {points.begin(), points.end()};
  const auto at = [&](int i) { return points[closed ? (i + count) % count : std::clamp(i, 0, count - 1)]; };
  std::vector<V> curve;
  for (int i = 0; i < (closed ? count : count - 1); ++i) {
    const V a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
    for (int step = 0; step < steps; ++step) {
      const float t = static_cast<float>(step) / static_cast<float>(steps);
      curve.push_back(b + 0.5f * t * (c - a + t * (2.f * a - 5.f * b + 4.f * c - d + t * (3.f * (b - c) + d - a))));
    }
  }
  if (!closed)
    curve.push_back(points.back());
  return curve;
}

} // namespace

Surface Surface::Lathe(std::vector<Vec2> profile, int sides, float arc) {
  DropRepeats(profile, false);
  if (profile.size() < 2)
    return {};
  const bool loop = glm::distance(profile.front(), profile.back()) < 1e-5f;
  float volume = 0;
  // Twice the signed area between profile and axis. Going up at radius 1 from height 0 to 2 gives
  // 4, and the right of that direction is outward; a negative sum means the profile must be
  // reversed.
  for (size_t i = 1; i < profile.size(); ++i)
    volume += (profile[i].x + profile[i - 1].x) * (profile[i].y - profile[i - 1].y);
  if (volume < 0)
    std::ranges::reverse(profile);

  struct Ring {
    Vec2 point, normal;
  };
  std::vector<Ring> rings;
  const size_t last = profile.size() - 1;
  for (size_t i = 0; i <= last; ++i) {
    const Vec2 point = profile[i];
    const Vec2 in = i > 0 ? point - profile[i - 1] : loop ? point - profile[last - 1] : profile[1] - point;
    const Vec2 out = i < last ? profile[i + 1] - point : loop ? profile[1] - point : in;
    // A crease puts two rings in one place, each with the normal of its own side; the strip
    // between them has no area. A right angle has cosine 0 and creases, while 45 degrees has 0.71
    // and is shaded smooth.
    if (glm::dot(RightOf(in), RightOf(out)) < creaseCosine) {
      rings.push_back({point, RightOf(in)});
      rings.push_back({point, RightOf(out)});
      continue;
    }
    // The longer piece weighs more, so that a flat face stays flat up to its rounded edge.
    const Vec2 normal = RightOf(in + out);
    // On the axis a ring shrinks to one place, so a nearly vertical normal is made exactly
    // vertical and all columns agree there.
    const bool pole = point.x < 1e-5f && std::abs(normal.y) > 0.9f;
    rings.push_back({point, pole ? Vec2(0, glm::sign(normal.y)) : normal});
  }

  Surface surface;
  const float sweep = glm::radians(arc);
  // The extra column closes a whole turn. With 4 sides the columns stand at -135, -45, 45, 135 and
  // 225 degrees, so one side faces +z.
  AddGrid(surface, rings.size(), sides + 1, [&](size_t row, size_t column) {
    // A part of a turn is centred on +z, the far side. A whole one puts a flat side there.
    const float angle = sweep * (static_cast<float>(column) / static_cast<float>(sides) - 0.5f) +
                        (arc >= 360 ? pi / static_cast<float>(sides) : 0);
    const auto spin = [&](Vec2 v) { return Vec3(v.x * std::sin(angle), v.y, v.x * std::cos(angle)); };
    return Point{spin(rings[row].point), spin(rings[row].normal)};
  });
  return surface;
}

Surface Surface::Extrusion(std::vector<Vec2> outline, float depth, float round) {
  DropRepeats(outline, true);
  if (outline.size() < 3)
    return {};
  MakeCounterclockwise(outline);
  round = std::clamp(round, 0.f, depth / 2);
  const int steps = QuarterSteps(round);

  // The solid is a core, smaller by `round` all over, with a ball of that radius rolled around it.
  struct Spoke {
    Vec2 foot, normal;
  };
  std::vector<Vec2> core;
  std::vector<Spoke> spokes;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 before = RightOf(outline[i] - outline[(i + outline.size() - 1) % outline.size()]);
    const Vec2 after = RightOf(outline[(i + 1) % outline.size()] - outline[i]);
    const float turn = std::atan2(Cross(before, after), glm::dot(before, after));
    const auto normalAt = [&](float part) {
      const float angle = std::atan2(before.y, before.x) + turn * part;
      return Vec2(std::cos(angle), std::sin(angle));
    };
    // Moves both edges in by `round`. At a right angle with `round` 0.1, the foot goes 0.1 / cos
    // 45° = 0.141 along the bisector, from (1, 1) to (0.9, 0.9). The floor of 0.3 limits how far
    // the foot of a sharp spike moves.
    const Vec2 foot = outline[i] - normalAt(0.5f) * round / std::max(std::cos(turn / 2), 0.3f);
    core.push_back(foot);
    if (std::abs(turn) < 0.6f) {
      spokes.push_back({foot, normalAt(0.5f)});
      continue;
    }
    // A bulging corner is fanned about its foot: with 2 steps, a right angle takes 2 faces and 3
    // spokes. One that goes in gets just the normals of its two edges.
    const int faces = turn < 0 ? 1 : std::max(1, static_cast<int>(std::lround(turn / (pi / 2) * steps)));
    for (int face = 0; face <= faces; ++face)
      spokes.push_back({foot, normalAt(static_cast<float>(face) / static_cast<float>(faces))});
  }

  Surface surface;
  // Rows 0 to `steps` round one rim and the rest the other. With 2 steps the angles are -90, -45,
  // 0 and then 0, 45, 90 degrees; the strip between the two zeros is the straight wall. The modulo
  // brings the last column back to the first spoke.
  AddGrid(surface, 2 * (steps + 1), spokes.size() + 1, [&](size_t row, size_t column) {
    const bool front = static_cast<int>(row) <= steps;
    const float angle = pi / 2 * static_cast<float>(static_cast<int>(row) - steps - (front ? 0 : 1)) / steps;
    const Spoke& spoke = spokes[column % spokes.size()];
    const Vec3 normal(spoke.normal * std::cos(angle), std::sin(angle));
    return Point{Vec3(spoke.foot, (front ? -1.f : 1.f) * (depth / 2 - round)) + normal * round, normal};
  });
  // At half the depth the rounded rims have drawn in to the core, so the caps take its outline and
  // meet them without a gap.
  for (const float side : {-1.f, 1.f})
    AddCap(surface, core, [&](Vec2 p) { return Point{{p, side * depth / 2}, {0, 0, side}}; });
  return surface;
}

Surface Surface::Tube(std::vector<Vec3> path, float startRadius, float endRadius, int sides) {
  DropRepeats(path, false);
  if (path.size() < 2)
    return {};
  std::vector<float> distances{0};
  for (size_t i = 1; i < path.size(); ++i)
    distances.push_back(distances.back() + glm::distance(path[i - 1], path[i]));

  struct Ring {
    Vec3 centre, along, side;
    float radius, latitude;
  };
  std::vector<Ring> rings;
  const int capSteps = std::max(2, sides / 4);
  const size_t last = path.size() - 1;
  Vec3 side;
  for (size_t i = 0; i <= last; ++i) {
    const Vec3 in = glm::normalize(i > 0 ? path[i] - path[i - 1] : path[1] - path[0]);
    const Vec3 out = i < last ? glm::normalize(path[i + 1] - path[i]) : in;
    const Vec3 along = glm::length(in + out) > 1e-3f ? glm::normalize(in + out) : in;
    // Carrying the side vector along keeps the hose from twisting.
    side -= along * glm::dot(side, along);
    // Too little of the old side is left across the path, so a new one is made from z, or from x
    // where the path runs within about 26 degrees of z and the product would come near zero.
    if (glm::length(side) < 1e-3f)
      side = glm::cross(along, std::abs(along.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0));
    side = glm::normalize(side);
    // The radius follows the distance walked, not the count of points: with points at 0, 1 and 4,
    // a radius going from 1 to 0.2 is 0.8 at the second.
    const float radius = glm::mix(startRadius, endRadius, distances[i] / distances.back());
    // The ends get extra rings for their round caps: with 8 sides, the first point has latitudes
    // -90, -45 and 0. Points between them get one ring at 0.
    for (int step = i == 0 ? -capSteps : 0; step <= (i == last ? capSteps : 0); ++step)
      rings.push_back({path[i], along, side, radius, pi / 2 * static_cast<float>(step) / static_cast<float>(capSteps)});
  }

  Surface surface;
  AddGrid(surface, rings.size(), sides + 1, [&](size_t row, size_t column) {
    const Ring& ring = rings[row];
    const float angle = 2 * pi * static_cast<float>(column) / static_cast<float>(sides);
    const Vec3 outward = ring.side * std::cos(angle) + glm::cross(ring.along, ring.side) * std::sin(angle);
    const Vec3 normal = outward * std::cos(ring.latitude) + ring.along * std::sin(ring.latitude);
    return Point{ring.centre + normal * ring.radius, normal};
  });
  return surface;
}

// Fewer than three points make no triangle, though they stay in the surface.
Surface Surface::Patch(std::vector<Vec2> outline) {
  DropRepeats(outline, true);
  MakeCounterclockwise(outline);
  Surface surface;
  AddCap(surface, outline, [](Vec2 p) { return Point{{p.x, 0, p.y}, {0, 1, 0}}; });
  return surface;
}

std::pair<Vec3, Vec3> Surface::Bounds() const {
  // An empty surface gives zero for both corners.
  Vec3 min = points.empty() ? Vec3() : points.front().position, max = min;
  for (const Point& point : points) {
    min = glm::min(min, point.position);
    max = glm::max(max, point.position);
  }
  return {min, max};
}

void Surface::Transform(const Mat4& matrix) {
  // The cofactors turn normals as the inverse transpose does, and also exist for a shape that is pressed flat.
  const Vec3 x(matrix[0]), y(matrix[1]), z(matrix[2]);
  const glm::mat3 cofactors(glm::cross(y, z), glm::cross(z, x), glm::cross(x, y));
  // Under a mirroring matrix the cofactors point normals inward, and this sign turns them back.
  // With x scaled by -1, the normal (0, 1, 0) becomes (0, -1, 0) and then (0, 1, 0) again.
  const float handedness = glm::dot(x, cofactors[0]) < 0 ? -1.f : 1.f;
  for (Point& point : points) {
    point.position = Vec3(matrix * Vec4(point.position, 1));
    const Vec3 normal = cofactors * point.normal * handedness;
    // In a shape pressed flat along z, a normal along x comes out as zero and keeps its old value.
    if (const float length = glm::length(normal); length > 0)
      point.normal = normal / length;
  }
}

void Surface::Facet() {
  std::vector<Point> corners;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Point &a = points[indices[i]], &b = points[indices[i + 1]], &c = points[indices[i + 2]];
    const Vec3 plane = glm::cross(b.position - a.position, c.position - a.position);
    // Triangles without area, as at creases and poles, have no plane to shade by and are dropped.
    if (glm::length(plane) < 1e-9f)
      continue;
    // The old normals choose the side of the plane, since the winding can't.
    const Vec3 normal = glm::normalize(glm::dot(plane, a.normal + b.normal + c.normal) < 0 ? -plane : plane);
    corners.insert(corners.end(), {{a.position, normal}, {b.position, normal}, {c.position, normal}});
  }
  points = std::move(corners);
  indices.resize(points.size());
  std::iota(indices.begin(), indices.end(), 0);
}

std::vector<Vec3> SmoothPath(std::span<const Vec3> points, int steps, bool closed) {
  return CatmullRom(points, steps, closed);
}

std::vector<Vec2> SmoothPath(std::span<const Vec2> points, int steps, bool closed) {
  return CatmullRom(points, steps, closed);
}

std::vector<Vec2> RoundCorners(std::span<const Vec2> points, float radius) {
  std::vector<Vec2> path(points.begin(), points.end());
  DropRepeats(path, false);
  if (path.size() < 3 || radius <= 0)
    return path;
  std::vector<Vec2> rounded{path.front()};
  const int steps = QuarterSteps(radius) + 1;
  for (size_t i = 1; i + 1 < path.size(); ++i) {
    const Vec2 corner = path[i], back = path[i - 1] - corner, ahead = path[i + 1] - corner;
    // Both directions lead away from the corner, so -1 means straight on. A bend of less than
    // about 32 degrees stays a plain point.
    if (glm::dot(glm::normalize(back), glm::normalize(ahead)) < -0.85f) {
      rounded.push_back(corner);
      continue;
    }
    // Taking at most half of each leg keeps neighbouring curves from overlapping: radius 0.2
    // beside a leg of 0.3 cuts 0.15.
    const float cut = std::min({radius, glm::length(back) / 2, glm::length(ahead) / 2});
    const Vec2 from = corner + glm::normalize(back) * cut, to = corner + glm::normalize(ahead) * cut;
    for (int step = 0; step <= steps; ++step) {
      const float t = static_cast<float>(step) / static_cast<float>(steps);
      // A quadratic curve pulled towards the corner: halfway along it is a quarter `from`, half
      // `corner` and a quarter `to`.
      rounded.push_back(glm::mix(glm::mix(from, corner, t), glm::mix(corner, to, t), t));
    }
  }
  rounded.push_back(path.back());
  return rounded;
}

} // namespace Engine
