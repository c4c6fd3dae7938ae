#include "core/scene/PlatformSpecificControls.h"

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Application.h"

using namespace Engine;

namespace Kivo4::PlatformSpecificControls {

bool AndroidBackButtonPressed() {
  return Platform::Current() == RuntimePlatform::Android && App().Get<Input>().BackPressed();
}

} // namespace Kivo4::PlatformSpecificControls
