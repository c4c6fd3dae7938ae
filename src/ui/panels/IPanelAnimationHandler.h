#pragma once

#include "engine/tasks/Task.h"

namespace Nimbrel::UIPanels {

/// Animates a panel's opening and closing. A new request replaces the one before, whose task then never ends.
class IPanelAnimationHandler {
public:
  virtual ~IPanelAnimationHandler() = default;

  virtual Engine::Task<> TurnOn() = 0;
  virtual Engine::Task<> TurnOff() = 0;
};

} // namespace Nimbrel::UIPanels
