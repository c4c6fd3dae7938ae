/*
 * Drives canvas controls by pointer, wheel and keyboard on a screen of 1080 by 1920, with y
 * growing upwards, and checks clicks, values and visible texts. The fixture gathers the names of
 * clicked controls, which the tests compare in order. Time is stopped throughout, so controls must
 * work while the game is paused. Layout sizes equal pixels here, which lets the tests give
 * positions as plain numbers.
 */
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Dropdown.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Overlay.h"
#include "engine/canvas/ScrollView.h"
#include "engine/canvas/Scrollbar.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/Toggle.h"
#include "engine/platform/Platform.h"
#include "support/Driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class Controls : public testing::Test {
protected:
  Controls() {
    // The driver is declared after the list and so destroyed before it, which keeps the list alive
    // for as long as this handler can be called.
    App().Get<CanvasSystem>().OnControlClicked += [this](Control& control) { clicked.push_back(control.Name()); };
    Time::SetScale(0);
  }

  std::vector<std::string> clicked;
  Testing::Driver driver{{.screen = {1080, 1920}}};
};

TEST_F(Controls, AClickNeedsAPressAndAReleaseOnOneUsableButton) {
  driver.SpawnOnCanvas(R"({"name": "Panel", "CanvasGroup": {}, "Row": {}, "children": [
    {"name": "A", "rect": {"size": 200}, "Button": {}, "children": [{"Image": {}}, {"Text": {"text": "Go"}}]},
    {"name": "B", "rect": {"size": 200}, "Button": {}}]})");
  const Vec2 a = driver.CenterOf("A");
  // None of these counts as a click: a release on another button, a tap in a disabled group, a tap
  // on a disabled button, and a press that the input system drops.
  driver.Drag(a, driver.CenterOf("B"));
  driver.Get<CanvasGroup>("Panel")->SetInteractable(false);
  driver.TapAt(a);
  driver.Get<CanvasGroup>("Panel")->SetInteractable(true);
  driver.Get<Button>("B")->SetInteractable(false);
  driver.TapAt(driver.CenterOf("B"));
  driver.PressAt(a);
  App().Get<Input>().ReleaseAll();
  driver.RunFrames(2);
  EXPECT_THAT(clicked, ElementsAre());

  driver.TapText("Go");
  // Moving 60 pixels each way stays inside the button, which reaches 100 from its centre, so this
  // is still a click.
  driver.Drag(a, a + 60.f);
  EXPECT_THAT(clicked, ElementsAre("A", "A"));
}

TEST_F(Controls, TheTopmostTakesThePointerEvenWhenClear) {
  // Fully transparent, but sorted above the default canvas, so it takes the pointer until told not
  // to block it. "Lifted" has a canvas of its own with a higher order and stays within reach.
  driver.Spawn(R"({"name": "Veil", "Canvas": {"sortingOrder": 1}, "CanvasGroup": {"alpha": 0}, "Image": {}})");
  driver.SpawnOnCanvas(R"({"Row": {}, "children": [
    {"name": "Low", "rect": {"size": 200}, "Button": {}},
    {"name": "Lifted", "rect": {"size": 200}, "Canvas": {"sortingOrder": 2}, "Button": {}}]})");
  EXPECT_THAT([&] { driver.Tap("Low"); }, ThrowsMessage<Testing::DriverFailure>(HasSubstr("covered by Veil")));
  driver.Tap("Lifted");
  driver.Get<CanvasGroup>("Veil")->SetBlocksPointer(false);
  driver.Tap("Low");
  EXPECT_THAT(clicked, ElementsAre("Lifted", "Low"));
}

TEST_F(Controls, AWorldCanvasIsHitThroughItsCamera) {
  driver.Spawn(R"({"tag": "MainCamera", "position": [0, 0, -10], "Camera": {}})");
  driver.Spawn(R"({"name": "Sign", "position": [1, 2, 0], "rotation": [0, 40, 0], "scale": 0.01,
    "rect": {"size": 100}, "Canvas": {"mode": "World"}, "Button": {}})");
  // The middle of the screen looks at the world's origin, which the sign, one unit wide around (1,
  // 2), does not cover.
  driver.TapAt({540, 960});
  driver.Tap("Sign");
  EXPECT_THAT(clicked, ElementsAre("Sign"));
  EXPECT_GT(driver.CenterOf("Sign").y, 1300);
}

TEST_F(Controls, AWaitForAClickEndsAfterItsListenersOrWithTheButton) {
  // The button's own listener hides it during the click, and the wait must still succeed.
  const auto object = driver.SpawnOnCanvas(R"({"Button": {"onClick": {"method": "SetActive", "argument": false}}})");
  const Ref<Button> button = object->GetComponent<Button>();
  const Task<bool> first = button->WaitForClick();
  // Runs during the click and proves that the wait is not over before the listeners are.
  button->onClick += [&] { EXPECT_FALSE(first.IsDone()); };
  driver.Tap(object);
  EXPECT_TRUE(first.Succeeded() && first.Result());
  EXPECT_FALSE(object->ActiveSelf());

  const CancellationSource source;
  const Task<bool> cancelled = button->WaitForClick(source.Token());
  // Both waits are open when the token is cancelled, and only the one that holds it may end by
  // that. The other ends with false once the button is destroyed.
  const Task<bool> orphaned = button->WaitForClick();
  source.Cancel();
  EXPECT_THROW(driver.Await(cancelled), OperationCancelledException);
  object->Destroy();
  EXPECT_FALSE(driver.Await(orphaned));
}

TEST_F(Controls, AToggleAndASliderReportChangesOnly) {
  driver.SpawnOnCanvas(R"({"Column": {}, "children": [
    {"name": "Toggle", "rect": {"size": 100}, "children": [{"name": "Tick"}],
     "Toggle": {"whenOn": "Tick", "onValueChanged": {"target": "Slider", "method": "SetInteractable"}}},
    {"name": "Slider", "rect": {"size": [1000, 60]},
     "Slider": {"maxValue": 10, "wholeNumbers": true, "fill": "Fill", "handle": "Knob", "interactable": false},
     "children": [{"name": "Fill", "Image": {"sprite": "SampleTile"}}, {"name": "Knob", "rect": {"size": 80}, "Image": {}}]}]})");
  std::vector<float> values;
  driver.Get<Slider>("Slider")->onValueChanged += [&](float value) { values.push_back(value); };
  const float y = driver.CenterOf("Slider").y;
  // The slider isn't interactable yet, so this must neither move it nor report a value.
  driver.TapAt({540, y});
  EXPECT_FALSE(driver.TryFind("Tick"));
  EXPECT_LT(driver.Get<RectTransform>("Fill")->Size().x, 1);

  // The toggle passes its new state to the slider's SetInteractable, which unlocks it for the
  // steps below.
  driver.Tap("Toggle");
  EXPECT_TRUE(driver.TryFind("Tick"));
  // The slider spans x from 40 to 1040. A press at 350 is 3.1 of 10 and rounds to 3, which puts
  // the knob at 340 and makes the fill 300 wide.
  driver.PressAt({350, y});
  EXPECT_NEAR(driver.CenterOf("Knob").x, 340, 0.1);
  EXPECT_NEAR(driver.Get<RectTransform>("Fill")->Size().x, 300, 0.1);
  // Still pressed, the pointer leaves the slider, which must follow it to its end. Lowering the
  // maximum to 4 then pulls the value of 10 down and reports that too.
  driver.MoveTo({1079, 0});
  driver.Release();
  driver.Get<Slider>("Slider")->SetMaxValue(4);
  EXPECT_THAT(values, ElementsAre(3, 10, 4));
}

// Adds a view 1000 high, from y = 460 to 1460, over 25 rows of 200. The rows measure 5000 in all,
// so the content can scroll by 4000.
class Scrolling : public Controls {
protected:
  Scrolling() {
    driver.SpawnOnCanvas(R"({"name": "View", "rect": {"size": [600, 1000]},
      "ScrollView": {"content": "Rows", "scrollbar": "Bar"}, "children": [
        {"name": "Rows", "rect": {"anchor": "top-fill"}, "Column": {}},
        {"name": "Bar", "rect": {"anchor": "right-fill", "size": 40}, "Scrollbar": {"handle": "Grip"},
         "children": [{"name": "Grip", "rect": {}}]}]})");
    for (int i = 0; i < 25; ++i)
      driver.Spawn(
          fmt::format(
              R"({{"name": "Row{0}", "rect": {{"size": [0, 200]}}, "Button": {{}}, "Text": {{"text": "{0}"}}}})", i),
          driver.Find("Rows"));
    driver.RunFrames();
  }

  // Zero at the top, growing as the rows move up.
  float Scrolled() const { return driver.Get<RectTransform>("Rows")->AnchoredPosition().y; }
};

TEST_F(Scrolling, ADragScrollsCoastsAndSpringsBackWithoutClicking) {
  EXPECT_THAT(driver.VisibleTexts(), ElementsAre("0", "1", "2", "3", "4"));
  // Below the view, where rows are cut off, so nothing may be clicked.
  driver.TapAt({540, 400});
  driver.Drag({540, 600}, {540, 1000});
  const float released = Scrolled();
  // The content follows the pointer for about 400 pixels, and its speed on release carries it
  // further.
  EXPECT_NEAR(released, 400, 50);
  driver.RunFor(3);
  EXPECT_GT(Scrolled(), released + 200);
  EXPECT_FALSE(driver.Get<ScrollView>("View")->IsMoving());

  driver.Get<ScrollView>("View")->ScrollToTop();
  // Pulls 800 pixels down from the top. The content gives way by less than that, then springs
  // back.
  driver.Drag({540, 1400}, {540, 600});
  EXPECT_THAT(Scrolled(), testing::AllOf(testing::Lt(-50), testing::Gt(-400)));
  driver.RunFor(1);
  EXPECT_NEAR(Scrolled(), 0, 0.1);
  EXPECT_THAT(clicked, ElementsAre());
}

TEST_F(Scrolling, WheelScrollbarAndDriverMoveItTogether) {
  driver.Wheel({540, 960}, -100);
  EXPECT_NEAR(Scrolled(), 4000, 0.1);
  // The grip takes a fifth of the bar, 200 of 1000, so at the bottom its centre is 100 above 460.
  EXPECT_NEAR(driver.CenterOf("Grip").y, 560, 0.1);
  // The grip can travel 800 pixels for 4000 of content. Moving it 400 up therefore scrolls back by
  // half, from wherever it was grabbed.
  driver.Drag({820, 500}, {820, 900});
  EXPECT_NEAR(Scrolled(), 2000, 1);
  // The row lies above the visible part, so the driver has to scroll it into view first.
  driver.Tap("Row1");
  EXPECT_THAT(clicked, ElementsAre("Row1"));

  // Two rows need only 400 of the 1000, so the content must return to the top and the bar
  // disappear.
  for (const Ref<GameObject>& row : driver.Find("Rows")->Children())
    row->SetActive(row->SiblingIndex() < 2);
  driver.RunFor(1);
  EXPECT_NEAR(Scrolled(), 0, 0.1);
  EXPECT_FALSE(driver.TryFind("Bar"));
}

TEST_F(Controls, ADropdownOpensAboveAllOnScreenAndClosesOnAnyClick) {
  // The list hangs from the bottom edge of the screen inside a mask, so it is usable only if
  // opening moves it up and frees it from the mask.
  driver.SpawnOnCanvas(R"({"name": "Pick", "rect": {"anchor": "bottom", "size": [400, 100]}, "RectMask": {},
    "Dropdown": {"options": ["Mung", "Pinto", "Runner"], "caption": "Caption", "list": "List", "item": "Item"}, "children": [
      {"name": "Caption", "Text": {}},
      {"name": "List", "rect": {"anchor": "bottom-fill", "pivot": [0.5, 1]}, "Column": {}, "children": [
        {"name": "Item", "rect": {"size": [0, 100]}, "Button": {}, "Text": {}}]}]})");
  driver.SpawnOnCanvas(R"({"name": "Other", "rect": {"margin": [0, 100, 0, 0]}, "Button": {}})");
  std::vector<int> chosen;
  driver.Get<Dropdown>("Pick")->onValueChanged += [&](int index) { chosen.push_back(index); };

  driver.Tap("Pick");
  // This lands on "Other", but with the list open the click may only close the list.
  driver.TapAt({540, 1500});
  EXPECT_THAT(driver.VisibleTexts(), ElementsAre("Mung"));
  driver.Tap("Pick");
  driver.Tap("List/Pinto");
  EXPECT_THAT(driver.VisibleTexts(), ElementsAre("Pinto"));
  EXPECT_THAT(chosen, ElementsAre(1));
  EXPECT_THAT(clicked, testing::Not(testing::Contains("Other")));
}

TEST_F(Controls, AnInputFieldEditsByCharactersWhileItHasTheKeyboard) {
  driver.SpawnOnCanvas(R"({"name": "Name", "rect": {"size": [800, 100]},
    "InputField": {"label": "Label", "placeholder": "Hint", "characterLimit": 6}, "children": [
      {"name": "Hint", "Text": {"text": "Your name"}}, {"name": "Label", "Text": {"alignment": "Left"}}]})");
  const Ref<InputField> field = driver.Get<InputField>("Name");
  std::vector<std::string> submitted;
  field->onSubmit += [&](const std::string& text) { submitted.push_back(text); };

  // The field isn't focused yet, so this text must go nowhere.
  driver.Type("deaf");
  driver.Tap("Name");
  driver.Type("Füße");
  driver.PressKey(Key::Left);
  driver.PressKey(Key::Backspace);
  // After the backspace "Fü" and "e" remain. The limit of 6 characters leaves room for "<b>" but
  // not for the exclamation marks, and the tag is shown as plain text.
  driver.Type("<b>!!");
  EXPECT_THAT(driver.VisibleTexts(), ElementsAre("Fü<b>e"));

  // The line break is dropped on pasting, leaving "ab". Deleting at the start then leaves "b" to
  // be submitted.
  Platform::SetClipboard("a\nb");
  for (const Key key : {Key::SelectAll, Key::Paste, Key::Home, Key::Delete, Key::Enter})
    driver.PressKey(key);
  EXPECT_THAT(submitted, ElementsAre("b"));

  driver.Tap("Name");
  driver.HoldKey(Key::Escape);
  // While it is being edited, the field uses up the Escape key, which otherwise counts as going
  // back.
  EXPECT_FALSE(App().Get<Input>().BackPressed());
  driver.Tap("Name");
  EXPECT_TRUE(App().Get<Input>().IsTextEntry());
  driver.TapAt({10, 10});
  EXPECT_FALSE(field->IsFocused() || App().Get<Input>().IsTextEntry());
}

// Draws its labels and button anew in each update, with y counted from the top of the screen. The
// scroll area is 60 high and its rows 30, so two of the four show at a time.
class SampleDebugMenu : public Component {
public:
  int closes = 0;

private:
  void OnUpdate() override {
    Overlay::BeginScroll({0, 100, 500, 60});
    for (int row = 0; row < 4; ++row)
      Overlay::DrawLabel({0, 100 + 30.f * static_cast<float>(row), 500, 30}, std::to_string(row));
    Overlay::EndScroll();
    closes += Overlay::DrawButton({1000, 20, 40, 40}, "X") ? 1 : 0;
  }
};

TEST_F(Controls, TheOverlayLastsAsLongAsItIsDrawn) {
  const auto menu = GameObject::Create("Menu")->AddComponent<SampleDebugMenu>();
  driver.RunFrames();
  EXPECT_THAT(driver.VisibleTexts(), ElementsAre("0", "1", "X"));
  // A y of 1790 is 130 from the top, inside the scroll area. The tap below is 40 from the top, on
  // the button.
  driver.Wheel({100, 1790}, -1);
  EXPECT_THAT(driver.VisibleTexts(), ElementsAre("2", "3", "X"));
  driver.TapAt({1020, 1880});
  // More frames follow, to show that the button reports a click in one frame only.
  driver.RunFrames(3);
  EXPECT_EQ(menu->closes, 1);
  menu->SetEnabled(false);
  driver.RunFrames();
  EXPECT_THAT(driver.VisibleTexts(), ElementsAre());
}

TEST(Driver, FailsOnAnErrorThatTheTestDidNotClaim) {
  // The driver has to go out of scope inside the call, as it reports unclaimed errors when it is
  // destroyed. The macro accepts exactly one failure, so the claimed error must not cause another.
  const auto run = [] {
    Testing::Driver driver;
    Log::Error("foreseen");
    Log::Error("a surprise");
    driver.TakeErrors("foreseen");
  };
  EXPECT_NONFATAL_FAILURE(run(), "a surprise");
}

} // namespace
