#pragma once

#include "engine/reflect/Enum.h"
#include "ui/panels/UIPanel.h"

namespace Engine {
class Camera;
class CanvasScaler;
class Image;
class RectTransform;
} // namespace Engine

namespace Kivo4 {

class FTUEHand;

/// `Normal` darkens and blocks all but the target, and `Underlay` is the same. `Invisible` blocks without darkening,
/// `FullCover` darkens and blocks the target too, and `None` does neither.
ENGINE_DEFINE_ENUM(DarkenatorType, Normal, Invisible, Underlay, FullCover, None);

/// The tutorial's overlay: a dark screen with a hole that stays on one element, and the hand. It needs a canvas of its
/// own, because it changes that canvas's scaler.
class PNL_Darkenator : public Nimbrel::UIPanels::UIPanel {
public:
  using DarkenatorType = Kivo4::DarkenatorType;

  /// Follows the element until it is cleared or the panel turns off.
  void FocusRect(Engine::Ref<Engine::RectTransform> target, DarkenatorType type);
  /// The overlay keeps its look.
  void ClearFocusTarget() { focusTarget = nullptr; }
  void FocusWorldRects(const Engine::Rect& rect, const Engine::Rect& secondaryRect);
  /// Throws if it has none.
  FTUEHand& HandFTUE() const;

private:
  void OnInit() override;
  void OnTurnOff() override { ClearFocusTarget(); }
  void OnLateUpdate() override;

  void Require(bool isSet, std::string_view field) const;
  void FitToWorldRect(Engine::RectTransform& shape, const Engine::Rect& rect) const;

  Engine::Ref<Engine::RectTransform> targetingRect;
  Engine::Ref<Engine::CanvasGroup> canvasGroup;
  Engine::Ref<Engine::Image> fullCover;
  Engine::Ref<FTUEHand> handFTUE;
  Engine::Ref<Engine::RectTransform> darkenatorContainer;
  Engine::Ref<Engine::RectTransform> complexShape;
  Engine::Ref<Engine::RectTransform> complexShapeSecondary;

  Engine::Ref<Engine::RectTransform> focusTarget;
  DarkenatorType currentType = DarkenatorType::Normal;
  Engine::Ref<Engine::CanvasScaler> canvasScaler;
  Engine::Ref<Engine::Camera> mainCamera;

  ENGINE_TYPE(PNL_Darkenator);
};

} // namespace Kivo4
