/*
 * Checks how posted pointer and key events turn into touches, tilt and back presses from frame to
 * frame. Tests post events, let the driver run frames and read the state that Input shows in each.
 * Events wait between frames, so several posted together can spread over the following ones.
 */
#include "engine/input/Input.h"

#include "support/Driver.h"

using namespace Engine;
using enum PointerEvent::Kind;

namespace {

class InputTest : public testing::Test {
protected:
  /// The first touch's phase in each of the next frames, as initials; "-" for no touch.
  std::string Phases(int frames) {
    std::string phases;
    for (int i = 0; i < frames; ++i) {
      driver.RunFrames();
      // The letters stand in the order of the phase's enum values, which serve as the index.
      phases += input.TouchCount() ? "BMSEC"[static_cast<int>(input.GetTouch(0).phase)] : '-';
    }
    return phases;
  }

  Testing::Driver driver;
  // Declared after the driver, which has to start the application first.
  Input& input = App().Get<Input>();
};

TEST_F(InputTest, EveryPhaseOfAQuickGestureGetsAFrame) {
  for (const PointerEvent& event :
       {PointerEvent{Down, {1, 1}}, {Up, {1, 1}}, {Down, {5, 5}}, {Move, {6, 5}}, {Move, {9, 5}}, {Up, {9, 5}}})
    input.Post(event);
  // Each press and release takes its own frame, while the two moves share one and add up to 4
  // units.
  EXPECT_EQ(Phases(4), "BEBM");
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(4, 0));
  EXPECT_EQ(Phases(2), "E-");
}

TEST_F(InputTest, LosingTheFocusCancelsAHeldTouch) {
  input.Post(PointerEvent{Down, {1, 1}});
  EXPECT_EQ(Phases(2), "BS");
  input.ReleaseAll();
  EXPECT_EQ(Phases(2), "C-");
}

TEST_F(InputTest, ACaptorHidesTouchesAndBackUntilItIsGone) {
  input.Post(PointerEvent{Down, {1, 1}});
  EXPECT_EQ(Phases(1), "B");
  auto captor = std::make_shared<Object>();
  input.Capture(captor);
  input.Post(KeyEvent{Key::Escape});
  EXPECT_EQ(Phases(1), "C");
  EXPECT_FALSE(input.BackPressed());
  EXPECT_TRUE(input.RawKeyWentDown(Key::Escape));

  // Input does not own its captor; dropping the last pointer ends the capture.
  captor.reset();
  EXPECT_EQ(Phases(1), "-") << "a touch does not reappear half-way";
  input.Post(PointerEvent{Up, {1, 1}});
  input.Post(PointerEvent{Down, {1, 1}});
  // The touch was already cancelled, so its release shows no phase.
  EXPECT_EQ(Phases(2), "-B");
}

TEST_F(InputTest, KeysTiltSmoothlyUpToOneGAndSpaceShakes) {
  input.Post(KeyEvent{Key::D});
  input.Post(KeyEvent{Key::Up});
  driver.RunFrames(2);
  EXPECT_GT(input.Acceleration().x, 0);
  EXPECT_LT(input.Acceleration().x, 0.2f);
  driver.RunFor(1);
  // Two keys together still give a length of 1, so each axis settles at the root of one half.
  EXPECT_NEAR(glm::distance(Vec2(input.Acceleration()), Vec2(std::sqrt(0.5f))), 0, 1e-4);

  input.Post(KeyEvent{Key::Space});
  driver.RunFrames();
  const float first = input.Acceleration().x;
  driver.RunFrames();
  // Shaking flips the sign on each frame, as from 3 to -3.
  EXPECT_EQ(first * input.Acceleration().x, -9);

  input.SetTextEntry(true);
  driver.RunFor(1);
  // While text is being entered, held keys no longer tilt or shake.
  EXPECT_EQ(input.Acceleration(), Vec3(0, 0, -1));
}

} // namespace
