#pragma once

namespace Kivo4::Core {

/// What the panel "Popup/ErrorRetry" must implement.
class IErrorRetryPopup {
public:
  virtual ~IErrorRetryPopup() = default;

  /// Shows or hides its cancel controls.
  virtual void ToggleCancelAvailable(bool cancelAvailable) = 0;
};

} // namespace Kivo4::Core
