/*
 * Collects what one camera draws, as items that hold a mesh or point to a list, and sorts them for
 * the device. Meshes are tested against the camera's sight here; lists are taken as they come, so
 * their caller tests them first.
 */
#include "engine/render/View.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/model/Geometry.h"

namespace Engine {

// `worldToClip` reads the member `worldToView`, which must stay declared before it. With a
// projection scale of 1 and a height of 1080, a unit covers 540 pixels at distance 1.
View::View(const Camera& camera, std::vector<Item> room)
    : worldToView(camera.WorldToView()), worldToClip(camera.Projection() * worldToView),
      pixelsAtUnitDistance(camera.Projection()[1][1] * camera.PixelSize().y / 2), items(std::move(room)) {
  items.clear();
}

bool View::Sees(const Vec3& min, const Vec3& max, const Mat4& toWorld) const {
  // A transform flattened to no volume shows nothing, and drawing a mesh inverts this matrix.
  if (glm::determinant(glm::mat3(toWorld)) == 0)
    return false;
  const Mat4 toClip = worldToClip * toWorld;
  unsigned outsideAll = ~0u;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec4 p = toClip * Vec4(corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z, 1);
    unsigned outside = 0;
    // Two bits an axis, one for each side of the clip volume. A box is hidden only if all eight
    // corners share a bit; one that misses the view diagonally may still count as seen.
    for (int axis = 0; axis < 3; ++axis)
      outside = outside << 2 | (p[axis] < -p.w) << 1 | (p[axis] > p.w);
    outsideAll &= outside;
  }
  return outsideAll == 0;
}

float View::PixelsPerUnit(const Vec3& position) const {
  // The floor keeps places at or behind the camera from dividing by zero or less.
  return pixelsAtUnitDistance / std::max((worldToClip * Vec4(position, 1)).w, 0.1f);
}

void View::Add(const MeshDraw& mesh, int order) {
  const Geometry& geometry = *mesh.geometry;
  if (mesh.tint.a <= 0 || !Sees(geometry.min, geometry.max, mesh.toWorld))
    return;
  const float distance = DistanceOf(mesh.toWorld * Vec4((geometry.min + geometry.max) / 2.f, 1));
  if (!geometry.solid.empty())
    items.push_back(
        {.mesh = mesh, .solidTriangles = true, .blended = mesh.tint.a < 1, .order = order, .distance = distance});
  // Added after the solid part: when a tint blends both, they tie on order and distance, and
  // `added` draws this one last.
  if (!geometry.seeThrough.empty())
    items.push_back({.mesh = mesh, .order = order, .distance = distance});
}

void View::Add(const DrawList& list, const Mat4& toWorld, const Vec3& centre, int order) {
  if (!list.IsEmpty())
    items.push_back({.mesh = {.toWorld = toWorld}, .list = &list, .order = order, .distance = DistanceOf(centre)});
}

std::span<const View::Item> View::SortedItems() {
  // Alike, they keep the order they were added in. A stable sort would take a buffer in every frame.
  for (size_t i = 0; i < items.size(); ++i)
    items[i].added = i;
  // Blended items at distances 3 and 8 with order 0, and 20 with order 1, come out as 8, 3, 20.
  std::ranges::sort(items, {}, [](const Item& item) {
    return item.blended ? std::tuple(1, item.order, -item.distance, item.added)
                        : std::tuple(0, 0, item.distance, item.added);
  });
  return items;
}

} // namespace Engine
