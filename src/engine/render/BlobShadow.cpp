/*
 * Hands the view one flat spot per shadow, put at ground level below its object. All shadows share
 * one mesh, baked when first needed, and differ only in matrix and colour.
 */
#include "engine/render/BlobShadow.h"

#include "engine/base/AppStatic.h"
#include "engine/reflect/Register.h"
#include "engine/render/View.h"
#include "engine/render/model/Baking.h"
#include "engine/render/model/MeshPart.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

AppStatic<std::shared_ptr<const Geometry>> spot;

} // namespace

ENGINE_REGISTER(BlobShadow, type) {
  type.Base<Renderer>()
      .Field("size", &BlobShadow::size)
      .Field("groundY", &BlobShadow::groundY)
      .Field("reach", &BlobShadow::reach);
}

void BlobShadow::Collect(View& view) {
  const Vec3 position = GetTransform().Position();
  const Ref<GameObject> parent = Owner().Parent();
  const float ground = groundY.value_or(parent ? parent->GetTransform().Position().y : 0);
  // An object up to 0.1 below the ground still casts its spot.
  if (position.y < ground - 0.1f)
    return;
  if (!*spot)
    *spot = std::make_shared<Geometry>(Bake(std::array{MeshPart{.shadow = Vec2(1)}}));
  // With a reach of 8 and a height of 2 this is 0.75, so the diameter is scaled by 0.875 and the
  // opacity by 0.75.
  const float nearness = 1 - InverseLerp(0, reach, position.y - ground);
  const float diameter = size * std::abs(GetTransform().WorldScale().x) * Lerp(0.5f, 1.f, nearness);
  // The object's rotation is left out, which keeps the spot level.
  const Mat4 toWorld = glm::scale(glm::translate(Mat4(1), {position.x, ground, position.z}), Vec3(diameter));
  view.Add({*spot, toWorld, color.WithAlpha(color.a * nearness)}, sortingOrder);
}

} // namespace Engine
