#pragma once

#include "framework/fsm/StateMachine.h"

namespace Nimbrel::GameFramework {

/// Declares a static `void(StateMachineConstructor&)` that adds states and transitions to the root machine:
/// `type.Function("ConstructShopFsm", &Shop::ConstructShopFsm, FSMContructorAttribute{0})`.
struct FSMContructorAttribute {
  /// Lower runs first; equal ones run by the name of their class.
  int CallOrder = 0;
};

/// The root state machine, "GameFrameworkRoot".
class GameFSM {
public:
  /// Throws until the bootstrapper has built it.
  static StateMachine& FSM();
  static bool FSMReady();
  static void SetGameFSM(std::shared_ptr<StateMachine> fsm);
};

} // namespace Nimbrel::GameFramework
