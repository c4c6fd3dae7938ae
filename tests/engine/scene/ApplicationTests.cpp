#include "engine/scene/Application.h"
#include "engine/tasks/Wait.h"
#include "support/Driver.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

Task<> Wait(double seconds) {
  co_await Delay(seconds);
}

// What a closed window leaves undone would be lost, and a quit that waits for ever is a window that never closes.
TEST(Application, AQuitWaitsForTheWorkHandedToItAndForNothingElseNorForEver) {
  Testing::Driver driver;
  int asked = 0;
  const auto work = std::make_shared<Task<>>();
  App().OnQuitRequested += {work.get(), [&] {
                              ++asked;
                              *work = Wait(1);
                              App().FinishBeforeQuit(*work);
                            }};
  App().Quit();
  App().Quit();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(App().HasQuit());
  driver.RunFor(1.1);
  EXPECT_TRUE(work->IsDone());
  EXPECT_TRUE(App().HasQuit());

  driver.Restart();
  EXPECT_FALSE(App().HasQuit());
  App().Quit();
  EXPECT_TRUE(App().HasQuit());

  driver.Restart();
  App().Quit();
  App().FinishBeforeQuit(CompletionSource<>().GetTask());
  driver.RunFor(Application::MostSecondsBeforeQuit - 0.1);
  EXPECT_FALSE(App().HasQuit());
  driver.RunFor(0.2);
  EXPECT_TRUE(App().HasQuit());
}

} // namespace
