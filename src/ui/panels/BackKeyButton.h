#pragma once

#include "engine/scene/Component.h"

namespace Nimbrel::UIPanels {

/// Marks the button on its object as a close: of the panel it lies in, or of a card or sheet shown inside that panel.
/// The device's back key presses it as a tap would, while it is the innermost such close that a tap could reach in the
/// panel on top (`UIPanelService::TakeBackKey`).
class BackKeyButton : public Engine::Component {
  ENGINE_TYPE(BackKeyButton);
};

} // namespace Nimbrel::UIPanels
