#pragma once

#include "ui/panels/UIPanel.h"

namespace Engine {
class Button;
class RectTransform;
class Text;
} // namespace Engine

namespace Nimbrel::Localisation {
class UILocLabelBase;
}

namespace Kivo4 {

struct AreaSettings;
struct EnvironmentSettings;

/// The world as a strip of pages, one for each environment and a last one for what is to come. From an area's
/// description the player travels to any area that has been reached.
class PNL_Map : public Nimbrel::UIPanels::UIPanel {
public:
  static constexpr int NUM_AREA_IN_ENVIRONMENTS = 3;
  static constexpr int NUM_TOTAL_ENVIRONMENT_OBJECTS = 4;

  void UI_MapArrowPressed(bool isRight);
  /// The first digit is the environment, the last the area.
  void UI_EnvironmentButtonPressed(std::string environmentAndArea);
  void UI_EnvironmentDescriptionCloseButtonPressed();
  void UI_TravelToEnvironmentButtonPressed();

  void DetectSwipe();
  float HorizontalMoveValue() const { return fingerAnchor ? std::abs(fingerPosition.x - fingerAnchor->x) : 0; }
  Engine::Task<> TravelToEnvironmentLoading(std::shared_ptr<EnvironmentSettings> environment,
                                            std::shared_ptr<AreaSettings> area);
  Engine::Task<> SetupPreviousEnvironment(std::shared_ptr<EnvironmentSettings> environment,
                                          std::shared_ptr<AreaSettings> area, bool backToCurrent);

private:
  using Object = Engine::Ref<Engine::GameObject>;
  using Label = Engine::Ref<Nimbrel::Localisation::UILocLabelBase>;

  void OnTurnOn() override;
  void OnUpdate() override;
  void OnHidden() override;

  Engine::Routine ScrollMap();
  Engine::Vec2 PagePosition() const;
  void ShowView(const Object& view);
  void ShowArrows();
  void ShowProgress();
  void ShowEnvironmentDescription();

  int horizontalSpacing = 3000;
  float mapScrollTime = 0.5f;
  float swipeThreshold = 50;
  /// Its children are the pages, and each holds its areas' markers in order.
  Engine::Ref<Engine::RectTransform> environmentsContrainer;
  /// For the pages from the second on.
  std::vector<Object> environmentLockedOverlays;
  Object mapButtonLeft, mapButtonRight, mapContainer, areaDescriptionContainer, travelingLoadingContainer,
      travelToAreaButtonOverlay;
  Label environmentDescriptionText, descriptionAreaNameLabel, minigamesIncludedLabel;
  Engine::Ref<Engine::Text> descriptionMinigamesLabel;
  Engine::Ref<Engine::Button> travelToAreaButton;

  int viewingEnvironmentNum = 0;
  bool inputDisabled = false;
  std::size_t describedEnvironment = 0, describedArea = 0;
  /// None for the touch that opened the map.
  std::optional<Engine::Vec2> fingerAnchor;
  Engine::Vec2 fingerPosition{0};

  ENGINE_TYPE(PNL_Map);
};

} // namespace Kivo4
