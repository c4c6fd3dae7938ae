// Callbacks that wait on a component, and so are dropped when its object is deactivated or destroyed.
#pragma once

#include "engine/scene/Component.h"

namespace Nimbrel::Async {

/// With no time to wait it calls back at once and gives no handle.
Engine::RoutineHandle WaitToExecute(Engine::Component& behaviour, float duration, Engine::Action callback,
                                    bool useRealtime = false);
Engine::RoutineHandle ExecuteAtEndOfFrame(Engine::Component& behaviour, Engine::Action callback);
Engine::RoutineHandle ExecuteAfterFrames(Engine::Component& behaviour, int frames, Engine::Action callback);
Engine::RoutineHandle ExecuteOnConditionOrAfterTime(Engine::Component& behaviour, Engine::Delegate<bool()> condition,
                                                    float maxDuration, Engine::Action callback,
                                                    bool useRealtime = false);

} // namespace Nimbrel::Async
