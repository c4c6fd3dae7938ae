#include "foundation/async/ExtensionMethods.h"

#include "engine/base/Log.h"
#include "engine/tasks/Wait.h"

using namespace Engine;

namespace Nimbrel::Async {
namespace {

Task<> ReportFailure(TaskBase task) {
  if (task.IsDone())
    co_await NextFrame();
  if (const Error error = co_await task.Settled())
    Log::Exception(error);
}

} // namespace

void FireAndForget(TaskBase task) {
  if (!task.Succeeded())
    ReportFailure(std::move(task)).Detach();
}

SettledAwaiter GetAwaiter(const TaskBase& operation) {
  if (!operation.IsValid())
    throw NullReferenceException("There is no operation to wait for.");
  return operation.Settled();
}

} // namespace Nimbrel::Async
