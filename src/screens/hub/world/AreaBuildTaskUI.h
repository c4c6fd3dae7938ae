#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

namespace Nimbrel::Localisation {
class UILocLabelBase;
}

namespace Kivo4 {

struct AreaItemSettings;

/// A row of the build screen: one item and the button that buys it.
class AreaBuildTaskUI : public Engine::Component {
public:
  void Bind(std::shared_ptr<AreaItemSettings> item);
  bool BuildTaskCompleted() const;
  Engine::Task<> UI_PurchaseButtonPressed();

private:
  Engine::Ref<Nimbrel::Localisation::UILocLabelBase> taskDescription;
  Engine::Ref<Engine::Image> taskImage;
  Engine::Ref<Engine::Text> costLabel;
  Engine::Ref<Engine::Button> buyButton;
  std::shared_ptr<AreaItemSettings> areaItem;

  ENGINE_TYPE(AreaBuildTaskUI);
};

} // namespace Kivo4
