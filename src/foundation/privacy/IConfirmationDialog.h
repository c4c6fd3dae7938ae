#pragma once

#include "engine/base/Delegate.h"

namespace Nimbrel::Interfaces {

class IConfirmationDialog {
public:
  virtual ~IConfirmationDialog() = default;

  /// True when it is shown and will call exactly one of the two.
  virtual bool ShowDialog(Engine::Action onConfirm, Engine::Action onDecline) = 0;
};

} // namespace Nimbrel::Interfaces
