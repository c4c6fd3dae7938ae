/*
 * Bakes a line's points into a tube mesh when a view first collects it, and keeps that mesh until
 * a point, the count or a field changes.
 */
#include "engine/render/LineRenderer.h"

#include "engine/reflect/Register.h"
#include "engine/render/View.h"
#include "engine/render/model/Baking.h"
#include "engine/render/model/MeshPart.h"
#include "engine/scene/Transform.h"

namespace Engine {

ENGINE_REGISTER(LineRenderer, type) {
  type.Base<Renderer>()
      .Field("positions", &LineRenderer::positions)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("width", &LineRenderer::width)
      .Field("smooth", &LineRenderer::smooth)
      .Field("glow", &LineRenderer::glow);
}

void LineRenderer::SetPositionCount(int count) {
  // A negative count empties the line.
  positions.resize(std::max(count, 0));
  cord.reset();
}

Vec3 LineRenderer::GetPosition(int index) const {
  return At(positions, index);
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
  // `exchange` stores the new point and returns the old one, so setting an equal position keeps
  // the baked mesh.
  if (std::exchange(At(positions, index), position) != position)
    cord.reset();
}

void LineRenderer::Collect(View& view) {
  if (!cord)
    cord = std::make_shared<Geometry>(
        Bake(std::array{MeshPart{.tube = positions, .radius = width / 2, .smooth = smooth}}));
  // The matrix stays out of the bake, so a moving object reuses its mesh; world-space points
  // ignore the transform.
  view.Add({cord, useWorldSpace ? Mat4(1) : GetTransform().LocalToWorld(), color, glow}, sortingOrder);
}

} // namespace Engine
