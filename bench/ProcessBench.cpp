// The figures of whole processes: the release game and the bare program beside it, each in a window of its own when
// there is a display and offscreen otherwise, as the game itself would run; and for the peak memory, this program
// playing the game through a journey in a process of its own, since the game cannot be steered without a player.
#include "Budgets.h"
#include "Journeys.h"

#include "engine/scene/Application.h"

#include <benchmark/benchmark.h>
#include <csignal>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

namespace Bench {
namespace {

using Stopwatch = std::chrono::steady_clock;

/// The line of /proc/self/status that a program prints last to tell its peak memory.
constexpr std::string_view PeakLine = "VmHWM:";
constexpr std::string_view NoShaderCache = "MESA_SHADER_CACHE_DISABLE=true";

/// What the driver is told in the processes started: nothing more, or to keep no cache of compiled shaders, as on the
/// first start after installing and on drivers that keep none.
enum class ShaderCache { AsItIs, None };

/// A program of this folder, started with its output on a pipe that is read line by line.
class Launch {
public:
  explicit Launch(const std::vector<std::string>& arguments, ShaderCache cache = ShaderCache::AsItIs) {
    std::array<int, 2> output{};
    if (pipe(output.data()) != 0)
      throw std::runtime_error("No pipe for a program");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    const std::string program = (Engine::ProgramFolder() / arguments.at(0)).string();
    std::vector<char*> pointers{const_cast<char*>(program.c_str())};
    for (const std::string& argument : std::span(arguments).subspan(1))
      pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    std::vector<char*> environment;
    for (char** entry = environ; *entry; ++entry)
      if (!std::string_view(*entry).starts_with(NoShaderCache.substr(0, NoShaderCache.find('=') + 1)))
        environment.push_back(*entry);
    std::string noCache(NoShaderCache);
    if (cache == ShaderCache::None)
      environment.push_back(noCache.data());
    environment.push_back(nullptr);
    start = Stopwatch::now();
    const int failure = posix_spawn(&id, program.c_str(), &actions, nullptr, pointers.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    reading = output[0];
    if (failure != 0)
      throw std::runtime_error("Cannot start " + program);
  }
  Launch(const Launch&) = delete;
  ~Launch() {
    if (id != 0)
      End(SIGKILL);
    close(reading);
  }

  /// Seconds from the start until a line holds `part`; none when the program ends first or `seconds` pass.
  std::optional<double> SecondsUntil(std::string_view part, double seconds = 120) {
    const auto deadline = start + std::chrono::duration<double>(seconds);
    for (;;) {
      for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        log += line + '\n';
        if (line.find(part) != std::string::npos)
          return std::chrono::duration<double>(Stopwatch::now() - start).count();
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Stopwatch::now()).count();
      pollfd waiting{reading, POLLIN, 0};
      if (left <= 0 || poll(&waiting, 1, static_cast<int>(left)) <= 0)
        return {};
      std::array<char, 4096> bytes{};
      const ssize_t count = read(reading, bytes.data(), bytes.size());
      if (count <= 0)
        return {};
      pending.append(bytes.data(), static_cast<std::size_t>(count));
    }
  }

  struct Ending {
    double seconds = 0;
    /// As the program printed it: what the system counts for a child includes what its parent had before.
    double peakMiB = 0;
    bool clean = false;
  };
  /// Sends the signal, if any, and waits for the end, reading what it prints meanwhile.
  Ending End(int signal = 0) {
    if (signal != 0)
      kill(id, signal);
    SecondsUntil("\n", 600);
    int status = 0;
    waitpid(std::exchange(id, 0), &status, 0);
    const std::size_t peak = log.rfind(PeakLine);
    return {.seconds = std::chrono::duration<double>(Stopwatch::now() - start).count(),
            .peakMiB = peak == std::string::npos ? 0 : std::stod(log.substr(peak + PeakLine.size())) / 1024,
            .clean = WIFEXITED(status) && WEXITSTATUS(status) == 0};
  }

  /// What it printed so far.
  const std::string& Log() const { return log; }

private:
  pid_t id = 0;
  int reading = -1;
  Stopwatch::time_point start;
  std::string pending, log;
};

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values.at(values.size() / 2);
}

void Fail(benchmark::State& state, const std::string& problem, const Launch& launch) {
  fmt::print(stderr, "{}\n{}\n", problem, launch.Log());
  state.SkipWithError(problem.c_str());
}

constexpr int Runs = 5;

/// The suffix of a figure measured without the driver's cache.
std::string Suffix(ShaderCache cache) {
  return cache == ShaderCache::None ? ", no shader cache" : "";
}

void Bare(benchmark::State& state, ShaderCache cache) {
  std::vector<double> seconds, memory;
  for (auto _ : state) {
    Launch bare({"kivo4-bare"}, cache);
    const auto ending = bare.End();
    if (!ending.clean)
      return Fail(state, "The bare program failed.", bare);
    seconds.push_back(ending.seconds);
    memory.push_back(ending.peakMiB);
  }
  Record("bare s" + Suffix(cache), Median(seconds));
  if (cache == ShaderCache::AsItIs)
    Record("bare MiB", Median(memory));
  state.counters = {{"s", Median(seconds)}, {"MiB", Median(memory)}};
}
BENCHMARK_CAPTURE(Bare, ShaderCacheAsItIs, ShaderCache::AsItIs)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(Runs);
BENCHMARK_CAPTURE(Bare, NoShaderCache, ShaderCache::None)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(Runs);

/// A data folder whose player has answered the consent form, and so plays on without a tap.
class PlayerFolder {
public:
  PlayerFolder() {
    std::filesystem::create_directories(path);
    std::ofstream(path / "preferences.json") << R"({"_SimulatedConsent": 0})";
  }
  PlayerFolder(const PlayerFolder&) = delete;
  ~PlayerFolder() { std::filesystem::remove_all(path); }

  Launch StartGame(ShaderCache cache = ShaderCache::AsItIs) const {
    return Launch({"kivo4", "--data-dir", path.string(), "--verbose"}, cache);
  }

private:
  std::filesystem::path path = std::filesystem::temp_directory_path() / fmt::format("kivo4-bench-{}", getpid());
};

/// Seconds from the start of the game until it logs the line, for a player who has started once before. The engine
/// shows no splash of its own, and the game's plays while the services start, so no splash time is set aside.
void SecondsUntilLine(benchmark::State& state, std::string_view line, const std::string& figure, ShaderCache cache) {
  const PlayerFolder folder;
  {
    Launch first = folder.StartGame(cache);
    if (!first.SecondsUntil(line))
      return Fail(state, fmt::format("A new player's game never logged \"{}\".", line), first);
    first.End(SIGTERM);
  }
  std::vector<double> seconds;
  for (auto _ : state) {
    Launch game = folder.StartGame(cache);
    const auto reached = game.SecondsUntil(line);
    if (!reached)
      return Fail(state, fmt::format("The game never logged \"{}\".", line), game);
    seconds.push_back(*reached);
    game.End(SIGTERM);
  }
  Record(figure + Suffix(cache), Median(seconds));
  state.counters = {{"s", Median(seconds)}};
}
// The window's first frame shows the launch colour alone, and the game's first picture follows it: the budgets hold the
// picture, and the frame is shown beside it.
constexpr std::string_view FirstFrameLine = "The first frame is on the screen.",
                           FirstPictureLine = "The first picture is on the screen.",
                           ServicesLine = "All services are ready";
BENCHMARK_CAPTURE(SecondsUntilLine, StartToFirstFrame, FirstFrameLine, "first frame s", ShaderCache::AsItIs)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(Runs);
BENCHMARK_CAPTURE(SecondsUntilLine, StartToFirstPicture, FirstPictureLine, "first picture s", ShaderCache::AsItIs)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(Runs);
BENCHMARK_CAPTURE(SecondsUntilLine, ServicesReadyForAReturningPlayer, ServicesLine, "services ready s",
                  ShaderCache::AsItIs)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(Runs);
BENCHMARK_CAPTURE(SecondsUntilLine, StartToFirstFrameWithoutShaderCache, FirstFrameLine, "first frame s",
                  ShaderCache::None)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(Runs);
BENCHMARK_CAPTURE(SecondsUntilLine, StartToFirstPictureWithoutShaderCache, FirstPictureLine, "first picture s",
                  ShaderCache::None)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(Runs);
BENCHMARK_CAPTURE(SecondsUntilLine, ServicesReadyWithoutShaderCache, ServicesLine, "services ready s",
                  ShaderCache::None)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(Runs);

/// The first opening of every screen and minigame, each in a game of its own, as the benchmarks of their frames
/// measure it, in a process of this program that keeps no cache of compiled shaders. It prints its worst opening.
void OpeningsWithoutShaderCache(benchmark::State& state) {
  for (auto _ : state) {
    Launch openings({"kivo4-bench", std::string(OpeningsOption)}, ShaderCache::None);
    const auto ending = openings.End();
    const std::size_t line = openings.Log().rfind(WorstOpeningLine);
    if (!ending.clean || line == std::string::npos)
      return Fail(state, "The openings without a shader cache failed.", openings);
    std::istringstream figures(openings.Log().substr(line + WorstOpeningLine.size()));
    double milliseconds = 0;
    std::string where;
    figures >> milliseconds;
    std::getline(figures >> std::ws, where);
    RecordWorst("opening ms, no shader cache", milliseconds, where);
    state.counters = {{"opening", milliseconds}};
  }
}
BENCHMARK(OpeningsWithoutShaderCache)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

/// The game on its real content, each frame drawn on the software rasteriser, in a process of its own.
void PeakMemoryThroughHubStoreAndSession(benchmark::State& state) {
  std::vector<double> memory;
  for (auto _ : state) {
    Launch journey({"kivo4-bench", std::string(JourneyOption), std::string(HubStoreSession)});
    const auto ending = journey.End();
    if (!ending.clean)
      return Fail(state, "The journey through hub, store and a session failed.", journey);
    memory.push_back(ending.peakMiB);
  }
  Record("peak MiB", Median(memory));
  state.counters = {{"MiB", Median(memory)}};
}
BENCHMARK(PeakMemoryThroughHubStoreAndSession)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace
} // namespace Bench
