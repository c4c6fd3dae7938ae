#pragma once

#include "minigames/components/MinigameComponent.h"

namespace Kivo4 {

/// Shows objects one at a time, then names the expected answers in turn for an `ObjectCompare`.
class Sequencer : public MinigameComponent {
public:
  Engine::Task<> StartSequenceEvent();
  /// After the last answer it raises `onCorrectSequence` instead, and hides nothing.
  void SetNextDesiredObject(bool shouldKillObject);
  void WrongSequenceInput() { onWrongSequence(); }
  const Engine::Ref<Engine::GameObject>& GetDesiredObject() const { return desiredObject; }

private:
  void OnStart() override;

  Engine::WiredEvent<> onCorrectSequence, onWrongSequence, setDesiredObject;
  std::vector<Engine::Ref<Engine::GameObject>> objectDisplaySequence, objectSelectionSequence;
  /// Hidden until the display is over.
  Engine::Ref<Engine::GameObject> selectableObjectsParent;
  float sequenceDelay = 0;

  int positionInSequence = -1;
  Engine::Ref<Engine::GameObject> desiredObject;

  ENGINE_TYPE(Sequencer);
};

} // namespace Kivo4
