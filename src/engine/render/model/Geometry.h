#pragma once

#include "engine/render/Bitmap.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct Surface;

/// Coloured triangles that are ready to draw, clockwise as seen from outside.
struct Geometry {
  struct Vertex {
    Vec3 position;
    Vec3 normal;
    Color32 color;
    /// Where a material's picture lies on it.
    Vec2 uv;
    /// 1 ignores the light.
    float glow = 0;
    float gloss = 0;
  };

  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> solid;
  /// Drawn after all solid things, in this order.
  std::vector<std::uint32_t> seeThrough;
  Vec3 min;
  Vec3 max;
  /// Of a model of a few copies set apart, such as clouds across a sky: the bounds of each, so that as it moves only
  /// the pixels about the copies are drawn again, not all that lies between them. Empty for one of a single piece.
  std::vector<std::pair<Vec3, Vec3>> pieces;

  /// Adds a surface, with `looks` giving all but position and normal for each of its points.
  void Add(const Surface& surface, std::vector<Vertex> looks);
};

} // namespace Engine
