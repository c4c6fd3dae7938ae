/*
 * Joins file transfers into one handle, whose completion waits for all of them and whose progress
 * is their sum. Releasing the handle cancels its own completion and leaves the shared transfers
 * running.
 */
#include "engine/content/ContentDownload.h"

#include "engine/tasks/Wait.h"

namespace Engine {
namespace {

Task<> EndAfter(std::vector<TaskBase> tasks) {
  // Waiting first keeps the end off the current frame even when there are no tasks or one has
  // already failed.
  co_await NextFrame();
  co_await WhenAll(std::move(tasks));
}

} // namespace

ContentDownload::ContentDownload(std::vector<std::shared_ptr<const FileTransfer>> running)
    : transfers(std::move(running)) {
  std::vector<TaskBase> tasks;
  for (const auto& transfer : transfers)
    tasks.push_back(transfer->completion);
  completion = WithCancellation(EndAfter(std::move(tasks)), released.Token());
}

ContentDownload ContentDownload::Failed(Error error) {
  ContentDownload download;
  download.completion = EndAfter({FailedTask(std::move(error))});
  return download;
}

std::int64_t ContentDownload::TotalBytes() const {
  std::int64_t total = 0;
  for (const auto& transfer : transfers)
    total += transfer->size;
  return total;
}

std::int64_t ContentDownload::DownloadedBytes() const {
  std::int64_t total = 0;
  // Capped per file, so one that delivers more than its catalogued size cannot lift the share
  // above 1.
  for (const auto& transfer : transfers)
    total += std::min(transfer->received, transfer->size);
  return total;
}

float ContentDownload::Percent() const {
  // With no bytes to divide by, the share jumps from 0 to 1 at the end.
  if (TotalBytes() == 0)
    return IsDone() ? 1 : 0;
  return static_cast<float>(DownloadedBytes()) / static_cast<float>(TotalBytes());
}

void ContentDownload::Release() const {
  if (IsDone())
    return;
  released.Cancel();
  // The caller asked for this ending, so it is not one to report.
  static_cast<void>(completion.GetError());
}

} // namespace Engine
