// What a frame costs when nothing on screen has changed.
#include "engine/render/Graphics.h"
#include "engine/scene/Application.h"
#include "support/Game.h"

#include <gtest/gtest.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#define KIVO4_COUNTS_ALLOCATIONS 1
#endif
#endif

using Testing::Game;

namespace {

#ifdef KIVO4_COUNTS_ALLOCATIONS
thread_local bool counting = false;
thread_local long allocations = 0;

void Counted(const volatile void*, size_t) {
  if (counting)
    ++allocations;
}
void Freed(const volatile void*) {}

/// The allocations that this thread makes in `work`.
long AllocationsIn(const std::function<void()>& work) {
  [[maybe_unused]] static const bool installed = __sanitizer_install_malloc_and_free_hooks(&Counted, &Freed) != 0;
  allocations = 0;
  counting = true;
  work();
  counting = false;
  return allocations;
}
#endif

} // namespace

TEST(StillFrameJourney, AScreenAtRestIsUpdatedAndDrawnAgainWithFewAllocations) {
#ifndef KIVO4_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted only in the sanitised build";
#else
  // The screens that drew with the most allocations: the friends screen over the hub with its name card open, and
  // the beans in a list that is clipped.
  for (const auto& [button, shown] :
       {std::pair("Main/Friends", "UserProfileCard/Save"), {"Main/Beans", "PNL_Collectibles"}}) {
    Game game;
    game.host->PrepareNextAccount({});
    game.StartInHub();
    game.Tap(button);
    game.WaitFor(shown);
    game.RunFor(1);
    Engine::Graphics& graphics = Engine::App().Get<Engine::Graphics>();
    for (int warming = 0; warming < 3; ++warming) {
      game.RunFrames(1);
      (void)graphics.Screenshot();
    }
    long fewest = std::numeric_limits<long>::max();
    for (int frame = 0; frame < 3; ++frame)
      fewest = std::min(fewest, AllocationsIn([&] {
                          game.RunFrames(1);
                          (void)graphics.Screenshot();
                        }));
    // Working out what lies under opaque rectangles or outside a clip, and what the cameras see, keeps its room from
    // frame to frame: made afresh for every rectangle, it costs thousands of allocations for a picture that did not
    // change.
    EXPECT_LT(fewest, 1000) << "allocations for a frame at rest after " << button;
  }
#endif
}
