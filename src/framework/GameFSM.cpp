/*
 * Holds the root machine in one application-wide pointer, empty until SetGameFSM fills it; FSM
 * throws before then, so code that may run earlier asks FSMReady first.
 */
#include "framework/GameFSM.h"

#include "engine/base/AppStatic.h"

namespace Nimbrel::GameFramework {

namespace {
Engine::AppStatic<std::shared_ptr<StateMachine>> root;
}

StateMachine& GameFSM::FSM() {
  if (!FSMReady())
    throw Engine::InvalidOperationException("Game FSM has not been initialised");
  return **root;
}

bool GameFSM::FSMReady() {
  return *root != nullptr;
}

void GameFSM::SetGameFSM(std::shared_ptr<StateMachine> fsm) {
  *root = std::move(fsm);
}

} // namespace Nimbrel::GameFramework
