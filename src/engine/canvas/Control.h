#pragma once

#include "engine/canvas/Pointer.h"
#include "engine/canvas/Widget.h"

namespace Engine {

/// What the player works. Its whole rectangle takes the pointer, with or without a graphic. It dips while it is pressed
/// and dims while it is not interactable.
class Control : public Widget, public IPressHandler {
public:
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value);
  /// It is active and interactable, and so is every group that it lies in.
  bool IsUsable() const;
  /// From now on it neither dips nor dims, for something else animates it.
  void ClearTransition() {
    pressedScale = 1;
    disabledTint = Color::White();
  }

protected:
  explicit Control(float pressedScale = 1) : pressedScale(pressedScale) {}

  void OnPointerDown(const Pointer& pointer) override;
  void OnPointerUp() override { pressed = false; }
  void OnDisable() override;
  void Affect(CanvasState& state) override;
  bool CatchesPointer() const override { return true; }

  void AnnounceClick();
  /// Where the pointer is along the track that `part` lies in: 0 at its start and 1 at its end.
  static std::optional<float> AlongTrack(const RectTransform& part, const Pointer& pointer, bool vertical);
  /// Anchors `part` to a stretch of its track. Across the track it keeps its anchors.
  static void PlaceOnTrack(RectTransform& part, float from, float to, bool vertical);

private:
  Routine Dip();

  bool interactable = true;
  float pressedScale;
  Color disabledTint{0.72f, 0.72f, 0.72f, 0.85f};

  bool pressed = false;
  /// From 0 at rest to 1 fully pressed.
  float dip = 0;
  RoutineHandle dipping;

  ENGINE_TYPE(Control);
};

} // namespace Engine
