/*
 * Runs tutorial steps over a small screen and checks what is shown, what can be pressed and which
 * steps are reported. Most tests write their steps as JSON, which `RunSteps` wraps in a section
 * and starts; the one about two sections at once goes through `FTUEService` instead. A started
 * section waits in the background while the test moves time on and taps, so the order of `RunFor`,
 * `TapAt` and `Await` is part of what is tested.
 */
#include "engine/animation/Animator.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Assets.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "support/Panels.h"
#include "tutorial/FTUESection.h"
#include "tutorial/FTUEService.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Kivo4;
using Nimbrel::Events::EventManager;
using ::testing::ElementsAre;

namespace {

// The GUID tags are what the steps name as their targets. "Late" starts inactive, so a step can't
// find it until a test switches it on.
constexpr char Buttons[] = R"({"name": "Screen", "rect": {}, "UIPanel": {"panelId": "Screen"}, "children": [
  {"name": "Go", "rect": {"anchor": "bottom-left", "position": [100, 200], "size": [300, 100]}, "Button": {}, "GUIDTag": {"guid": "Go"}},
  {"name": "Other", "rect": {"anchor": "top", "size": 200}, "Button": {}, "GUIDTag": {"guid": "Other"}},
  {"name": "Late", "active": false, "rect": {"size": 100}, "GUIDTag": {"guid": "Late"}}]})";

class TutorialStep : public ::testing::Test, public Testing::Driver {
protected:
  TutorialStep() {
    Spawn(R"({"tag": "MainCamera", "Camera": {}})");
    // The first panel is given as JSON, the other two as keys of templates, so the overlay and the
    // dialogue under test are the game's own.
    Testing::StartPanels(*this, {Buttons, "PNL_Darkenator", "PNL_FTUE_Dialogue"}).Show("Screen");
    using Completed = Analytics::AnalyticsFTUEStepCompletedEvent;
    EventManager::Listen<Completed>(EventManager::RecordCallback<Completed>(
        [this](const Completed& step) { reported.push_back(step.FTUEStepID); }));
    RunFrames();
  }

  Task<> RunSteps(const std::string& steps, CancellationToken token = {}) {
    // A new key for each call, "Lesson1" and then "Lesson2", keeps one test's sections apart.
    const std::string key = "Lesson" + std::to_string(++lessons);
    Assets::Supply(key + ".json",
                   R"({"type": "FTUESection", "sectionId": "MinigameRoundOne", "steps": [)" + steps + "]}");
    return Assets::Load<FTUESection>(key)->RunSection(token);
  }

  std::vector<std::string> reported;
  int lessons = 0;
};

TEST_F(TutorialStep, EachPressEndsOneLineAndReachesNothingBeneath) {
  // Waits for a click on the button beneath the overlay, to show later that none got through.
  const auto click = Get<Button>("Go")->WaitForClick();
  const auto section = RunSteps(R"(
    {"type": "WaitTap_FTUEStep", "name": "One", "dialogue": "Tutorial_Welcome", "handGesture": "Tap"},
    {"type": "WaitTap_FTUEStep", "name": "Two", "dialogue": "Tutorial_Plan", "dialoguePosition": "Bottom", "darkenatorTarget": "Go"})");
  RunFor(0.5);
  EXPECT_TRUE(Sees("Tibbly"));
  EXPECT_TRUE(TryFind("FullCover"));
  EXPECT_EQ(Get<Animator>("Gesture")->CurrentState().name, "ANM_FTUEHand_Tap");

  // Lands right on "Go", so if the click is still pending afterwards, the cover took the press.
  TapAt(CenterOf("Go"));
  RunFor(0.5);
  EXPECT_FALSE(click.IsDone());
  EXPECT_FALSE(Sees("Tibbly"));
  EXPECT_TRUE(TryFind("Bottom"));
  EXPECT_FALSE(TryFind("Glove"));
  // A report joins the step's name and the section's id. The second step is still waiting, so only
  // the first is listed.
  EXPECT_THAT(reported, ElementsAre("One MinigameRoundOne"));

  // "Go" is this step's target, yet a press away from it ends the line as well.
  TapAt({5, 5});
  Await(section);
  EXPECT_FALSE(TryFind("PNL_Darkenator") || TryFind("PNL_FTUE_Dialogue"));
}

TEST_F(TutorialStep, TheHoleAndTheHandStayOnAMovingButtonInAnyWindow) {
  // Detached because nobody taps: the step stays open while the window and the button change
  // beneath it.
  RunSteps(R"({"type": "WaitTap_FTUEStep", "darkenatorTarget": "Go", "handGesture": "Point", "handOffset": [7, 9]})")
      .Detach();
  const auto button = Get<RectTransform>("Go");
  // Tall and wide windows alike, with the button moved by (50, 80) in each, so neither a position
  // nor a scale kept from the window before can pass.
  for (const Vec2& window : {Vec2(540, 960), Vec2(1024, 768), Vec2(1680, 720), Vec2(360, 840)}) {
    Resize(window);
    button->SetAnchoredPosition(button->AnchoredPosition() + Vec2(50, 80));
    RunFrames(2);
    const Rect hole = Get<RectTransform>("Hole")->ScreenRect();
    EXPECT_LT(glm::distance(hole.Min(), button->ScreenRect().Min()), 0.5f);
    EXPECT_LT(glm::distance(hole.Max(), button->ScreenRect().Max()), 0.5f);
    // The offset is the same (7, 9) in every window, so it must not be scaled with the screen.
    EXPECT_LT(glm::distance(CenterOf("TutorialHand"), Vec2(button->WorldPosition()) + Vec2(7, 9)), 0.5f);
  }
}

TEST_F(TutorialStep, EachKindOfOverlayBlocksWhatItShould) {
  // "Go" is the target and "Other" stands for the rest. `FullCover` blocks even the target, while
  // `None` leaves both free.
  const struct {
    DarkenatorType type;
    bool targetIsFree, restIsFree;
  } cases[] = {{DarkenatorType::Normal, true, false},
               {DarkenatorType::Underlay, true, false},
               {DarkenatorType::Invisible, true, false},
               {DarkenatorType::FullCover, false, false},
               {DarkenatorType::None, true, true}};
  // One overlay serves all the cases, so each type must also undo what the one before it blocked.
  const auto overlay = PNL_Darkenator::PanelService().Show("Darkenator").As<PNL_Darkenator>();
  for (const auto& [type, targetIsFree, restIsFree] : cases) {
    overlay->FocusRect(Get<RectTransform>("Go"), type);
    RunFrames();
    EXPECT_EQ(CanTap("Go"), targetIsFree) << EnumName(type);
    EXPECT_EQ(CanTap("Other"), restIsFree) << EnumName(type);
  }
}

TEST_F(TutorialStep, ATargetHasASecondToAppear) {
  const auto section = RunSteps(R"({"type": "WaitTap_FTUEStep", "darkenatorTarget": "Late"},
                                   {"type": "WaitTap_FTUEStep", "darkenatorTarget": "Never"})");
  // "Late" appears after 0.5 of its one second, and the hole has to follow within another 0.1.
  RunFor(0.5);
  Find("Screen")->FindChild("Late")->SetActive(true);
  WaitFor("Hole", 0.1);

  TapAt({5, 5});
  // Just past the second that "Never" is given. The step then logs the missing target once, shows
  // no overlay and still waits for a tap, so the section can end normally.
  RunFor(1.1);
  EXPECT_EQ(CountLogged("Unable to find darkenator target with guid: Never"), 1);
  EXPECT_FALSE(TryFind("PNL_Darkenator"));
  TapAt({5, 5});
  Await(section);
}

TEST_F(TutorialStep, AMissingObjectEndsTheSectionAfterThoseBeforeItWereSwitched) {
  // "Go" is found again after being switched off, but "Late" has not been active yet and counts as
  // missing. The second step fails there, which leaves "Go" on, "Other" off and the third step
  // unreached.
  const auto section = RunSteps(R"(
    {"type": "DisableObjectsWithGUID_FTUEStep", "name": "Off", "guidTagsToDisable": ["Go", "Other"]},
    {"type": "EnableObjectsWithGUID_FTUEStep", "name": "On", "guidTagsToEnable": ["Go", "Late", "Other"]},
    {"type": "EnableObjectsWithGUID_FTUEStep", "name": "Unreached"})");
  EXPECT_THROW(Await(section), InvalidOperationException);
  EXPECT_TRUE(TryFind("Go"));
  EXPECT_FALSE(TryFind("Other"));
  EXPECT_THAT(reported, ElementsAre("Off MinigameRoundOne"));
}

TEST_F(TutorialStep, ASectionThatFailsLeavesTheLineThatAnotherOneShows) {
  const auto section = [](std::string_view id, std::string_view step) {
    return fmt::format(R"({{"type": "FTUESection", "sectionId": "{}", "steps": [{}]}})", id, step);
  };
  // The label is what `LoadFTUESections` finds the sections by, so both are supplied with it
  // before the service loads.
  Assets::Supply("Speaking.json",
                 section("WorldHudDailyRewards", R"({"type": "WaitTap_FTUEStep", "dialogue": "Tutorial_Welcome"})"),
                 {FTUEService::FTUESectionAddressableLabel});
  Assets::Supply(
      "Failing.json",
      section("FTUECompleted", R"({"type": "EnableObjectsWithGUID_FTUEStep", "guidTagsToEnable": ["Never"]})"),
      {FTUEService::FTUESectionAddressableLabel});
  const auto tutor = Spawn(R"({"name": "Tutor", "FTUEService": {}})")->GetComponent<FTUEService>();
  Await(tutor->LoadFTUESections());

  const auto speaking = tutor->RunFTUE(FTUESectionId::WorldHudDailyRewards);
  RunFor(0.5);
  EXPECT_TRUE(Sees("Tibbly"));
  // Starts and fails while the first section is still waiting for its tap.
  EXPECT_THROW(Await(tutor->RunFTUE(FTUESectionId::FTUECompleted)), InvalidOperationException);
  // Gives a line closed by mistake time to disappear, so that the checks below can't pass too
  // early.
  RunFor(0.5);
  EXPECT_EQ(tutor->ActiveFTUE(), FTUESectionId::WorldHudDailyRewards);
  EXPECT_TRUE(Sees("Tibbly"));
  TapAt({5, 5});
  Await(speaking);
  EXPECT_FALSE(TryFind("PNL_FTUE_Dialogue"));
}

TEST_F(TutorialStep, ACancelledSectionSucceedsWithoutItsSteps) {
  const CancellationSource source;
  // Cancelled before the section starts. `Await` must return without throwing, and "Go" must stay
  // on because the step did not run.
  source.Cancel();
  Await(RunSteps(R"({"type": "DisableObjectsWithGUID_FTUEStep", "guidTagsToDisable": ["Go"]})", source.Token()));
  EXPECT_TRUE(TryFind("Go"));
}

} // namespace
