/*
 * Registers a static function as the path variable "Version", which gives the current bundle
 * version wherever a content address asks for it.
 */
#include "foundation/remote/RuntimeAddressableVariables.h"

#include "engine/content/ContentDelivery.h"
#include "engine/reflect/Register.h"
#include "framework/CurrentBundleVersion.h"

namespace Nimbrel::RemoteAssets {

ENGINE_REGISTER(RuntimeAddressableVariables, type) {
  type.Function("Version", &Version, Engine::PathVariable{});
}

std::string RuntimeAddressableVariables::Version() {
  return CurrentBundleVersion::Version;
}

} // namespace Nimbrel::RemoteAssets
