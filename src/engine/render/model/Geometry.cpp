/*
 * Appends placed surfaces to the lists that are drawn, keeping the bounds up to date and turning
 * each triangle to agree with its normals.
 */
#include "engine/render/model/Geometry.h"

#include "engine/render/model/Surface.h"

namespace Engine {

void Geometry::Add(const Surface& surface, std::vector<Vertex> looks) {
  const auto first = static_cast<std::uint32_t>(vertices.size());
  bool opaque = true;
  for (size_t i = 0; i < surface.points.size(); ++i) {
    Vertex vertex = looks.at(i);
    vertex.position = surface.points[i].position;
    vertex.normal = surface.points[i].normal;
    // The first vertex starts the bounds, so that the initial `min` and `max` never count.
    min = vertices.empty() ? vertex.position : glm::min(min, vertex.position);
    max = vertices.empty() ? vertex.position : glm::max(max, vertex.position);
    opaque = opaque && vertex.color.a == 255;
    vertices.push_back(vertex);
  }

  // One vertex that is not fully opaque sends the whole surface to the see-through list.
  std::vector<std::uint32_t>& indices = opaque ? solid : seeThrough;
  for (size_t i = 0; i + 2 < surface.indices.size(); i += 3) {
    std::array corners{first + surface.indices[i], first + surface.indices[i + 1], first + surface.indices[i + 2]};
    const Vertex &a = vertices[corners[0]], &b = vertices[corners[1]], &c = vertices[corners[2]];
    const Vec3 plane = glm::cross(b.position - a.position, c.position - a.position);
    const float facing = glm::dot(plane, a.normal + b.normal + c.normal);
    // Drops triangles with next to no area, which face no way.
    if (std::abs(facing) < 1e-9f)
      continue;
    // Also puts right the triangles of mirrored copies, whose winding the flip reverses.
    if (facing < 0)
      std::swap(corners[1], corners[2]);
    indices.insert(indices.end(), corners.begin(), corners.end());
  }
}

} // namespace Engine
