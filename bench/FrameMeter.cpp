#include "FrameMeter.h"

#include "engine/reflect/Register.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Application.h"

#include <ctime>
#include <new>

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
  bakesStart = Mesh::Bakes();
  allocationsStart = ThreadAllocations();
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
      {.cpu = cpu,
       .whole = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count(),
       .bakes = Mesh::Bakes() - bakesStart,
       .uploads = drawing ? graphics.Uploads() : 0,
       .allocations = ThreadAllocations() - allocationsStart});
}

FrameFigures Summarise(std::vector<FrameMeter::Sample> samples) {
  if (samples.empty())
    return {};
  const auto at = [&](auto member, std::size_t percent) {
    std::ranges::sort(samples, {}, member);
    return samples[std::min(samples.size() - 1, samples.size() * percent / 100)].*member;
  };
  const auto mean = [&](auto member) {
    double sum = 0;
    for (const FrameMeter::Sample& sample : samples)
      sum += static_cast<double>(sample.*member);
    return sum / static_cast<double>(samples.size());
  };
  return {.cpuMedian = at(&FrameMeter::Sample::cpu, 50),
          .cpuP99 = at(&FrameMeter::Sample::cpu, 99),
          .wholeMedian = at(&FrameMeter::Sample::whole, 50),
          .longest = at(&FrameMeter::Sample::whole, 100),
          .bakes = mean(&FrameMeter::Sample::bakes),
          .uploads = mean(&FrameMeter::Sample::uploads),
          .allocations = mean(&FrameMeter::Sample::allocations)};
}

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

} // namespace Bench

namespace {
thread_local std::int64_t allocations = 0;
} // namespace

std::int64_t Bench::ThreadAllocations() {
  return allocations;
}

// Every allocation of the process is counted, on the thread that makes it.
void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size))
    return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
