/*
 * Finishes on a press or on `Continue`, and when it has no target can point the overlay at the
 * dialogue box shown last.
 */
#include "tutorial/steps/WaitTap_FTUEStep.h"

#include "engine/input/Input.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(WaitTap_FTUEStep, type) {
  type.Base<FTUEStep>().Field("showDarkenatorIfNoTarget", &WaitTap_FTUEStep::showDarkenatorIfNoTarget);
}

Task<FTUEStep::Target> WaitTap_FTUEStep::GetDarkenatorTarget(std::string darkenatorId) {
  const Target target = co_await FTUEStep::GetDarkenatorTarget(darkenatorId);
  const auto& box = PNL_FTUE_Dialogue::ActiveDialogueBox();
  if (target || !ShowDarkenatorOnDialogueIfNoTarget() || !box)
    co_return target;
  darkenatorType = DarkenatorType::FullCover;
  co_return box->Container;
}

Task<> WaitTap_FTUEStep::Run(CancellationToken cancellationToken) {
  // Discards a `Continue` from before this run, which would end it on the first frame.
  continueStep = false;
  while (!cancellationToken.IsCancelled()) {
    // Comes before the test, so a press in the frame that starts the step does not end it.
    co_await NextFrame(cancellationToken);
    if (App().Get<Input>().PointerWentDown() || continueStep)
      break;
  }
  continueStep = false;
}

} // namespace Kivo4
