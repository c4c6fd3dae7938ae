/*
 * Drives the panel service with panels built from JSON templates and checks when they open, close,
 * animate, queue as popups and return to earlier sets. A recording panel notes its callbacks and
 * events in one string, which shows their order as well as their number. Tests start the service
 * with their templates, call it or a panel, and compare the ids of the active panels or the
 * recorded calls. Without an animation a turn is complete when the call returns; with one, frames
 * must run before its end can be seen.
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Scheduler.h"
#include "support/Panels.h"
#include "ui/panels/UIPanelNavigation.h"

#include <gmock/gmock.h>

using namespace Engine;
using testing::ElementsAre, testing::EndsWith, testing::HasSubstr, testing::Test, testing::ThrowsMessage,
    testing::Values, testing::WithParamInterface;

namespace Nimbrel::UIPanels::PanelTests {

class Witness : public UIPanel {
public:
  // Hands the record over and empties it, so an expectation covers just the calls since the last
  // Take.
  std::string Take() { return std::exchange(calls, ""); }

private:
  void OnCreate() override { calls += "Create "; }
  void OnInit() override {
    calls += "Init ";
    // The events write into the same string as the overrides, which fixes their order against each
    // other. They are added in OnInit, which runs once for a panel, so no event is recorded twice.
    OnPanelShown.Add([this] { calls += "PanelShown "; });
    OnPanelHidden.Add([this] { calls += "PanelHidden "; });
    OnPanelOff.Add([this] { calls += "PanelOff "; });
  }
  void OnTurnOn() override { calls += "TurnOn "; }
  void OnShown() override { calls += "Shown "; }
  void OnTurnOff() override { calls += "TurnOff "; }
  void OnHidden() override { calls += "Hidden "; }
  void OnShowCalled() override { calls += "ShowCalled "; }
  void OnHideCalled() override { calls += "HideCalled "; }

  std::string calls;

  ENGINE_TYPE(Witness);
};

// Registering the type is what lets a template name "Witness" as a component and the service find
// it as a UIPanel.
ENGINE_REGISTER(Witness, type) {
  type.Base<UIPanel>();
}

// Both handlers open in 0.3 seconds and close in 0.2, so the same waiting times suit either. They
// are object members without outer braces, ready to be put into a template.
constexpr char Tweens[] = R"("UIPanelTweenAnimator": {
  "onOpen": {"animationType": "ScaleUniform", "from": 0, "to": 1, "duration": 0.3},
  "onClose": {"animationType": "ScaleUniform", "from": 1, "to": 0, "duration": 0.2}})";
constexpr char Clips[] = R"("Animator": {"controller": {"states": {
  "Closed": {"when": {"Enabled": false}, "clip": {"length": 0.2}},
  "Open": {"when": {"Enabled": true}, "clip": {"length": 0.3}}}}})";

// The fields are followed directly by panelId, so they must end in a comma. The last argument
// stands after a comma and must not be empty. It replaces the default layer, so a caller who wants
// both has to repeat the layer.
std::string Panel(std::string_view id, std::string_view fields = "", std::string_view more = R"("layer": 5)") {
  return fmt::format(R"({{"name": "{0}", "RectTransform": {{}}, "Witness": {{{1} "panelId": "{0}"}}, {2}}})", id,
                     fields, more);
}

class Panels : public Test {
protected:
  // Must come before any use of the service. By default A is Red, B is Red and Blue, and C has no
  // tag.
  void Start(const std::vector<std::string>& templates = {Panel("A", R"("panelTags": ["Red"],)"),
                                                          Panel("B", R"("panelTags": ["Red", "Blue"],)"), Panel("C")},
             std::string_view settings = "{}") {
    panels = &Testing::StartPanels(driver, templates, settings);
  }
  Witness& Get(const char* id) const { return *panels->GetPanel<Witness>(id); }

  /// The ids of the active panels, which must also be the ones that are switched on.
  std::string Open() const {
    std::string ids;
    // Ids come in the order in which the panels became active, so "CAB" means that C was first. A
    // "?" marks a panel that is listed but not switched on, and makes the comparison fail.
    for (const PanelID& id : panels->ActivePanels())
      ids += panels->PanelIsActive(id) ? id.ToString() : "?";
    return ids;
  }

  Testing::Driver driver;
  Ref<UIPanelService> panels;
};

auto Fails(const std::string& message) {
  return ThrowsMessage<InvalidOperationException>(HasSubstr(message));
}

TEST_F(Panels, WithoutAnimationAPanelTurnsInsideTheCall) {
  Start();
  panels->Hide("A");
  // Hiding a panel that was never shown initialises it and reports the call, but neither creates
  // it nor turns it off.
  EXPECT_EQ(Get("A").Take(), "Init HideCalled ");
  panels->Show("A");
  EXPECT_EQ(Get("A").Take(), "Create TurnOn Shown PanelShown ShowCalled ");
  // Taken while the panel is open, since the task has to end with the very next close.
  const Task<> closed = Get("A").WaitClosed();
  EXPECT_FALSE(closed.IsDone());
  panels->Hide("A");
  EXPECT_EQ(Get("A").Take(), "TurnOff Hidden PanelOff PanelHidden HideCalled ");
  EXPECT_TRUE(closed.Succeeded());

  Get("A").SetLocked(true);
  panels->Show("A");
  // A locked panel runs none of its callbacks, although the service still lists it as active.
  EXPECT_EQ(Get("A").Take(), "");
  EXPECT_TRUE(panels->ActivePanels().Contains("A"));
}

class AnimatedPanels : public Panels, public WithParamInterface<const char*> {};
INSTANTIATE_TEST_SUITE_P(Handlers, AnimatedPanels, Values(Tweens, Clips));

TEST_P(AnimatedPanels, BlockInputUntilTheAnimationEndsEvenWhileTheGameIsPaused) {
  Start({Panel("A", "", GetParam())});
  // With the scale at 0 an animation on game time would never end, so the panels must use unscaled
  // time.
  Time::SetScale(0);
  const auto group = panels->Show("A")->GetComponent<CanvasGroup>();
  driver.RunFrames(5);
  // PanelShown comes as the animation starts, while Shown waits for its end.
  EXPECT_EQ(Get("A").Take(), "Init Create TurnOn PanelShown ShowCalled ");
  EXPECT_TRUE(panels->PanelsAnimating());
  EXPECT_FALSE(group->Interactable());
  // 0.4 seconds outlasts both the 0.3 of opening and the 0.2 of closing.
  driver.RunFor(0.4);
  EXPECT_EQ(Get("A").Take(), "Shown ");
  EXPECT_TRUE(group->Interactable());

  panels->Hide("A");
  driver.RunFrames(5);
  // Closing mirrors this: PanelHidden comes at the start, and Hidden and PanelOff follow at the
  // end. Until then the panel counts as active.
  EXPECT_EQ(Get("A").Take(), "TurnOff PanelHidden HideCalled ");
  EXPECT_TRUE(panels->PanelIsActive("A"));
  driver.RunFor(0.4);
  EXPECT_EQ(Get("A").Take(), "Hidden PanelOff ");
  EXPECT_FALSE(panels->PanelsAnimating());
}

TEST_P(AnimatedPanels, InterruptedTurnsEndOnAndLeaveNothingWaiting) {
  Start({Panel("A", "", GetParam())});
  driver.RunFrames(3);
  // Counted after the start has settled, so that a coroutine left behind by an interrupted turn
  // shows up as a difference at the end.
  const std::size_t idle = Scheduler::LiveCoroutines();
  for (int i = 0; i < 3; ++i) {
    panels->Hide("A");
    driver.RunFrames(2);
    panels->Show("A");
    driver.RunFrames(2);
  }
  driver.RunFor(1);
  EXPECT_EQ(Open(), "A");
  EXPECT_FALSE(panels->PanelsAnimating());
  // An interrupted tween must not leave the panel at the scale it had reached.
  EXPECT_EQ(Get("A").GetTransform().LocalScale().x, 1);
  EXPECT_EQ(Scheduler::LiveCoroutines(), idle);
}

TEST_F(Panels, StartUpShowsItsPanelAndSharesCanvases) {
  Start({Panel("A"), Panel("B"), Panel("C", R"("useOwnCanvas": true, "sortingOrder": 7,)")},
        R"({"StartupPanel": "B"})");
  EXPECT_EQ(Open(), "B");
  EXPECT_EQ(Get("B").Take(), "Init Create TurnOn Shown PanelShown ShowCalled ");
  // Panels without a canvas of their own share a parent; C gets one that carries its name and
  // sorting order.
  EXPECT_EQ(Get("A").Owner().Parent(), Get("B").Owner().Parent());
  EXPECT_THAT(Get("C").Owner().Path(), EndsWith("DefaultCanvas - C/Offset/C"));
  EXPECT_EQ(Get("C").GetComponentInParent<Canvas>()->SortingOrder(), 7);
}

TEST_F(Panels, TheBackKeyIsForTheTopmostPanelAloneAndOnlyOnce) {
  Start({Panel("A"), Panel("B"), Panel("C", R"("useOwnCanvas": true, "sortingOrder": 7,)"),
         Panel("Spinner", R"("useOwnCanvas": true, "sortingOrder": 9,)",
               R"("layer": 5, "CanvasGroup": {"blocksPointer": false})")});
  EXPECT_FALSE(panels->TopmostPanel());
  // Drawn in the order of the templates on one canvas, whichever was shown first.
  panels->Show("B");
  panels->Show("A");
  // A was shown later, but B comes after A in the templates and so is drawn above it on their
  // shared canvas.
  EXPECT_EQ(panels->TopmostPanel(), &Get("B"));
  panels->Show("C");
  panels->Show("Spinner");
  EXPECT_EQ(panels->TopmostPanel(), &Get("C")) << "a panel that lets the pointer through is no screen of its own";

  // Each asks within the frame in which the key went down.
  const auto press = [&] {
    driver.HoldKey(Key::Escape);
    // A braced list is evaluated from left to right, so A and B ask before C does and must be
    // refused although nobody has taken the press yet.
    std::vector heard{panels->TakeBackKey(Get("A")), panels->TakeBackKey(Get("B")), panels->TakeBackKey(Get("C"))};
    driver.HoldKey(Key::Escape, false);
    return heard;
  };
  EXPECT_THAT(press(), ElementsAre(false, false, true));
  driver.HoldKey(Key::Escape);
  ASSERT_TRUE(panels->TakeBackKey(Get("C")));
  // B becomes the topmost panel while the key is still down. Without the rule that a press is
  // taken once, a single press would close one panel after another.
  panels->Hide("C");
  EXPECT_EQ(panels->TopmostPanel(), &Get("B"));
  EXPECT_FALSE(panels->TakeBackKey(Get("B"))) << "the press that closed C is spent";
  driver.HoldKey(Key::Escape, false);
  EXPECT_THAT(press(), ElementsAre(false, true, false));
}

TEST_F(Panels, TwoTemplatesWithOneIdStopTheStart) {
  // Start throws before the service is assigned, so nothing may be asked of it afterwards.
  EXPECT_THAT([&] { Start({Panel("A"), Panel("A")}); }, Fails("(A and A) are both using the panel id 'A'"));
  driver.AllowErrors("UIPanelService");
}

TEST_F(Panels, TagsSelectPanels) {
  Start();
  const PanelTag red("Red"), blue("Blue"), green("Green");
  panels->Show("C");
  // Opens the panels with the tag, A and B, and returns the first of them.
  EXPECT_EQ(panels->Show(red), &Get("A"));
  EXPECT_EQ(Open(), "CAB");
  // C stays open because it does not have the tag, not because it was excepted.
  panels->HideTaggedExcept(red, "B");
  EXPECT_EQ(Open(), "CB");
  // No panel is tagged Green, but Blue matches B, and one match in the list is enough.
  panels->ShowOnly(false, {green, blue});
  EXPECT_EQ(Open(), "B");
  // Hiding B then opens C in its place, within the same call.
  Get("B").ThenShow("C");
  EXPECT_EQ(panels->Hide(red), &Get("B"));
  EXPECT_EQ(Open(), "C");

  // Nothing tagged Red is open any more: the call with a single tag returns an empty reference,
  // while the one with a list throws.
  EXPECT_FALSE(panels->Hide(red));
  EXPECT_THAT([&] { panels->Hide(std::vector{red}); }, Fails("No panels found with any of the given tags"));
  EXPECT_THAT([&] { panels->Show(green); }, Fails("No panels found with the tag: Green"));
  EXPECT_THAT([&] { panels->Show(" "); }, Fails("Could not find any panel with id: <None>"));
  EXPECT_THAT([&] { panels->GetPopup("A"); }, Fails("Panel A is not of type UIPanel_Popup"));
  // Witness derives from UIPanel, but the type must match exactly.
  EXPECT_THAT([&] { panels->GetPanel<UIPanel>(); }, Fails("No panel found that has exact type: UIPanel"));

  Get("C").HideWhen(Delay(1));
  driver.RunFor(0.9);
  EXPECT_EQ(Open(), "C");
  driver.RunFor(0.2);
  EXPECT_EQ(Open(), "");
}

TEST_F(Panels, OnDemandAPanelLivesOnlyWhileItIsShown) {
  Start({Panel("A"), Panel("B")}, R"({"LoadPanelsOnDemand": true, "StartupPanel": "A"})");
  const Ref first = &Get("A");
  EXPECT_EQ(first->Take(), "Init Create TurnOn Shown PanelShown ShowCalled ");
  panels->Show("B");
  // On demand, hiding a panel also removes it, so looking it up fails until it is shown again.
  panels->HideAll();
  EXPECT_THAT([&] { Get("A"); }, Fails("No panel found with id: A"));
  panels->Show("A");
  // The reference to the first A is empty once a frame has run, although a panel with that id is
  // open: showing A again built a new object.
  driver.RunFrames();
  EXPECT_FALSE(first);
  EXPECT_EQ(Open(), "A");
}

TEST_F(Panels, NavigationReturnsToEarlierSets) {
  Start();
  // What is pushed is the set that was open before the switch. The three switches store the empty
  // set, A and B, in that order, and going back takes them from the end.
  panels->ShowOnly("A", true);
  // B is in both lists and ends up shown, and an unknown id is passed over.
  panels->TransitionMultiple({"B"}, {"A", "B", "Unknown"}, true);
  EXPECT_EQ(Open(), "B");
  panels->ShowOnly("C", true);
  panels->NavigateBack();
  EXPECT_EQ(Open(), "B");
  panels->NavigateBackTo("A");
  EXPECT_EQ(Open(), "A");
  // Only the empty set is left by now. It is used up here as well, so the next step back throws.
  panels->NavigateBackTo(PanelTag("Blue"));
  EXPECT_EQ(Open(), "") << "no set matches, so the oldest is shown";
  EXPECT_THAT([&] { panels->NavigateBack(); }, Fails("No panel sets pushed to navigation"));
}

TEST_F(Panels, AButtonsNavigationReachesTheServiceWithItsOwnPanels) {
  Start();
  const auto navigation = driver
                              .Spawn(R"({"UIPanelNavigation": {"panelToSwitchTo": "A", "panelsToShow": ["B", "C"],
                                "panelsToHide": ["A"]}})")
                              ->GetComponent<UIPanelNavigation>();
  navigation->SwitchPanels();
  EXPECT_EQ(Open(), "A");
  // Shows B and C and hides A, as the component's own fields say, and remembers A for the way
  // back.
  navigation->TransitionMultiple();
  EXPECT_EQ(Open(), "BC");
  navigation->NavigateBack();
  EXPECT_EQ(Open(), "A");
  navigation->TransitionMultiple();
  navigation->NavigateBackTo("A");
  EXPECT_EQ(Open(), "A");
}

TEST_F(Panels, PopupsComeOneAfterAnotherEachWithItsOwnResult) {
  Start();
  // The requests wait in one queue, even two for the same panel, and none replaces another.
  const auto first = Get("A").ShowPopupAsync(), again = Get("A").ShowPopupAsync(), last = Get("B").ShowPopupAsync();
  EXPECT_EQ(Open(), "A");
  Get("A").UI_ClosePopup_Confirm();
  EXPECT_EQ(first.Result(), "Confirm");
  EXPECT_EQ(Open(), "A") << "the first close must not hide the second request";
  EXPECT_FALSE(again.IsDone());
  // Hiding the panel counts as cancelling the request on screen, and the queue then moves on to B.
  panels->HideAll();
  EXPECT_EQ(again.Result(), "Cancel");
  EXPECT_EQ(Open(), "B");
  Get("B").UI_ClosePopup_Custom("Later");
  EXPECT_EQ(last.Result(), "Later");
  // With no request open there is nothing to wait for, so the task is already done, with an empty
  // result.
  EXPECT_EQ(Get("B").WaitPopupAsync().Result(), "");
}

TEST_F(Panels, ClearingTheQueueDropsWhatWaitsAndLeavesWhatIsOnScreen) {
  Start();
  const auto screen = Get("A").ShowPopupAsync();
  std::string seenWhenDropped = "not dropped";
  Get("B").ShowPopup([&](const std::string& result) { seenWhenDropped = result + Open(); });
  // The argument true drops what waits and opens C at once beside A. B's callback runs with an
  // empty result, and by then C is open, hence "AC".
  const auto replaced = Get("C").ShowPopupAsync(true);
  EXPECT_EQ(seenWhenDropped, "AC");

  // C is asked for again while it is on screen: the earlier request ends with an empty result and
  // the panel stays open for the new one.
  const auto replacement = Get("C").ShowPopupAsync(true), queued = Get("B").ShowPopupAsync();
  EXPECT_EQ(replaced.Result(), "");
  EXPECT_EQ(Open(), "AC");
  Get("C").UI_ClosePopup_Confirm();
  EXPECT_EQ(replacement.Result(), "Confirm");
  // Closing C lets the queue go on with B, while A, on screen since the start, is still waiting
  // for its answer.
  EXPECT_EQ(Open(), "AB");
  EXPECT_FALSE(screen.IsDone() || queued.IsDone());
}

TEST_F(Panels, ATokenEndsOnlyItsCallersWait) {
  Start();
  const CancellationSource cancellation;
  const auto abandoned = Get("A").ShowPopupAsync(false, cancellation.Token());
  Get("B").ShowPopup();
  // Cancelling ends the caller's task but neither closes A nor moves the queue; B comes after A
  // has really been closed.
  cancellation.Cancel();
  EXPECT_TRUE(abandoned.IsCancelled());
  EXPECT_EQ(Open(), "A");
  Get("A").UI_ClosePopup_Cancel();
  EXPECT_EQ(Open(), "B");
}

TEST_F(Panels, ATextPopupShowsEachRequestsTextsOrItsOwn) {
  Start({R"({"name": "Note", "RectTransform": {},
    "UIPanel_Popup": {"panelId": "Note", "popupTitle": "Title", "popupBodyText": "Body"},
    "children": [
      {"name": "Title", "Text": {}, "UILocLabelTextMesh": {"id": "Popups_Error_Title"}},
      {"name": "Body", "Text": {}, "UILocLabelTextMesh": {"id": "Revive_Advert"}},
      {"name": "Close", "Button": {"onClick": {"target": "..", "method": "UI_ClosePopup_Confirm"}}}]})"});
  const auto note = panels->GetPopup("Note");
  note->SetTitle("Popups_ErrorInternet_Title"_loc).SetBodyText("Popups_Error"_loc, {"No beans"}).ShowPopup();
  note->SetBodyText({}, {"Unused"}).ShowPopup();
  EXPECT_THAT(driver.VisibleTexts(), ElementsAre("No connection", "Something went wrong.\nNo beans"));
  driver.Tap("Close");
  EXPECT_THAT(driver.VisibleTexts(), ElementsAre("Oops!", "Watch ad"));
}

TEST(PanelIds, BlankOnesAreEqualYetDifferentKeysAndAbsentOnesSortLast) {
  EXPECT_EQ(PanelID("   "), PanelID::None);
  EXPECT_NE(PanelID("A"), PanelID("a"));
  EXPECT_EQ((std::unordered_set<PanelID>{"", "   ", PanelID::None}).size(), 3u);
  EXPECT_EQ(PanelID("apple").CompareTo("Bean"), -1);
  EXPECT_EQ(PanelID::None.CompareTo("Bean"), 1);
}

} // namespace Nimbrel::UIPanels::PanelTests
