/*
 * Measures the rectangle against the nearest one from its parent upwards on each late update, and
 * also when enabled, so the first scale need not wait.
 */
#include "engine/canvas/layout/ScaleToFit.h"

#include "engine/reflect/Register.h"
#include "engine/scene/Transform.h"

namespace Engine {

void ScaleToFit::OnEnable() {
  Widget::OnEnable();
  OnLateUpdate();
}

void ScaleToFit::OnLateUpdate() {
  const Ref<GameObject> parent = Owner().Parent();
  const Ref<RectTransform> outer = parent ? parent->GetComponentInParent<RectTransform>() : nullptr;
  if (!outer)
    return;
  // The lower bound of 1 avoids a division by zero. An outer 400 by 300 around 200 by 100 gives 2
  // and 3: 2 fits inside, 3 covers.
  const Vec2 scales = outer->Size() / glm::max(GetRect().Size(), Vec2(1));
  const Vec3 scale(std::min(maxScale, cover ? std::max(scales.x, scales.y) : std::min(scales.x, scales.y)));
  if (GetTransform().LocalScale() != scale)
    GetTransform().SetLocalScale(scale);
}

ENGINE_REGISTER(ScaleToFit, type) {
  type.Base<Widget>().Field("cover", &ScaleToFit::cover).Field("maxScale", &ScaleToFit::maxScale);
}

} // namespace Engine
