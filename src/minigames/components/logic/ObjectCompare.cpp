/*
 * Checks what a new touch lands on against one desired object and raises the correct or the wrong
 * event. The object is set as a field or fetched from a Sequencer by ChangeDesiredTarget.
 */
#include "minigames/components/logic/ObjectCompare.h"

#include "engine/reflect/Register.h"
#include "minigames/components/logic/Sequencer.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(ObjectCompare, type) {
  type.Base<TouchComponent>()
      .Field("onCorrectObjectSelected", &ObjectCompare::onCorrectObjectSelected)
      .Field("onWrongObjectSelected", &ObjectCompare::onWrongObjectSelected)
      .Field("desiredObject", &ObjectCompare::desiredObject)
      .Field("connectedSequencer", &ObjectCompare::connectedSequencer)
      .Method("ChangeDesiredTarget", &ObjectCompare::ChangeDesiredTarget);
}

void ObjectCompare::OnStart() {
  Require(static_cast<bool>(desiredObject), "desiredObject", "desiredObject");
}

void ObjectCompare::OnUpdate() {
  const Touch* touch = componentRunning ? CurrentTouch() : nullptr;
  if (!touch || touch->phase != TouchPhase::Began)
    return;
  // Compares identity, so the collider must sit on the desired object itself; one on a child
  // counts as wrong. Touches that hit nothing are ignored.
  if (const auto hit = Cast(*touch); hit && !IsOwn(hit))
    (desiredObject == &hit->collider->Owner() ? onCorrectObjectSelected : onWrongObjectSelected)();
}

void ObjectCompare::ChangeDesiredTarget() {
  // Has to run again after each step of the sequencer, and needs `connectedSequencer` to be set.
  desiredObject = connectedSequencer->GetDesiredObject();
}

} // namespace Kivo4
