#pragma once

#include "engine/scene/System.h"

#include <chrono>
#include <string>
#include <vector>

namespace Bench {

/// Times each frame of the application while it is switched on: the CPU time of the game's own work before the
/// rasteriser's (its update, and when it draws, the gathering of its draw lists), and the whole frame on the clock.
/// When it draws, each frame is drawn whole as the window would show it.
class FrameMeter : public Engine::System {
public:
  /// In milliseconds.
  struct Sample {
    double cpu = 0;
    double whole = 0;
    /// Meshes baked, blocks of pixels and meshes copied to the device, and allocations on the game's thread.
    std::int64_t bakes = 0, uploads = 0, allocations = 0;
  };

  static FrameMeter& Get();
  void Start(bool draw);
  std::vector<Sample> Stop();

  void BeginFrame() override;
  void Draw() override;

private:
  bool on = false;
  bool drawing = false;
  std::chrono::steady_clock::time_point wallStart;
  double cpuStart = 0;
  std::int64_t bakesStart = 0, allocationsStart = 0;
  std::vector<Sample> samples;

  ENGINE_TYPE(FrameMeter);
};

/// Milliseconds.
struct FrameFigures {
  double cpuMedian = 0;
  double cpuP99 = 0;
  double wholeMedian = 0;
  double longest = 0;
  /// Means.
  double bakes = 0, uploads = 0, allocations = 0;
};
FrameFigures Summarise(std::vector<FrameMeter::Sample> samples);

/// The CPU time of the calling thread, in milliseconds.
double ThreadCpuMs();
/// How many allocations the calling thread has made.
std::int64_t ThreadAllocations();

} // namespace Bench
