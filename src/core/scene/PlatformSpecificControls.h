#pragma once

namespace Kivo4::PlatformSpecificControls {

/// In the frame in which the back key went down, and only on Android, which the desktop reports by default.
bool AndroidBackButtonPressed();

} // namespace Kivo4::PlatformSpecificControls
