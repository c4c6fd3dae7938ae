/*
 * Plays a timed display of objects, then steps through the expected answers. StartSequenceEvent
 * selects the first answer and reveals the selectable objects; each later SetNextDesiredObject
 * call moves on by one until the answers run out.
 */
#include "minigames/components/logic/Sequencer.h"

#include "engine/reflect/Register.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(Sequencer, type) {
  type.Base<MinigameComponent>()
      .Field("onCorrectSequence", &Sequencer::onCorrectSequence)
      .Field("onWrongSequence", &Sequencer::onWrongSequence)
      .Field("setDesiredObject", &Sequencer::setDesiredObject)
      .Field("objectDisplaySequence", &Sequencer::objectDisplaySequence)
      .Field("objectSelectionSequence", &Sequencer::objectSelectionSequence)
      .Field("selectableObjectsParent", &Sequencer::selectableObjectsParent)
      .Field("sequenceDelay", &Sequencer::sequenceDelay)
      .Method("StartSequenceEvent", &Sequencer::StartSequenceEvent)
      .Method("SetNextDesiredObject", &Sequencer::SetNextDesiredObject)
      .Method("WrongSequenceInput", &Sequencer::WrongSequenceInput);
}

void Sequencer::OnStart() {
  for (const auto& shown : objectDisplaySequence)
    shown->SetActive(false);
  selectableObjectsParent->SetActive(false);
}

Task<> Sequencer::StartSequenceEvent() {
  if (objectDisplaySequence.empty())
    ThrowBadIndex(-1, 0);
  // Loops over a copy, which stays valid across the waits even if the member changes or the
  // component goes away.
  for (const auto& shown : std::vector(objectDisplaySequence)) {
    shown->SetActive(true);
    co_await Delay(sequenceDelay);
    // The component may have been destroyed during the wait, so its members must not be used
    // before this check.
    if (!IsAlive())
      co_return;
    shown->SetActive(false);
  }
  // Passes false because no earlier answer exists to hide.
  SetNextDesiredObject(false);
  selectableObjectsParent->SetActive(true);
}

void Sequencer::SetNextDesiredObject(bool shouldKillObject) {
  // The position starts at -1, so with three answers the calls select 0, 1 and 2, and the fourth
  // raises `onCorrectSequence`.
  if (positionInSequence + 1 >= std::ssize(objectSelectionSequence))
    return onCorrectSequence();
  if (shouldKillObject)
    desiredObject->SetActive(false);
  desiredObject = objectSelectionSequence[++positionInSequence];
  // Raised after the assignment, so that listeners calling GetDesiredObject get the new answer.
  setDesiredObject();
}

} // namespace Kivo4
