/*
 * Starts the host program as a child, learns its address from the first line it prints, and ends
 * it with a signal. The constructor blocks until that line or the end of the output. `id` is
 * nonzero only while there is a child to wait for.
 */
#include "support/HostProcess.h"

#include "engine/base/Errors.h"
#include "engine/scene/Application.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Testing {

HostProcess::HostProcess(const std::filesystem::path& dataFolder, const std::vector<std::string>& options) {
  const std::filesystem::path program = Engine::ProgramFolder() / "kivo4-host";
  std::vector<std::string> words{program, "--port", "0", "--data-dir", dataFolder};
  words.insert(words.end(), options.begin(), options.end());
  std::vector<char*> arguments;
  // These pointers lead into `words`, which must not change until the spawn.
  for (std::string& word : words)
    arguments.push_back(word.data());
  arguments.push_back(nullptr);

  std::array<int, 2> output{};
  if (pipe(output.data()) != 0)
    throw Engine::IOException("No pipe for " + program.string());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  const int failure = posix_spawn(&id, program.c_str(), &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With this end still open here, the read below would never end if the child died silently.
  close(output[1]);

  std::string line;
  for (char letter = 0; read(output[0], &letter, 1) == 1 && letter != '\n';)
    line += letter;
  close(output[0]);
  if (failure != 0)
    throw Engine::IOException("Cannot start " + program.string());
  url = line.substr(line.rfind(' ') + 1);
}

HostProcess::~HostProcess() {
  // Signalling id 0 would reach this process's own group.
  if (id != 0)
    Stop(SIGKILL);
}

int HostProcess::Stop(int signal) {
  int status = 0;
  kill(id, signal);
  waitpid(std::exchange(id, 0), &status, 0);
  return status;
}

} // namespace Testing
