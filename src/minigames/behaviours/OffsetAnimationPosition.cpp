/*
 * Adds a set offset to the object's local position in each late update.
 */
#include "minigames/behaviours/OffsetAnimationPosition.h"

#include "engine/reflect/Register.h"
#include "engine/scene/Transform.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(OffsetAnimationPosition, type) {
  type.Base<Component>().Field("position_offset", &OffsetAnimationPosition::position_offset);
}

void OffsetAnimationPosition::OnLateUpdate() {
  // The offset goes on top of the position that the clip wrote for this frame.
  GetTransform().SetLocalPosition(GetTransform().LocalPosition() + position_offset);
}

} // namespace Kivo4
