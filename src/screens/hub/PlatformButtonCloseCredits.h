#pragma once

#include "ui/panels/UIPanel.h"

namespace Kivo4 {

/// Closes the credits on the back key.
class PlatformButtonCloseCredits : public Engine::Component {
private:
  void OnCreate() override;
  void OnUpdate() override;

  Engine::Ref<Nimbrel::UIPanels::UIPanel> creditsPanel;

  ENGINE_TYPE(PlatformButtonCloseCredits);
};

} // namespace Kivo4
