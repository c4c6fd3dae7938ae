#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Testing {

/// The real `kivo4-host` on a free port of this machine, ready for calls once made.
///
///     HostProcess host(folder, {"--title-id", "F00D"});
///     HostClient alice(host.url, "Alice's device");
class HostProcess {
public:
  explicit HostProcess(const std::filesystem::path& dataFolder, const std::vector<std::string>& options = {});
  HostProcess(const HostProcess&) = delete;
  ~HostProcess();

  /// Gives the wait status.
  int Stop(int signal);

  pid_t Id() const { return id; }

  /// Such as "http://127.0.0.1:40123".
  std::string url;

private:
  pid_t id = 0;
};

} // namespace Testing
