#include "engine/render/Graphics.h"
#include "engine/scene/Transform.h"
#include "support/Driver.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;

/// A hundred buttons, each with an icon and a label.
Ref<GameObject> SpawnScreen(Testing::Driver& driver) {
  const Ref<GameObject> grid = driver.SpawnOnCanvas(R"({"Grid": {"cell": [200, 86], "spacing": 8}})");
  for (int i = 0; i < 100; ++i)
    driver.Spawn(R"({"Image": {"sprite": "SampleTile", "color": "leaf"}, "Button": {}, "children": [
      {"rect": {"anchor": "left", "size": 60, "margin": 12}, "Image": {"sprite": "SampleTile", "color": "sun"}},
      {"rect": {"margin": [80, 0, 10, 0]}, "Text": {"text": "Bean", "fontSize": 36}}]})",
                 grid);
  driver.RunFrames();
  return grid;
}

/// A whole frame up to the rasteriser, which would take the draw lists from here.
void Measure(benchmark::State& state, bool moving) {
  Testing::Driver driver;
  Transform& button = SpawnScreen(driver)->Child(0)->GetTransform();
  Graphics& graphics = App().Get<Graphics>();
  graphics.DrawNow();
  state.counters["draw calls"] = graphics.DrawCalls();
  for ([[maybe_unused]] const auto iteration : state) {
    if (moving)
      button.Rotate({0, 0, 1});
    driver.RunFrames();
    graphics.Collect();
  }
}

BENCHMARK_CAPTURE(Measure, still, false)->Name("Canvas/300 still widgets")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Measure, moving, true)->Name("Canvas/300 widgets, one moving")->Unit(benchmark::kMillisecond);

} // namespace
