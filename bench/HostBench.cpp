#include "Budgets.h"

#include "backend/models/ServerFunctions.h"
#include "host/rules/Accounts.h"
#include "host/server/HttpServer.h"
#include "host/store/Passes.h"
#include "host/store/Statistic.h"
#include "support/HostClient.h"
#include "support/HostProcess.h"
#include "support/RawConnection.h"
#include "support/TestHost.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <latch>
#include <sys/resource.h>
#include <thread>

namespace {

using namespace Kivo4;
using namespace Kivo4::Host;
using Testing::HostClient;
using Testing::RawConnection;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// A host on disk and on loopback, whose players all have an account, a login and a score.
class Crowd {
public:
  /// Filling one takes long, so all runs share it.
  static Crowd& Of(int64_t players) {
    static std::mutex making;
    static std::map<int64_t, Crowd> crowds;
    const std::scoped_lock lock(making);
    return crowds.try_emplace(players, players).first->second;
  }

  explicit Crowd(int64_t players) {
    host.Administer([players](const Context& context) {
      for (int number = 0; number < players; ++number) {
        const Player player = OpenAccount(context);
        context.database.Run("INSERT INTO logins VALUES ('custom', ?, ?)", HashOf(std::to_string(number)), player.id);
        IssuePass(player, PassKind::SessionTicket, context.now.AddDays(1));
        player.Rename(fmt::format("Player {}", number));
        Statistic::HighScore().Set(player, number * 7919 % 5000);
      }
    });
  }
  ~Crowd() { std::filesystem::remove_all(folder); }

  HostClient Client(int64_t number) const { return {server.Url(), std::to_string(number)}; }

private:
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kivo4-bench-" + NewId());
  /// Its logins all come from one address.
  PlayFabHost host{{.dataFolder = folder, .growth = {.loginsPerAddressPerMinute = std::numeric_limits<int>::max()}},
                   Testing::GameTitle()};
  HttpServer server{host, "127.0.0.1", 0};
};

void HostFunctionCalls(benchmark::State& state) {
  const HostClient client = Crowd::Of(100).Client(state.thread_index());
  for (auto _ : state)
    client.Run<MinigameSessionCompleted>({.MinigameSessionCompleted = {EPlaylistModes::Default, 120}});
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("budget 1,000 a second");
}
BENCHMARK(HostFunctionCalls)->Threads(8)->UseRealTime()->Unit(benchmark::kMicrosecond);

void HostLogin(benchmark::State& state) {
  HostClient client = Crowd::Of(state.range()).Client(state.range() / 2);
  for (auto _ : state)
    client.LogIn();
  state.SetLabel("budget: twice the time with 100 players");
}
BENCHMARK(HostLogin)->Arg(100)->Arg(100'000)->UseRealTime()->Unit(benchmark::kMicrosecond);

void HostLeaderboard(benchmark::State& state) {
  const HostClient client = Crowd::Of(state.range()).Client(0);
  for (auto _ : state)
    client.Call(Sdk::PlayFab::GetLeaderboardRequest{"GlobalHighScore", 0, 50});
  state.SetLabel("budget: twice the time with 100 players");
}
BENCHMARK(HostLeaderboard)->Arg(100)->Arg(100'000)->UseRealTime()->Unit(benchmark::kMicrosecond);

/// What eight players of one address see of a host in a stretch of time, and what the host costs meanwhile.
struct Service {
  double callsPerSecond = 0;
  double slowestLoginSeconds = 0;
  double mostResidentMiB = 0;
};

double ResidentMiB(pid_t process) {
  std::ifstream status(fmt::format("/proc/{}/status", process));
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmRSS:"))
      return std::stod(line.substr(6)) / 1024;
  return 0;
}

/// Each player plays its sessions, and logs in again every tenth call.
Service Measure(const Testing::HostProcess& host, std::vector<HostClient>& players, Clock::duration length) {
  std::atomic<int64_t> calls = 0;
  std::mutex turn;
  Service service;
  const auto until = Clock::now() + length;
  {
    std::vector<std::jthread> playing;
    for (HostClient& player : players)
      playing.emplace_back([&] {
        for (int call = 1; Clock::now() < until; ++call) {
          const auto began = Clock::now();
          try {
            if (call % 10 != 0)
              player.Run<MinigameSessionCompleted>({.MinigameSessionCompleted = {EPlaylistModes::Default, 120}});
            else
              player.LogIn();
            ++calls;
          } catch (const Testing::HostError&) {
            // A call that failed is not one served.
          }
          const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
          const std::scoped_lock lock(turn);
          if (call % 10 == 0)
            service.slowestLoginSeconds = std::max(service.slowestLoginSeconds, seconds);
        }
      });
    while (Clock::now() < until) {
      service.mostResidentMiB = std::max(service.mostResidentMiB, ResidentMiB(host.Id()));
      std::this_thread::sleep_for(20ms);
    }
  }
  service.callsPerSecond = static_cast<double>(calls) / std::chrono::duration<double>(length).count();
  return service;
}

/// The stranger would use a machine of its own: here its threads take the processor only when the players and the host
/// leave it, so that what is measured is what the attack costs the host.
void YieldToPlayers() {
  setpriority(PRIO_PROCESS, 0, 19);
}

/// A stranger at one address: a thousand idle connections, opened again as the host closes them; 64 that send a
/// head a line at a time; and a flood of bodies, as large as an upload may be and larger, on as many connections as
/// it may keep. Each runs until `ending` and stops by itself.
void Attack(const std::string& url, const std::atomic<bool>& ending, std::vector<std::jthread>& attackers) {
  constexpr const char* Stranger = "127.0.0.2";
  attackers.emplace_back([&, url] {
    YieldToPlayers();
    std::vector<std::unique_ptr<RawConnection>> idle(1000);
    while (!ending) {
      for (auto& connection : idle)
        if (!connection || (connection->Everything(0ms), connection->IsClosed()))
          connection = std::make_unique<RawConnection>(url, Stranger);
      std::this_thread::sleep_for(5ms);
    }
  });
  attackers.emplace_back([&, url] {
    YieldToPlayers();
    std::vector<std::unique_ptr<RawConnection>> slow(64);
    while (!ending) {
      for (auto& connection : slow)
        if (!connection || (connection->Everything(0ms), connection->IsClosed()) ||
            !connection->Send("X-Slow: 1\r\n", 0ms)) {
          connection = std::make_unique<RawConnection>(url, Stranger);
          connection->Send("PUT /files/slow HTTP/1.1\r\nHost: 127.0.0.1\r\n", 0ms);
        }
      std::this_thread::sleep_for(200ms);
    }
  });
  const std::string upload = fmt::format("PUT /files/guess HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n\r\n{}",
                                         LargestFile + 1, std::string(LargestFile + 1, 'x'));
  const std::string huge =
      "PRI /Client/LoginWithCustomID HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4000000000\r\n\r\n" +
      std::string(1024 * 1024, 'x');
  for (int flood = 0; flood < 8; ++flood)
    attackers.emplace_back([&, url, body = flood == 0 ? huge : upload] {
      YieldToPlayers();
      while (!ending) {
        RawConnection connection(url, Stranger);
        while (!ending && connection.Send(body, 100ms))
          connection.Everything(0ms);
      }
    });
}

void HostUnderAttack(benchmark::State& state) {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kivo4-bench-" + NewId());
  for (auto _ : state) {
    const Testing::HostProcess host(folder);
    std::vector<HostClient> players;
    for (int player = 0; player < 8; ++player)
      players.emplace_back(host.url, "honest " + std::to_string(player));
    Measure(host, players, 1s);
    // In turns, so that what else the machine runs meanwhile weighs on both alike. The memory without attack is that
    // before the first.
    constexpr int Turns = 4;
    Service quiet, attacked;
    for (int turn = 0; turn < Turns; ++turn) {
      const Service calm = Measure(host, players, 2s);
      std::atomic<bool> ending = false;
      std::vector<std::jthread> attackers;
      Attack(host.url, ending, attackers);
      std::this_thread::sleep_for(1s);
      const Service stormy = Measure(host, players, 2s);
      ending = true;
      attackers.clear();
      std::this_thread::sleep_for(1s);
      for (auto [sum, part] : {std::pair(&quiet, &calm), std::pair(&attacked, &stormy)}) {
        sum->callsPerSecond += part->callsPerSecond / Turns;
        sum->slowestLoginSeconds = std::max(sum->slowestLoginSeconds, part->slowestLoginSeconds);
        if (sum == &attacked || turn == 0)
          sum->mostResidentMiB = std::max(sum->mostResidentMiB, part->mostResidentMiB);
      }
    }

    Bench::Record("host calls a second", quiet.callsPerSecond);
    Bench::Record("host slowest login s", quiet.slowestLoginSeconds);
    Bench::Record("host MiB", quiet.mostResidentMiB);
    Bench::Record("host attacked calls a second", attacked.callsPerSecond);
    Bench::Record("host attacked slowest login s", attacked.slowestLoginSeconds);
    Bench::Record("host attacked MiB", attacked.mostResidentMiB);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(HostUnderAttack)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace
