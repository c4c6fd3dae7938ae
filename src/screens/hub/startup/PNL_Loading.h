#pragma once

#include "ui/panels/UIPanel.h"

namespace Engine {
class Slider;
class Text;
} // namespace Engine

namespace Kivo4 {

/// Shows how far the services have started. Each of its parts is optional.
class PNL_Loading : public Nimbrel::UIPanels::UIPanel {
private:
  void OnTurnOn() override { TurnOn().Detach(); }
  void OnUpdate() override;
  Engine::Task<> TurnOn();

  Engine::Ref<Engine::Text> loadingMessage;
  Engine::Ref<Engine::Text> versionLabel;
  Engine::Ref<Engine::Slider> loadingBar;
  float loadingProgressVelocity = 0;

  ENGINE_TYPE(PNL_Loading);
};

} // namespace Kivo4
