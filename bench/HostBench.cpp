#include "backend/models/ServerFunctions.h"
#include "host/rules/Accounts.h"
#include "host/server/HttpServer.h"
#include "host/store/Passes.h"
#include "host/store/Statistic.h"
#include "support/HostClient.h"
#include "support/TestHost.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Kivo4;
using namespace Kivo4::Host;
using Testing::HostClient;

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

} // namespace
