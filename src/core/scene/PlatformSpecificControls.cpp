/*
 * Answers whether a panel may act on the back key, by asking the panel service to hand the key
 * over.
 */
#include "core/scene/PlatformSpecificControls.h"

#include "engine/platform/Platform.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;

namespace Kivo4::PlatformSpecificControls {

bool AndroidBackButtonPressed(const Nimbrel::UIPanels::UIPanel& reader) {
  // The platform is tested first, so on other platforms the key is not taken from the service.
  return Platform::Current() == RuntimePlatform::Android &&
         Nimbrel::UIPanels::UIPanel::PanelService().TakeBackKey(reader);
}

bool AndroidBackButtonPressed(const Nimbrel::UIPanels::PanelID& reader) {
  return Platform::Current() == RuntimePlatform::Android &&
         Nimbrel::UIPanels::UIPanel::PanelService().TakeBackKey(reader);
}

} // namespace Kivo4::PlatformSpecificControls
