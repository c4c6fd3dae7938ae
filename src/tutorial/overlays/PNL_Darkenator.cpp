/*
 * Covers the screen around what the tutorial points at, either a canvas element or two rectangles
 * of the world. A focused element is fitted again in each late update, so the cover follows it
 * when it moves or changes size. World rectangles are fitted once, with the canvas scaler switched
 * off. Each mode resets what the other has switched, so one can follow the other directly.
 */
#include "tutorial/overlays/PNL_Darkenator.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/reflect/Register.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "tutorial/overlays/FTUEHand.h"

using namespace Engine;

namespace Kivo4 {
namespace {

constexpr float WideAspect = 1.5f;

void MoveKeepingDepth(RectTransform& rect, Vec2 position) {
  rect.GetTransform().SetPosition(Vec3(position, rect.WorldPosition().z));
}

} // namespace

ENGINE_REGISTER(PNL_Darkenator, type) {
  type.Base<UIPanel>()
      .Field("targetingRect", &PNL_Darkenator::targetingRect)
      .Field("canvasGroup", &PNL_Darkenator::canvasGroup)
      .Field("fullCover", &PNL_Darkenator::fullCover)
      .Field("handFTUE", &PNL_Darkenator::handFTUE)
      .Field("darkenatorContainer", &PNL_Darkenator::darkenatorContainer)
      .Field("complexShape", &PNL_Darkenator::complexShape)
      .Field("complexShapeSecondary", &PNL_Darkenator::complexShapeSecondary);
}

void PNL_Darkenator::OnInit() {
  // A field left unset fails here, by name, rather than at its first use. The hand may be missing
  // until HandFTUE asks for it.
  Require(bool(targetingRect), "targetingRect");
  Require(bool(canvasGroup), "canvasGroup");
  Require(bool(fullCover), "fullCover");
  Require(bool(darkenatorContainer), "darkenatorContainer");
  Require(bool(complexShape), "complexShape");
  Require(bool(complexShapeSecondary), "complexShapeSecondary");

  canvasScaler = GetComponentInParent<CanvasScaler>(Search::All);
  mainCamera = Camera::Main();
  if (!canvasScaler)
    throw InvalidOperationException("No CanvasScaler found on " + Name() + " canvas");
  if (handFTUE)
    handFTUE->Hide();
  // An aspect of 1.33 is below WideAspect and gives 0, one of 1.78 gives 1.
  canvasScaler->SetMatchWidthOrHeight(mainCamera->Aspect() < WideAspect ? 0 : 1);
}

void PNL_Darkenator::Require(bool isSet, std::string_view field) const {
  if (!isSet)
    throw InvalidOperationException(std::string(field) + " not set on " + Name());
}

FTUEHand& PNL_Darkenator::HandFTUE() const {
  Require(bool(handFTUE), "handFTUE");
  return *handFTUE;
}

void PNL_Darkenator::FocusRect(Ref<RectTransform> target, DarkenatorType type) {
  using enum Kivo4::DarkenatorType;
  canvasScaler->SetEnabled(true);
  // Underlay is stored as Normal, so the late updates that follow pass Normal.
  currentType = type == Underlay ? Normal : type;
  focusTarget = std::move(target);

  const Rect bounds = focusTarget->LocalRect();
  // The world position is the target's pivot, which need not be its middle, so the local centre is
  // added next. Bounds from (0, 0) to (200, 100) give a shift of (100, 50).
  MoveKeepingDepth(*targetingRect, focusTarget->WorldPosition());
  targetingRect->SetAnchoredPosition(targetingRect->AnchoredPosition() + bounds.Center());
  targetingRect->SetSize(bounds.Size());

  // Types other than Normal and FullCover are invisible, yet all but None still block the pointer.
  canvasGroup->SetAlpha(currentType == Normal || currentType == FullCover ? 1 : 0);
  canvasGroup->SetBlocksPointer(currentType != None);
  fullCover->Owner().SetActive(currentType == FullCover);
  targetingRect->Owner().SetActive(currentType != FullCover);
  complexShape->Owner().SetActive(false);
}

void PNL_Darkenator::OnLateUpdate() {
  // The target is passed as a copy, so FocusRect can move its parameter into focusTarget.
  if (focusTarget)
    FocusRect(focusTarget, currentType);
}

void PNL_Darkenator::FocusWorldRects(const Rect& rect, const Rect& secondaryRect) {
  // With scaling off, FitToWorldRect can use distances in screen pixels as sizes.
  canvasScaler->SetEnabled(false);
  complexShape->Owner().SetActive(true);
  targetingRect->Owner().SetActive(false);
  currentType = DarkenatorType::Normal;
  // With a target left, the next late update would call FocusRect, which switches the scaler on
  // and the complex shape off again.
  ClearFocusTarget();

  FitToWorldRect(*complexShape, rect);
  FitToWorldRect(*complexShapeSecondary, secondaryRect);
  canvasGroup->SetAlpha(1);
  fullCover->Owner().SetActive(false);
}

void PNL_Darkenator::FitToWorldRect(RectTransform& shape, const Rect& rect) const {
  // Corners that project to (100, 200) and (400, 350) give a size of (300, 150). The position
  // below stays in world units.
  shape.SetSize(mainCamera->WorldToScreenPoint(Vec3(rect.Max(), 0)) -
                mainCamera->WorldToScreenPoint(Vec3(rect.Min(), 0)));
  MoveKeepingDepth(shape, rect.Center());
}

} // namespace Kivo4
