#pragma once

#include "engine/tasks/Task.h"

namespace Kivo4 {

/// Blocks the screen with the purchase overlay until the task has ended, however it ends.
Engine::Task<> BehindPurchaseOverlay(Engine::TaskBase task);

} // namespace Kivo4
