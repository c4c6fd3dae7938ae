#include "engine/render/Graphics.h"
#include "support/Game.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace Engine;
using Testing::Game;

namespace {

void StartToTitle(benchmark::State& state) {
  Game game;
  game.host->PrepareNextAccount({});
  game.StartAtTitle();
  for (auto _ : state) {
    game.Restart();
    game.StartAtTitle();
  }
}
BENCHMARK(StartToTitle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

/// The time is a whole frame, to be held against three times FourBlendedTextures. The counters are in milliseconds:
/// the game's own work before drawing (budgets 1 and 4), and the opening of the screen (budget 50 for one frame).
void FrameOf(benchmark::State& state, const char* button) {
  using Stopwatch = std::chrono::steady_clock;
  const auto since = [](Stopwatch::time_point start) {
    return std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
  };
  Game game;
  game.host->PrepareNextAccount({.itemsPlaced = 4});
  game.StartInHub();
  game.RunFor(1);
  Graphics& graphics = App().Get<Graphics>();
  graphics.DrawNow();

  double longest = 0;
  if (button) {
    game.PressAt(game.CenterOf(button));
    for (int frame = 0; frame < 40; ++frame) {
      const auto start = Stopwatch::now();
      frame == 0 ? game.Release() : game.RunFrames();
      graphics.DrawNow();
      longest = std::max(longest, since(start));
    }
  }

  std::vector<double> updates;
  for (auto _ : state) {
    const auto start = Stopwatch::now();
    game.RunFrames();
    updates.push_back(since(start));
    graphics.DrawNow();
  }
  std::ranges::sort(updates);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters = {{"median", updates[updates.size() / 2]},
                    {"p99", updates[updates.size() * 99 / 100]},
                    {"opening", longest},
                    {"peakMiB", static_cast<double>(usage.ru_maxrss) / 1024}};
}

#define FRAME_OF(name, button)                                                                                         \
  BENCHMARK_CAPTURE(FrameOf, name, button)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200)
FRAME_OF(Hub, nullptr);
FRAME_OF(Store, "Main/Store");
FRAME_OF(Collection, "Main/Beans");
FRAME_OF(Map, "Main/SmallMap");
FRAME_OF(Session, "Main/Play");

} // namespace
