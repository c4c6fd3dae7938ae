#include "events/EventManager.h"
#include "events/GameEvents.h"

#include <benchmark/benchmark.h>

namespace {

using Kivo4::Events::CurrencyReceivedEvent;
using Nimbrel::Events::EventManager;

struct Purse : Engine::Object {
  void OnReceived(const CurrencyReceivedEvent& event) { total += event.Amount; }
  std::int64_t total = 0;
};

void PublishToTenListeners(benchmark::State& state) {
  std::array<Purse, 10> purses;
  for (Purse& purse : purses)
    EventManager::Listen<CurrencyReceivedEvent>({&purse, &Purse::OnReceived});
  const CurrencyReceivedEvent event{"CN", 1, 1};
  for (auto _ : state)
    EventManager::Fire(purses.data(), event);
  benchmark::DoNotOptimize(purses.back().total);
  state.SetLabel("budget 200 ns");
}
BENCHMARK(PublishToTenListeners);

} // namespace
