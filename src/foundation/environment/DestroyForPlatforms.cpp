#include "foundation/environment/DestroyForPlatforms.h"

#include "engine/reflect/Register.h"

using namespace Engine;

namespace Nimbrel::Management {

ENGINE_REGISTER(DestroyForPlatforms, type) {
  type.Base<Component>()
      .Field("debugEnable", &DestroyForPlatforms::debugEnable)
      .Field("removeComponentWhenValid", &DestroyForPlatforms::removeComponentWhenValid)
      .Field("destroyOnPlatforms", &DestroyForPlatforms::destroyOnPlatforms);
}

void DestroyForPlatforms::OnEnable() {
  if (destroyOnPlatforms.HasFlag(Platform::Current()))
    Owner().SetActive(false);
}

} // namespace Nimbrel::Management
