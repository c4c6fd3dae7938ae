#pragma once

#include "engine/base/Math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

/// Bare triangles with normals, as the shape makers give them. The winding means nothing: the normals say which side
/// is outside.
struct Surface {
  struct Point {
    Vec3 position;
    Vec3 normal;
  };

  std::vector<Point> points;
  std::vector<std::uint32_t> indices;

  /// Spins a profile of (radius, height) about y, through `arc` degrees. Gentle bends are shaded smooth.
  static Surface Lathe(std::vector<Vec2> profile, int sides, float arc = 360);
  /// Gives an outline in x and y a `depth` along z, with all edges rounded by `round`. The outline must not cross
  /// itself.
  static Surface Extrusion(std::vector<Vec2> outline, float depth, float round);
  /// A hose with round ends, whose radius changes evenly from the first point to the last.
  static Surface Tube(std::vector<Vec3> path, float startRadius, float endRadius, int sides);
  /// A flat outline in x and z that faces up.
  static Surface Patch(std::vector<Vec2> outline);

  /// The least and the greatest corner.
  std::pair<Vec3, Vec3> Bounds() const;
  void Transform(const Mat4& matrix);
  /// Shades every triangle by its own plane.
  void Facet();
};

/// A curve through the points, with `steps` pieces from each to the next.
std::vector<Vec3> SmoothPath(std::span<const Vec3> points, int steps, bool closed);
std::vector<Vec2> SmoothPath(std::span<const Vec2> points, int steps, bool closed);
/// Replaces each sharp inner corner of an open path by a curve that starts `radius` before it.
std::vector<Vec2> RoundCorners(std::span<const Vec2> points, float radius);

} // namespace Engine
