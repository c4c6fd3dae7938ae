#pragma once

#include "engine/base/Object.h"

namespace Nimbrel::GameFramework {
class StateMachineConstructor;
}

namespace Kivo4::Framework {

/// Gives the root machine the game's top-level modes: "Loading" until the services are up, then "MainMenu", then
/// "HubWorld". Nothing leads back to the first two.
class FsmFramework {
public:
  static void ConstructFrameworkFsm(Nimbrel::GameFramework::StateMachineConstructor& fsm);

private:
  ENGINE_TYPE(FsmFramework);
};

} // namespace Kivo4::Framework
