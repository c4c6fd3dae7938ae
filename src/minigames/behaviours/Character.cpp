/*
 * Decides from the round's state machine and the showcase's cameras whether rigs are corrected in
 * this frame. The late updates of the bean components ask it before they touch a bone.
 */
#include "minigames/behaviours/Character.h"

#include "engine/reflect/Register.h"
#include "engine/render/Camera.h"
#include "framework/fsm/StateMachine.h"
#include "minigames/round/FSM_Minigame.h"
#include "screens/hub/showcases/BeanMinigameShowcase.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(Character, type) {
  type.Base<Component>();
}

bool RigCorrectionsApply() {
  // The machine is asked for its state only once it is initialised.
  const auto state = FSM_Minigame::Initialised() ? FSM_Minigame::FSM().CurrentState() : nullptr;
  if (!state || !state->StateActive())
    return true;
  const auto showcase = BeanMinigameShowcase::Instance();
  // An empty camera reference counts as not shown.
  const auto shown = [](const Ref<Camera>& camera) { return camera && camera->IsActiveAndEnabled(); };
  return FSM_Minigame::IsInState(RoundState::Outro) && showcase &&
         (shown(showcase->BeanLifeCamera) || shown(showcase->FinalScoreScreenCamera));
}

} // namespace Kivo4
