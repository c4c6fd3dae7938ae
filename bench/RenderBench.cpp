/*
 * Times frames that are drawn on demand, for a plain stack of textures and for a small 3D scene.
 * Both go through `DrawFrames`, but the first alone records a figure, which the budget of a whole
 * frame is derived from.
 */
#include "Budgets.h"

#include "engine/render/Graphics.h"
#include "support/Driver.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {

/// Gives the milliseconds of a frame.
double DrawFrames(benchmark::State& state) {
  Graphics& graphics = App().Get<Graphics>();
  // One frame ahead of the clock keeps the work of a first drawing out of the mean.
  graphics.DrawNow();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state)
    graphics.DrawNow();
  // Shown beside the time, so that a change in the scene's size is not mistaken for a change in
  // speed.
  state.counters["triangles"] = graphics.Triangles();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
         static_cast<double>(state.iterations());
}

/// The yardstick: a whole frame of the game may take three times as long.
void FourBlendedTextures(benchmark::State& state) {
  Testing::Driver driver;
  const auto texture = std::make_shared<Texture>(540, 960);
  texture->Write(0, 0, Bitmap(540, 960, {200, 100, 50, 128}));
  DrawList list;
  for (int i = 0; i < 4; ++i)
    list.AddRect({texture}, {0, 0, 540, 960}, {0, 0, 1, 1}, Color::White());
  // The list is captured by reference and submitted again at each collection, so it must outlive
  // the drawing below. Four layers of 540x960 blend 2,073,600 pixels a frame.
  App().Get<Graphics>().onCollect += [&list] { App().Get<Graphics>().Submit(list, {}); };
  Bench::Record("four textures ms", DrawFrames(state));
}
BENCHMARK(FourBlendedTextures)->Unit(benchmark::kMillisecond)->UseRealTime();

void ABeanInAWood(benchmark::State& state) {
  Testing::Driver driver;
  driver.Spawn(R"({"children": [
    {"position": [0, 6, -11], "rotation": [24, 0, 0], "Camera": {}},
    {"template": "CH_Tibbly_01"},
    {"MeshRenderer": {"parts": [
      {"cylinder": [14, 1, 14], "position": [0, -0.5, 0], "color": "leaf"},
      {"parts": [{"shadow": 1}, {"cylinder": [0.2, 1, 0.2], "position": [0, 0.5, 0]}, {"sphere": 0.8, "position": [0, 1, 0]}],
       "position": [2, 0, 0], "ring": 12, "repeat": 2, "step": [0, 0, 3]}]}}]})");
  DrawFrames(state);
}
BENCHMARK(ABeanInAWood)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
