#pragma once

#include "minigames/components/TouchComponent.h"

namespace Kivo4 {

ENGINE_DEFINE_ENUM(EInteractionType, Drag, Tap, Hover);
ENGINE_DEFINE_ENUM(EDragBoundsType, AreaClamp, ScreenPadding);

/// Lets its object, which needs a collider, be dragged, tapped or brushed over.
class Interactable : public TouchComponent {
public:
  void Interact();
  void EndInteraction();

  EInteractionType InteractionType() const { return interactionType; }
  /// Where the finger's ray met the object.
  const Engine::Vec3& LastInteractionPoint() const { return lastInteractionPoint; }

private:
  void OnStart() override;
  void OnUpdate() override;

  void Drag(const Engine::Touch& touch);
  void Tap(const Engine::Touch& touch);
  void Hover(const Engine::Touch& touch);
  /// A finger that has just landed, or has rested only briefly.
  bool StartsGesture(const Engine::Touch& touch) const;
  Engine::Vec3 DragPoint(const Engine::Touch& touch) const;
  void Confine();
  std::pair<Engine::Vec3, Engine::Vec3> DragBounds() const;

  Engine::WiredEvent<Engine::Ref<Interactable>> onInteraction, onInteractionEnd;
  EInteractionType interactionType = EInteractionType::Drag;
  bool lockPosX = false, lockPosY = false, lockPosZ = false;
  bool continuousInteraction = false;
  float sensitivity = 1;
  float interactableStationaryTimer = 0;
  bool clampDragBounds = false;
  EDragBoundsType dragBoundsType = EDragBoundsType::AreaClamp;
  float minXDragBound = 0, maxXDragBound = 0, minYDragBound = 0, maxYDragBound = 0, minZDragBound = 0,
        maxZDragBound = 0;
  /// Fractions of the view.
  float leftPadding = 0, rightPadding = 0, topPadding = 0, bottomPadding = 0;
  /// Drags the body by its velocity, so that it bumps into things.
  bool checkCollisions = false;
  float dragSpeed = 50;

  Engine::Vec3 initialPosition{0};
  Engine::Vec3 lastInteractionPoint{0};
  Engine::Vec3 offset{0};
  /// How far in front of the camera it is dragged.
  float dist = 0;
  bool interacting = false;

  ENGINE_TYPE(Interactable);
};

} // namespace Kivo4
