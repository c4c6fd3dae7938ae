/*
 * Flattens a tree of parts into one list of triangles in the model's space. `Bake` hands each
 * top-level part to `Add`, which makes its shape once, then places and colours it for each copy,
 * and calls itself for the members of a group with the copy's matrix and look as their
 * surroundings. Bounds are gathered for top-level copies only, and cover all that is nested in
 * them.
 */
#include "engine/render/model/Baking.h"

#include "engine/base/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/model/MeshPart.h"
#include "engine/render/model/Shapes.h"

namespace Engine {
namespace {

constexpr Color shadowColor{0.16f, 0.12f, 0.28f, 0.3f};

/// A model of more copies than this is told apart no more: it changes as a whole.
constexpr size_t piecesAtMost = 8;

/// What a part takes from the groups around it.
struct Inherited {
  Mat4 toModel{1};
  Color color;
  float glow = 0;
  float gloss = 0.12f;
};

/// Where each copy of a part goes. Copies of one `index` are mirror images, and share a colour.
struct Copy {
  Mat4 matrix;
  size_t index;
};

std::vector<Copy> CopiesOf(const MeshPart& part) {
  const Mat4 none(1);
  const Mat4 own = glm::scale(glm::mat4_cast(FromEuler(part.rotation)), part.scale);
  // A whole turn is divided by the number of spokes, as the last would otherwise land on the
  // first: 4 over 360 degrees stand at 0, 90, 180 and 270. A lesser turn reaches both its ends: 4
  // over 90 stand at 0, 30, 60 and 90.
  const bool wholeTurn = glm::length(part.ringTurn) >= 360;
  const Vec3 turn = part.ringTurn / static_cast<float>(wholeTurn ? part.ring : std::max(part.ring - 1, 1));
  RandomGenerator random(part.places.size());

  std::vector<Copy> copies;
  for (const Vec3& place : part.places.empty() ? std::vector{Vec3(0)} : part.places) {
    for (int row = 0; row < part.repeat; ++row) {
      for (int spoke = 0; spoke < part.ring; ++spoke) {
        // With `vary` 0.1 a copy's size is 0.9 to 1.1, and its twist up to 18 degrees either way.
        const float size = 1 + part.vary * random.Range(-1.f, 1.f);
        const Quat twist = AngleAxis(180 * part.vary * random.Range(-1.f, 1.f), {0, 1, 0});
        // Read from right to left: the part's own scale and rotation, its variation, its position,
        // the turn of the ring, then the place and row. As the position comes before the turn, it
        // sets how far from the axis the spokes stand.
        copies.push_back({glm::translate(none, place + part.step * static_cast<float>(row)) *
                              glm::mat4_cast(FromEuler(turn * static_cast<float>(spoke))) *
                              glm::translate(none, part.position) * glm::scale(glm::mat4_cast(twist), Vec3(size)) * own,
                          copies.size()});
      }
    }
  }
  // Each axis doubles the copies so far, so "xz" makes four of one. The letter serves as a matrix
  // index, so it must be x, y or z.
  for (const char axis : part.mirror) {
    Mat4 flip(1);
    flip[axis - 'x'][axis - 'x'] = -1;
    // Loops over a duplicate, since push_back may move the list it adds to.
    for (const Copy& copy : std::vector(copies))
      copies.push_back({flip * copy.matrix, copy.index});
  }
  return copies;
}

std::vector<Geometry::Vertex> LooksOf(const MeshPart& part, const Surface& shape, const Inherited& look) {
  const auto [min, max] = shape.Bounds();
  // A level shape has no height, so its picture and colour gradient run along z instead.
  const bool lying = min.y == max.y;
  std::vector<Geometry::Vertex> looks;
  looks.reserve(shape.points.size());
  for (const Surface::Point& point : shape.points) {
    const Vec3 unit = (point.position - min) / glm::max(max - min, 1e-6f);
    const Vec2 uv(unit.x, lying ? unit.z : unit.y);
    Color color = Lerp(look.color, part.topColor.value_or(look.color), uv.y);
    if (part.shadow) {
      color = part.color.value_or(shadowColor);
      // Opacity is full up to half way out and gone at the rim. The rings of a shadow, at 0, 0.6,
      // 0.84 and 1 of the way, keep about 1, 0.9, 0.24 and 0 of it.
      color.a *= 1 - glm::smoothstep(0.5f, 1.f, glm::length(uv * 2.f - 1.f));
    }
    looks.push_back({.color = Color32::From(color),
                     .uv = uv,
                     .glow = part.shadow ? 1 : look.glow,
                     .gloss = lying ? 0 : look.gloss});
  }
  return looks;
}

/// Adds the bounds of each copy to `pieces`, if given.
void Add(Geometry& geometry, const MeshPart& part, const Inherited& around,
         std::vector<std::pair<Vec3, Vec3>>* pieces = nullptr) {
  // The column lengths tell how much each axis grows in the model; the largest decides how finely
  // the shape is cut.
  const glm::mat3 scaled(glm::scale(around.toModel, part.scale));
  const Surface shape =
      ShapeOf(part, std::max({glm::length(scaled[0]), glm::length(scaled[1]), glm::length(scaled[2])}));
  for (const Copy& copy : CopiesOf(part)) {
    const size_t first = geometry.vertices.size();
    const Inherited look{around.toModel * copy.matrix,
                         part.colors.empty() ? part.color.value_or(around.color)
                                             : part.colors[copy.index % part.colors.size()],
                         part.glow.value_or(around.glow), part.gloss.value_or(around.gloss)};
    // A group's own shape is empty, so only its members add vertices.
    for (const MeshPart& member : part.mesh ? part.mesh->Parts() : part.parts)
      Add(geometry, member, look);
    Surface placed = shape;
    placed.Transform(look.toModel);
    geometry.Add(placed, LooksOf(part, shape, look));
    if (pieces && first < geometry.vertices.size()) {
      std::pair<Vec3, Vec3> bounds{geometry.vertices[first].position, geometry.vertices[first].position};
      for (size_t v = first; v < geometry.vertices.size(); ++v)
        bounds = {glm::min(bounds.first, geometry.vertices[v].position),
                  glm::max(bounds.second, geometry.vertices[v].position)};
      pieces->push_back(bounds);
    }
  }
}

} // namespace

Geometry Bake(std::span<const MeshPart> parts) {
  Geometry geometry;
  for (const MeshPart& part : parts)
    Add(geometry, part, {}, &geometry.pieces);
  // A single piece has the model's own bounds, so it needs no list.
  if (geometry.pieces.size() < 2 || geometry.pieces.size() > piecesAtMost)
    geometry.pieces.clear();
  // Kept for as long as the model is shown, while growing left up to half of each list spare.
  geometry.vertices.shrink_to_fit();
  geometry.solid.shrink_to_fit();
  geometry.seeThrough.shrink_to_fit();
  geometry.pieces.shrink_to_fit();
  return geometry;
}

} // namespace Engine
