#pragma once

#include "engine/tasks/Routine.h"

namespace Nimbrel::UIPanels {

/// Looks at the task once a frame until it has ended, and throws its error if it failed.
inline Engine::Routine TaskYieldInstruction(Engine::TaskBase task) {
  co_await Engine::WaitUntil([task] { return task.IsDone(); });
  if (task.IsFailed())
    task.GetError().Throw();
}

} // namespace Nimbrel::UIPanels
