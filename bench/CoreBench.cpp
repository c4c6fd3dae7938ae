#include "engine/content/Assets.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "support/Driver.h"

#include "engine/reflect/Register.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;

class BenchPart : public Component {
  float weight = 1;
  std::string note = "a part";
  Ref<GameObject> anchor;

  ENGINE_TYPE(BenchPart);
};

ENGINE_REGISTER(BenchPart, type) {
  type.Base<Component>()
      .Field("weight", &BenchPart::weight)
      .Field("note", &BenchPart::note)
      .Field("anchor", &BenchPart::anchor);
}

void FrameWithIdleObjects(benchmark::State& state) {
  Testing::Driver driver;
  for (int i = 0; i < 10'000; ++i)
    GameObject::Create("Idle")->AddComponent<BenchPart>();
  driver.RunFrames(3);
  for (auto _ : state)
    driver.RunFrames();
  state.SetLabel("10,000 objects; budget 200 us");
}
BENCHMARK(FrameWithIdleObjects)->Unit(benchmark::kMicrosecond);

void FrameWithWaitingTasks(benchmark::State& state) {
  Testing::Driver driver;
  for (int i = 0; i < 10'000; ++i)
    AsTask(Delay(1e9)).Detach();
  for (auto _ : state)
    driver.RunFrames();
  state.SetLabel("10,000 tasks");
}
BENCHMARK(FrameWithWaitingTasks)->Unit(benchmark::kMicrosecond);

void CloneATemplate(benchmark::State& state) {
  Testing::Driver driver;
  const std::vector<std::string> parts(199, R"({"BenchPart": {"anchor": ".."}})");
  Assets::Supply("BenchMachine.json", fmt::format(R"({{"children": [{}]}})", fmt::join(parts, ",")));
  const Ref<GameObject> original = Assets::Load<Template>("BenchMachine")->Root();
  for (auto _ : state) {
    const Ref<GameObject> copy = Instantiate(original);
    state.PauseTiming();
    copy->Destroy();
    driver.RunFrames();
    state.ResumeTiming();
  }
  state.SetLabel("200 objects; budget 1000 us");
}
BENCHMARK(CloneATemplate)->Unit(benchmark::kMicrosecond);

} // namespace
