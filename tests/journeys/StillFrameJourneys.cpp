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

TEST(StillFrameJourney, DrawingAScreenAtRestAgainAllocatesLittle) {
#ifndef KIVO4_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted only in the sanitised build";
#else
  Game game;
  game.host->PrepareNextAccount({});
  game.StartInHub();
  // The friends screen over the hub, its name card open: the screen that drew with the most allocations.
  game.Tap("Main/Friends");
  game.WaitFor("UserProfileCard/Save");
  game.RunFor(1);
  Engine::Graphics& graphics = Engine::App().Get<Engine::Graphics>();
  for (int warming = 0; warming < 3; ++warming)
    (void)graphics.Screenshot();
  long fewest = std::numeric_limits<long>::max();
  for (int frame = 0; frame < 3; ++frame)
    fewest = std::min(fewest, AllocationsIn([&] { (void)graphics.Screenshot(); }));
  // What is cut away under opaque rectangles, and the list of what the cameras see, were worked out in containers
  // made afresh for every rectangle and every frame: thousands of allocations for a picture that did not change.
  EXPECT_LT(fewest, 600) << "allocations to draw a still frame of the friends screen";
#endif
}
