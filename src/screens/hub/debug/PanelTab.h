#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Image;
}

namespace Kivo4 {

class LTEService;
class MinigameService;
class ProgressionService;

/// One page of a screen, with the button that leads to it.
class PanelTab : public Engine::Component {
public:
  virtual void Open();
  virtual void Close();
  virtual void RefreshUI() {}

protected:
  static Engine::Ref<Kivo4::MinigameService> MinigameService();
  static Engine::Ref<Kivo4::ProgressionService> ProgressionService();
  static Engine::Ref<Kivo4::LTEService> LTEService();

private:
  void SetOpen(bool open);

  Engine::Ref<Engine::Image> tabBtnImage;
  Engine::Color tabBtnColorWhenOn;
  Engine::Color tabBtnColorWhenOff;

  ENGINE_TYPE(PanelTab);
};

} // namespace Kivo4
