#pragma once

#include "engine/render/Sprite.h"

namespace Engine {

class Camera;
class DrawList;
struct Geometry;

struct MeshDraw {
  std::shared_ptr<const Geometry> geometry;
  Mat4 toWorld{1};
  Color tint;
  float glow = 0;
  TextureRegion picture;
};

/// Gathers what one camera sees in one picture, and puts it in drawing order.
class View {
public:
  struct Item {
    /// One of these two is set.
    MeshDraw mesh;
    const DrawList* list = nullptr;
    /// Which of the mesh's triangles, and whether they are blended.
    bool solidTriangles = false;
    bool blended = true;
    int order = 0;
    float distance = 0;
    /// Its place among the items before they were sorted.
    size_t added = 0;
  };

  /// Fills `room`, which may hold the items of an earlier view: their room is kept, and they are let go.
  View(const Camera& camera, std::vector<Item> room);
  /// The room of the items, for the next view.
  std::vector<Item> TakeRoom() {
    items.clear();
    return std::move(items);
  }

  const Mat4& WorldToView() const { return worldToView; }
  const Mat4& WorldToClip() const { return worldToClip; }
  /// Whether any of a box may be in sight.
  bool Sees(const Vec3& min, const Vec3& max, const Mat4& toWorld) const;
  /// How many pixels a world unit covers at that place.
  float PixelsPerUnit(const Vec3& position) const;

  void Add(const MeshDraw& mesh, int order);
  /// The list must stay as it is until the view is drawn.
  void Add(const DrawList& list, const Mat4& toWorld, const Vec3& centre, int order);

  /// Solid things from near to far, then see-through ones by order and from far to near.
  std::span<const Item> SortedItems();

private:
  float DistanceOf(const Vec3& position) const { return (worldToView * Vec4(position, 1)).z; }

  Mat4 worldToView;
  Mat4 worldToClip;
  float pixelsAtUnitDistance;
  std::vector<Item> items;
};

} // namespace Engine
