#pragma once

#include "core/async/IErrorRetryPopup.h"
#include "ui/panels/UIPanel_Popup.h"

namespace Kivo4 {

/// Asks whether to try a failed call again. "Confirm" retries.
class PNL_ErrorRetry : public Nimbrel::UIPanels::UIPanel_Popup, public Core::IErrorRetryPopup {
public:
  void ToggleCancelAvailable(bool cancelAvailable) override;

private:
  void OnTurnOn() override;
  void OnTurnOff() override;

  std::vector<Engine::Ref<Engine::GameObject>> cancelButtons;

  ENGINE_TYPE(PNL_ErrorRetry);
};

} // namespace Kivo4
