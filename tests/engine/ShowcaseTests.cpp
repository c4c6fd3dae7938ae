/*
 * Plays one long session on the sample scene at three screen sizes, driving its controls by
 * simulated input and reading the outcome from the components. The scene is loaded once per size,
 * and the steps share its state, so their order matters: the popup comes last because it covers
 * the other controls.
 */
#include "engine/animation/Animator.h"
#include "engine/canvas/Dropdown.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollView.h"
#include "engine/canvas/Slider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "support/Driver.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

/// The shared widgets, a bean and a body in one scene, on a screen of the given size.
class Showcase : public testing::TestWithParam<Vec2> {
protected:
  Showcase() {
    Scenes::LoadNow("SampleShowcase");
    driver.RunFrames();
  }

  std::string BeanState() const { return driver.Get<Animator>("Bean")->CurrentState().name; }
  void SaveScreenshot(std::string_view name) const {
    driver.SaveScreenshot(fmt::format("{}-{}x{}", name, GetParam().x, GetParam().y));
  }

  // Members are built before the constructor's body runs, so the engine is up when the scene is
  // loaded.
  Testing::Driver driver{{.screen = GetParam()}};
};

TEST_P(Showcase, EveryControlWorks) {
  const Transform& ball = driver.Find("Ball")->GetTransform();
  driver.WaitUntil([&] { return ball.Position().y < 0.5f; }, "the ball to fall", 2);
  driver.WaitUntil([&] { return ball.Position().y > 1; }, "the ball to bounce", 2);

  driver.Tap("Waddle");
  driver.WaitUntil([&] { return BeanState() == "Waddle"; }, "the bean to waddle", 1);
  driver.Tap("Cheer");
  driver.WaitUntil([&] { return BeanState() == "Cheer"; }, "the bean to cheer", 1);

  // The drag ends in the last pixel column, past the slider's end, so the value must stop at its
  // maximum of 1.
  driver.Drag(driver.CenterOf("Volume/Handle"), {GetParam().x - 1, driver.CenterOf("Volume").y});
  EXPECT_EQ(driver.Get<Slider>("Volume")->Value(), 1);

  driver.Tap("Legume");
  driver.TapText("Pinto");
  EXPECT_EQ(driver.Get<Dropdown>("Legume")->Value(), 2);

  const Ref<ScrollView> list = driver.Get<ScrollView>("List/View");
  list->ScrollToTop();
  driver.Wheel(driver.CenterOf("List"), -10);
  driver.RunFor(1);
  // A vertical position of 0 is the bottom of the list.
  EXPECT_NEAR(list->NormalizedPosition().y, 0, 0.01);

  // More than fits, so the text must move along to keep the caret inside the field.
  const std::string name = "Bartholomäus von und zu Bohnenstange, der Jüngere";
  driver.Tap("Name");
  driver.Type(name);
  EXPECT_EQ(driver.Get<InputField>("Name")->GetText(), name);
  const Rect field = driver.Get<RectTransform>("Name")->ScreenRect();
  // The caret must sit in the right half but short of the edge.
  EXPECT_GT(driver.CenterOf("Name/Caret").x, field.Center().x);
  EXPECT_LT(driver.CenterOf("Name/Caret").x, field.Max().x);
  SaveScreenshot("showcase");

  driver.Tap("Open");
  driver.WaitForText("You found 250 coins under a very large leaf.");
  driver.RunFor(0.5);
  EXPECT_FALSE(driver.CanTap("Cheer"));
  SaveScreenshot("showcase-popup");
  driver.Tap("Popup/Close");
  driver.WaitUntilGone("Popup");
}

// The sizes print without a decimal point, as in "540x960", which keeps the test names valid for
// GoogleTest.
INSTANTIATE_TEST_SUITE_P(Screens, Showcase, testing::Values(Vec2(540, 960), Vec2(1080, 1920), Vec2(1280, 720)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

} // namespace
