/*
 * Turns the one shape that a part describes into a surface around its own origin. `ShapeOf` has
 * `ShapeMaker` build an outline or profile and extrude, patch or spin it, then bends the result
 * with `Deform`, and last gives it flat facets where asked. Magnification, the part's scale in the
 * model, affects only how many sides are cut.
 */
#include "engine/render/model/Shapes.h"

#include "engine/render/model/MeshPart.h"

namespace Engine {
namespace {

// `Sides` picks no fewer than 7 by itself, so only a count that the part asks for can be this low.
constexpr int mostFacetedSides = 6;

/// From `from` to `to` degrees, counterclockwise from +x.
std::vector<Vec2> Arc(Vec2 centre, Vec2 radii, float from, float to, int steps) {
  std::vector<Vec2> points;
  for (int i = 0; i <= steps; ++i) {
    const float angle = glm::radians(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    points.push_back(centre + radii * Vec2(std::cos(angle), std::sin(angle)));
  }
  return points;
}

// Keeps a reference to the part, which must outlive it.
class ShapeMaker {
public:
  ShapeMaker(const MeshPart& part, float magnification) : part(part), magnification(magnification) {}

  // The first shape that is set wins. A group or a mesh matches none and gives an empty surface.
  Surface Make() const {
    if (part.box)
      return Box(*part.box);
    if (part.sphere)
      return Sphere(*part.sphere);
    if (part.dome)
      return Dome(*part.dome);
    if (part.capsule)
      return Capsule(*part.capsule);
    if (part.cylinder)
      return Frustum(*part.cylinder, part.taper);
    if (part.cone)
      return Frustum(*part.cone, 0);
    if (part.torus)
      return Torus(*part.torus);
    if (part.roof)
      return Roof(*part.roof);
    if (part.star)
      return Star(*part.star);
    if (part.plane)
      return Plane(*part.plane / 2.f);
    if (part.disc)
      return Surface::Patch(Arc({}, *part.disc / 2.f, 0, 360, Sides(std::max(part.disc->x, part.disc->y))));
    if (part.shadow)
      return Shadow(*part.shadow);
    if (!part.lathe.empty())
      return Lathe();
    if (!part.extrude.empty())
      return Surface::Extrusion(Outline(part.extrude), part.depth,
                                part.round.value_or(std::min(part.depth * 0.3f, 0.05f)));
    if (!part.patch.empty())
      return Surface::Patch(Outline(part.patch));
    if (!part.tube.empty())
      return Surface::Tube(part.smooth.value_or(true) ? SmoothPath(part.tube, 4, false) : part.tube, part.radius,
                           part.endRadius.value_or(part.radius), Sides(part.radius));
    return {};
  }

private:
  int Sides(float diameter) const {
    if (part.sides > 0)
      return std::clamp(part.sides, 3, 128);
    // The square root lets sides grow more slowly than size: at magnification 1, a diameter of
    // 0.25 gets 13 sides and 1 gets 22.
    return std::clamp(static_cast<int>(5 + 17 * std::sqrt(std::abs(diameter) * magnification)), 7, 48);
  }

  float Rounding(Vec3 size) const {
    const float least = std::min({size.x, size.y, size.z});
    // Never more than half the least side, where the roundings of opposite edges would meet. A
    // cube of 1 gets 0.12 by default, one of 0.2 gets 0.036.
    return std::min(part.round.value_or(std::min(least * 0.18f, 0.12f)), least / 2);
  }

  std::vector<Vec2> Outline(const std::vector<Vec2>& points) const {
    return part.smooth.value_or(false) ? SmoothPath(points, 5, true) : points;
  }

  /// Spins a profile made for the width `size.x`, then stretches it to the depth `size.z`.
  Surface Spin(std::vector<Vec2> profile, Vec3 size) const {
    Surface surface = Surface::Lathe(std::move(profile), Sides(std::max(size.x, size.z)), part.arc);
    // A width of 2 and a depth of 1 squeeze z by half. Without width there is nothing to divide
    // by, so z stays as it is.
    surface.Transform(glm::scale(Mat4(1), {1, 1, size.x > 0 ? size.z / size.x : 1}));
    return surface;
  }

  Surface Box(Vec3 size) const {
    const float x = size.x / 2, y = size.y / 2;
    return Surface::Extrusion({{-x, -y}, {x, -y}, {x, y}, {-x, y}}, size.z, Rounding(size));
  }

  Surface Sphere(Vec3 size) const {
    const int sides = Sides(std::max({size.x, size.y, size.z}));
    // Half a circle of diameter 1, from pole to pole, which the scale below brings to size.
    Surface surface = Surface::Lathe(Arc({}, Vec2(0.5f), -90, 90, std::max(4, sides / 2)), sides, part.arc);
    surface.Transform(glm::scale(Mat4(1), size));
    return surface;
  }

  Surface Dome(Vec3 size) const {
    // The arc climbs from the rim to the top, over the full height, as its centre lies on the
    // floor.
    std::vector<Vec2> profile = Arc({0, -size.y / 2}, {size.x / 2, size.y}, 0, 90, std::max(3, Sides(size.x) / 4));
    // Starts the profile on the axis, which closes the floor.
    profile.insert(profile.begin(), {0, -size.y / 2});
    return Spin(profile, size);
  }

  Surface Capsule(Vec3 size) const {
    // A capsule wider than tall gets flattened ends and no straight part: 2 wide and 1 tall gives
    // radii of 1 and 0.5. One 1 wide and 3 tall has a wall from -1 to 1 between its round ends.
    const Vec2 radii(size.x / 2, std::min(size.x, size.y) / 2);
    const float straight = size.y / 2 - radii.y;
    const int steps = std::max(2, Sides(size.x) / 4);
    std::vector<Vec2> profile = Arc({0, -straight}, radii, -90, 0, steps);
    std::ranges::copy(Arc({0, straight}, radii, 0, 90, steps), std::back_inserter(profile));
    return Spin(Bendable(profile), size);
  }

  Surface Frustum(Vec3 size, float top) const {
    const float r = size.x / 2, y = size.y / 2;
    // Runs along the floor, up the side and back to the axis. With `top` 0 the upper rim falls on
    // the axis, which makes a cone.
    const std::vector<Vec2> corners{{0, -y}, {r, -y}, {r * top, y}, {0, y}};
    const bool faceted = part.flat || Sides(size.x) <= mostFacetedSides;
    return Spin(Bendable(RoundCorners(corners, faceted ? part.round.value_or(0) : Rounding(size))), size);
  }

  Surface Torus(Vec3 size) const {
    const float r = size.y / 2;
    // `size.y` is the thickness of the ring. At 1 wide and 0.2 thick, the tube's centre runs at
    // 0.4, so its outside reaches 0.5.
    return Spin(Arc({size.x / 2 - r, 0}, Vec2(r), 0, 360, std::clamp(Sides(r), 7, 16)), size);
  }

  Surface Roof(Vec3 size) const {
    const float x = size.x / 2, y = size.y / 2;
    return Surface::Extrusion({{-x, -y}, {x, -y}, {0, y}}, size.z, part.round.value_or(Rounding(size) / 2));
  }

  Surface Star(Vec3 size) const {
    // Starts at the top tip and alternates tips and notches. `sides` counts the tips here; 5 give
    // 11 points, the last again the first tip.
    std::vector<Vec2> outline = Arc({}, Vec2(size) / 2.f, 90, 450, 2 * (part.sides > 0 ? part.sides : 5));
    for (size_t i = 1; i < outline.size(); i += 2)
      outline[i] *= 0.52f;
    return Surface::Extrusion(outline, size.z, part.round.value_or(std::min(size.z / 2, size.x * 0.05f)));
  }

  Surface Plane(Vec2 half) const {
    // Begins and ends in the middle of an edge, so that no corner is an end of the list given to
    // `RoundCorners`.
    const std::vector<Vec2> outline{{0, -half.y}, {half.x, -half.y}, half, {-half.x, half.y}, -half, {0, -half.y}};
    return Surface::Patch(RoundCorners(outline, part.round.value_or(0)));
  }

  /// Rings, between which the opacity can fall off.
  static Surface Shadow(Vec2 size) {
    Surface surface = Surface::Lathe({{0.5f, 0}, {0.42f, 0}, {0.3f, 0}, {0, 0}}, 16);
    surface.Transform(glm::scale(Mat4(1), {size.x, 1, size.y}));
    return surface;
  }

  Surface Lathe() const {
    // Serves to choose the number of sides. Width and depth are equal, so `Spin` stretches
    // nothing.
    const float width = 2 * std::ranges::max(part.lathe, {}, [](Vec2 point) { return point.x; }).x;
    return Spin(Bendable(part.smooth.value_or(false) ? SmoothPath(part.lathe, 4, false)
                                                     : RoundCorners(part.lathe, part.round.value_or(0.04f))),
                Vec3(width));
  }

  /// Cuts the long pieces of a profile, which would otherwise stay straight.
  std::vector<Vec2> Bendable(const std::vector<Vec2>& profile) const {
    if (part.bend == 0 && part.lumps == 0)
      return profile;
    const auto [low, high] = std::ranges::minmax(profile, {}, [](Vec2 point) { return point.y; });
    // A tenth of the height: in a profile 2 high, a piece that climbs 0.5 is cut in 3. Level
    // pieces stay whole. The lower limit avoids dividing by zero for a flat profile.
    const float longest = std::max((high.y - low.y) / 10, 1e-3f);
    std::vector<Vec2> cut{profile.front()};
    for (size_t i = 1; i < profile.size(); ++i) {
      const int pieces = 1 + static_cast<int>(std::abs(profile[i].y - profile[i - 1].y) / longest);
      for (int piece = 1; piece <= pieces; ++piece)
        cut.push_back(glm::mix(profile[i - 1], profile[i], static_cast<float>(piece) / static_cast<float>(pieces)));
    }
    return cut;
  }

  const MeshPart& part;
  float magnification;
};

// Moves each point by its place within the bounds, 0 to 1 along each axis, and works out a new
// normal to match.
void Deform(Surface& surface, float taper, float bend, float lumps) {
  if (surface.points.empty() || (taper == 1 && bend == 0 && lumps == 0))
    return;
  const auto [min, max] = surface.Bounds();
  const Vec3 size = glm::max(max - min, Vec3(1e-4f));
  const auto move = [&](Vec3 p) {
    const Vec3 u = (p - min) / size;
    // The mean of three waves lies between -1 and 1, so a point moves to or from the origin by at
    // most the share `lumps`.
    p *= 1 +
         lumps * (std::sin(7 * u.x + 4 * u.y) + std::sin(8 * u.z - 5 * u.x + 1) + std::sin(6 * u.y + 5 * u.z + 2)) / 3;
    const float width = glm::mix(1.f, taper, u.y);
    // Bending follows a parabola: with `bend` 0.2 both ends shift by 0.2 along x while the middle
    // stays.
    return Vec3(p.x * width + bend * (2 * u.y - 1) * (2 * u.y - 1), p.y, p.z * width);
  };
  const float reach = glm::length(size) * 1e-3f;
  for (Surface::Point& point : surface.points) {
    // A second axis stands in for y when the normal is close to it, as their cross product would
    // nearly vanish.
    const Vec3 u =
        glm::normalize(glm::cross(point.normal, std::abs(point.normal.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0)));
    const Vec3 v = glm::cross(point.normal, u);
    const Vec3 moved = move(point.position);
    // Moves two near neighbours on the tangent plane as well; the cross product of the moved steps
    // is the new normal. Where they collapse, as at a tip tapered to 0, the old normal is kept.
    const Vec3 normal = glm::cross(move(point.position + u * reach) - moved, move(point.position + v * reach) - moved);
    point = {moved, glm::length(normal) > 0 ? glm::normalize(normal) : point.normal};
  }
}

} // namespace

Surface ShapeOf(const MeshPart& part, float magnification) {
  Surface surface = ShapeMaker(part, magnification).Make();
  // A cylinder has its taper from `Frustum` already, and would get it twice.
  Deform(surface, part.cylinder ? 1 : part.taper, part.bend, part.lumps);
  // Few sides mean flat faces, except for a star, where they count tips, and a tube, where they
  // count the sides of its section.
  if (part.flat || (part.sides > 0 && part.sides <= mostFacetedSides && !part.star && part.tube.empty()))
    surface.Facet();
  return surface;
}

} // namespace Engine
