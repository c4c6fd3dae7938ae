#include "engine/canvas/Button.h"

#include "engine/base/Log.h"
#include "engine/reflect/Register.h"

namespace Engine {

void Button::Click() {
  if (!IsUsable())
    return;
  // A wait that one of the listeners begins is for the click after this one.
  const CompletionSource<> click = std::exchange(nextClick, {});
  AnnounceClick();
  Guarded(onClick);
  click.SetResult();
}

Task<bool> Button::WaitForClick(CancellationToken token) {
  const Task<> click = nextClick.GetTask();
  // A button that was never active hears nothing of its destruction, so this looks for it.
  const Task<> ended = AsTask(WaitUntil([click, button = Ref(this)] { return click.IsDone() || !button; }, token));
  co_await WhenAny(click, ended);
  if (!click.IsDone())
    co_await ended;
  co_return click.IsDone();
}

ENGINE_REGISTER(Button, type) {
  type.Base<Control>().Field("onClick", &Button::onClick).Method("Click", &Button::Click);
}

} // namespace Engine
