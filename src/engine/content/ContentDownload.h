#pragma once

#include "engine/tasks/Task.h"

namespace Engine {

/// One file on its way into the cache, shared by every download that needs it.
struct FileTransfer {
  std::int64_t size = 0;
  std::int64_t received = 0;
  Task<> completion;
};

/// A handle on a running download. Copies share it.
class ContentDownload {
public:
  ContentDownload() = default;
  explicit ContentDownload(std::vector<std::shared_ptr<const FileTransfer>> transfers);
  static ContentDownload Failed(Error error);

  /// Ends on a later frame than the download began in.
  const Task<>& Completion() const { return completion; }
  bool IsDone() const { return completion.IsDone(); }
  /// Asking counts as handling a failure.
  bool Succeeded() const { return IsDone() && !completion.GetError(); }

  std::int64_t TotalBytes() const;
  std::int64_t DownloadedBytes() const;
  /// From 0 to 1.
  float Percent() const;

  /// Gives up on it: it counts as cancelled unless it is done. Files on their way still reach the cache.
  void Release() const;

private:
  std::vector<std::shared_ptr<const FileTransfer>> transfers;
  CancellationSource released;
  Task<> completion;
};

} // namespace Engine
