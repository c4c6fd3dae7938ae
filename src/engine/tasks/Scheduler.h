#pragma once

#include "engine/tasks/Routine.h"

#include <cstddef>

namespace Engine {

struct RoutineState : std::enable_shared_from_this<RoutineState> {
  Routine routine;
  CompletionSource<> completion;
  bool over = false;
  /// Somebody has asked for `completion`, so a failure is theirs to handle.
  bool watched = false;
};

/// Keeps every waiting coroutine, and resumes those that wait for the frame loop. Only the engine's core calls it.
namespace Scheduler {

ListNode& FrameWaits();
ListNode& FrameEndWaits();
void AddTask(CoroutineFrame& frame);
void AddRoutine(std::shared_ptr<RoutineState> state);
/// The routine may still be on the stack, so it is freed later.
void RetireRoutine(RoutineState& state);
/// True during `FreeAll`, when nothing may resume.
bool IsFreeing();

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
