#pragma once

#include "engine/tasks/Routine.h"

#include <cstddef>

namespace Engine {

struct RoutineState : std::enable_shared_from_this<RoutineState> {
  Routine routine;
  CompletionSource<> completion;
  bool over = false;
};

/// Resumes what waits for the frame loop. Only the application calls it.
namespace Scheduler {

void ResumeFrameWaits();
void ResumeFrameEndWaits();
/// Frees the routines that have ended or were stopped.
void ReapRoutines();
/// Frees every coroutine that is still waiting, without resuming any.
void FreeAll();

/// Tasks and routines that have begun and not ended.
std::size_t LiveCoroutines();

} // namespace Scheduler

} // namespace Engine
