#include "FrameMeter.h"

#include "engine/reflect/Register.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Application.h"

#include <ctime>

namespace Bench {

using namespace Engine;

// Its frame begins before every other system's, and ends after the last one has drawn.
ENGINE_REGISTER(FrameMeter, type) {
  type.Base<System>().Declare(UpdateOrder{-100'000});
}

FrameMeter& FrameMeter::Get() {
  return App().Get<FrameMeter>();
}

void FrameMeter::Start(bool draw) {
  on = true;
  drawing = draw;
  samples.clear();
}

std::vector<FrameMeter::Sample> FrameMeter::Stop() {
  on = false;
  return std::exchange(samples, {});
}

void FrameMeter::BeginFrame() {
  wallStart = std::chrono::steady_clock::now();
  cpuStart = ThreadCpuMs();
}

void FrameMeter::Draw() {
  if (!on)
    return;
  // Drawing gathers the lists again, which costs the whole frame a little more than a window's would.
  Graphics& graphics = App().Get<Graphics>();
  if (drawing)
    graphics.Collect();
  const double cpu = ThreadCpuMs() - cpuStart;
  if (drawing)
    graphics.DrawNow();
  samples.push_back(
      {cpu, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count()});
}

FrameFigures Summarise(std::vector<FrameMeter::Sample> samples) {
  if (samples.empty())
    return {};
  const auto at = [&](auto member, std::size_t percent) {
    std::ranges::sort(samples, {}, member);
    return samples[std::min(samples.size() - 1, samples.size() * percent / 100)].*member;
  };
  return {.cpuMedian = at(&FrameMeter::Sample::cpu, 50),
          .cpuP99 = at(&FrameMeter::Sample::cpu, 99),
          .wholeMedian = at(&FrameMeter::Sample::whole, 50),
          .longest = at(&FrameMeter::Sample::whole, 100)};
}

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

} // namespace Bench
