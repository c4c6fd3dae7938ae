#pragma once

#include "minigames/components/TouchComponent.h"

namespace Kivo4 {

class Sequencer;

/// Judges every tap that lands on a collider other than its own.
class ObjectCompare : public TouchComponent {
public:
  /// To the one that its sequencer expects.
  void ChangeDesiredTarget();

private:
  void OnStart() override;
  void OnUpdate() override;

  Engine::WiredEvent<> onCorrectObjectSelected, onWrongObjectSelected;
  Engine::Ref<Engine::GameObject> desiredObject;
  Engine::Ref<Sequencer> connectedSequencer;

  ENGINE_TYPE(ObjectCompare);
};

} // namespace Kivo4
