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

protected:
  explicit Control(float pressedScale = 1) : pressedScale(pressedScale) {}

  void OnPointerDown(const Pointer& pointer) override;
  void OnPointerUp() override { pressed = false; }
  void OnDisable() override;
  void Affect(CanvasState& state) override;
  bool CatchesPointer() const override { return true; }

  void AnnounceClick();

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
