#pragma once

#include "engine/canvas/Control.h"
#include "engine/scene/WiredEvent.h"
#include "engine/tasks/Task.h"

namespace Engine {

class Button : public Control {
public:
  Button() : Control(0.93f) {}

  /// As if the player had clicked: nothing happens unless it is usable.
  void Click();
  /// Ends with true after the next click's listeners have run, even if they hid the button, or with false once the
  /// button is destroyed.
  Task<bool> WaitForClick(CancellationToken token = {});

  WiredEvent<> onClick;

private:
  void OnPointerClick(const Pointer&) override { Click(); }

  CompletionSource<> nextClick;

  ENGINE_TYPE(Button);
};

} // namespace Engine
