#include "engine/scene/Application.h"
#include "engine/storage/Files.h"
#include "host/PlayFabHost.h"
#include "host/server/HttpServer.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <malloc.h>
#include <sys/resource.h>

using namespace Kivo4::Host;

namespace {

struct Options {
  HostSettings host{.dataFolder = Engine::Files::DefaultDataFolder("kivo4-host")};
  std::filesystem::path titleFolder = Engine::ProgramFolder() / "content" / "title";
  std::string bindAddress = "127.0.0.1";
  int port = 8470;
};

void Declare(CLI::App& program, Options& options) {
  program.option_defaults()->always_capture_default();
  program.add_option("--data-dir", options.host.dataFolder, "Folder of the database");
  program.add_option("--port", options.port, "Port to listen on; 0 takes a free one")->check(CLI::Range(0, 65535));
  program.add_option("--bind", options.bindAddress, "Address to listen on");
  program.add_option("--title-id", options.host.titleId, "Title id that clients log in with");
  program.add_option("--title-dir", options.titleFolder, "Folder of the title data and the catalogue");
  program.add_option("--developer", options.host.developers, "PlayFab id of an account that may become a developer");
  program.add_flag("--allow-developers", options.host.allowDevelopers, "Let every account become a developer");
}

/// Each connection costs a descriptor, and the usual soft limit of 1,024 is far below what the server is bounded by.
void OpenAsManyFilesAsAllowed() {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
}

/// A body of a megabyte or more gets pages of its own, which go back to the system once it is answered. The allocator
/// would otherwise learn from the first such body to keep the next ones in its heap, where a flood of them would stay.
void ReturnLargeBuffers() {
  mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
}

void ServeUntilStopped(Options options) {
  OpenAsManyFilesAsAllowed();
  ReturnLargeBuffers();
  // Blocked before any thread starts, so that only the wait below receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  options.host.acceptUnverifiedSignIn = HttpServer::IsLoopback(options.bindAddress);
  PlayFabHost host(options.host, Title::Load(options.titleFolder));
  const HttpServer server(host, options.bindAddress, options.port);
  fmt::print("Serving title {} at {}\n", options.host.titleId, server.Url());
  std::fflush(stdout);

  int received = 0;
  sigwait(&stopSignals, &received);
}

} // namespace

int main(int argc, char** argv) try {
  CLI::App program("A stand-in for PlayFab, for play among friends and for development.", "kivo4-host");
  Options options;
  Declare(program, options);
  CLI11_PARSE(program, argc, argv);
  ServeUntilStopped(std::move(options));
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  fmt::print(stderr, "kivo4-host: {}\n", error.what());
  return EXIT_FAILURE;
}
