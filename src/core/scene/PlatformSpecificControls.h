#pragma once

namespace Nimbrel::UIPanels {
class PanelID;
class UIPanel;
} // namespace Nimbrel::UIPanels

namespace Kivo4::PlatformSpecificControls {

/// In the frame in which the back key went down, and only on Android, which the desktop reports by default. The key is
/// for the screen or popup on top, `reader` being the panel that asks: once that one has heard it, nobody else does.
bool AndroidBackButtonPressed(const Nimbrel::UIPanels::UIPanel& reader);
/// The same for the panel of that id, which need not be loaded.
bool AndroidBackButtonPressed(const Nimbrel::UIPanels::PanelID& reader);

} // namespace Kivo4::PlatformSpecificControls
