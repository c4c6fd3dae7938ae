#include "foundation/environment/DestroyForEnvironment.h"

#include "engine/base/Log.h"
#include "engine/reflect/Register.h"
#include "foundation/environment/EnvironmentSettings.h"

using namespace Engine;

namespace Nimbrel::Environment {

ENGINE_REGISTER(DestroyForEnvironment, type) {
  type.Base<Component>().Field("destroyForEnvironments", &DestroyForEnvironment::destroyForEnvironments);
}

void DestroyForEnvironment::OnEnable() {
  if (!EnvironmentSettings::EnsureInstance())
    Log::Error("Unable to load environment settings to test for object removal");
  else if (std::ranges::count(destroyForEnvironments, *EnvironmentSettings::Name()) > 0)
    Owner().Destroy();
}

} // namespace Nimbrel::Environment
