#pragma once

#include "tutorial/FTUEStep.h"

namespace Kivo4 {

/// Waits for a press anywhere. Without a target it covers the screen, and the hand points at the dialogue.
class WaitTap_FTUEStep : public FTUEStep {
public:
  virtual bool ShowDarkenatorOnDialogueIfNoTarget() const { return showDarkenatorIfNoTarget; }
  /// Ends a running wait as a press would.
  void Continue() { continueStep = true; }

private:
  Engine::Task<> Run(Engine::CancellationToken cancellationToken) override;
  Engine::Task<Target> GetDarkenatorTarget(std::string darkenatorId) override;

  bool showDarkenatorIfNoTarget = true;
  bool continueStep = false;

  ENGINE_TYPE(WaitTap_FTUEStep);
};

} // namespace Kivo4
