/*
 * Plays five kitchen minigames with strokes whose places are read from the live scene, and expects
 * a win at the lowest and the highest level. A second suite leaves the same five untouched and
 * expects a loss, which shows that the wins come from the strokes.
 */
#include "engine/scene/Transform.h"
#include "support/MinigameRound.h"

#include <gtest/gtest.h>

using namespace Engine;
using Kivo4::EMinigameOutcome;
using Testing::MinigameRound;

namespace {

// The parameter is the level, so each test of this suite runs twice.
class KitchenMinigames : public testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Level, KitchenMinigames,
                         testing::Values(MinigameRound::LowestLevel, MinigameRound::HighestLevel));

TEST_P(KitchenMinigames, OnlyPodsFlickedAtTheOpenCrateCount) {
  MinigameRound round("MG_PodSorter", GetParam());
  // Strokes from the origin to the crate for 1, and to the mirrored point, away from it, for -1.
  // The crate's place is read on every flick, so it may move between them.
  const auto flick = [&](float sign) {
    round.Stroke({Vec3(0), sign * round.Find("Crates/Box")->GetTransform().Position()}, 0.15);
    round.RunFor(0.6);
  };
  // A flick the wrong way goes first and is left out of the count; if it scored, fewer catches
  // than expected would be needed below.
  flick(-1);
  int catches = 0;
  for (; !round.Decided(); ++catches)
    flick(1);
  EXPECT_EQ(catches, GetParam() == 0 ? 3 : 5);
  EXPECT_EQ(round.Outcome(), EMinigameOutcome::Win);
}

TEST_P(KitchenMinigames, TheLidTurnsToEachMarkEitherWay) {
  MinigameRound round("MG_JamLid", GetParam());
  const auto angleOf = [&](const char* path) { return round.Find(path)->GetTransform().EulerAngles().z; };
  // Draws an arc of radius 1.4 round the lid through five points: a turn of 80 degrees passes 0,
  // 20, 40, 60 and 80.
  const auto turn = [&, centre = round.Find("Lid")->GetTransform().Position()](float degrees) {
    std::vector<Vec3> way;
    for (const float part : {0.f, 0.25f, 0.5f, 0.75f, 1.f})
      way.push_back(centre + AngleAxis(degrees * part, {0, 0, 1}) * Vec3(0, 1.4f, 0));
    round.Stroke(way, 0.15);
  };
  turn(-40);
  EXPECT_FALSE(round.Decided()) << "no mark is that near";
  int marks = 0;
  // The remainder picks the shorter way round: a mark at 350 and a lid at 10 differ by 340, which
  // becomes a turn of -20.
  for (; !round.Decided(); ++marks)
    turn(std::remainder(angleOf("Marks/Mark") - angleOf("Lid"), 360.f));
  EXPECT_EQ(marks, GetParam() == 0 ? 2 : 4);
  EXPECT_EQ(round.Outcome(), EMinigameOutcome::Win);
}

TEST_P(KitchenMinigames, ThePotShinesAfterRubbing) {
  MinigameRound round("MG_CopperPot", GetParam());
  // A person takes the sponge where it lies and rubs it round the pot's belly.
  round.PressAt(round.PlaceOf("Tool"));
  round.RunFor(0.1);
  const Vec3 belly = round.Find("Pot")->GetTransform().Position();
  for (int step = 0; !round.Decided(); ++step) {
    // Each step moves 20 degrees along an ellipse, so the picture at step 18 is taken after one
    // full round.
    const float angle = glm::radians(20.f * static_cast<float>(step));
    round.GlideTo(round.ScreenPoint(belly + Vec3(1.2f * std::cos(angle), 0.8f * std::sin(angle), 0)), 0.07);
    if (step == 18)
      round.Photograph("half");
  }
  EXPECT_EQ(round.Outcome(), EMinigameOutcome::Win);
}

TEST_P(KitchenMinigames, AllThreePotatoesAreBrushedClean) {
  MinigameRound round("MG_SpudDig", GetParam());
  for (const char* spud : {"TopSpud", "MiddleSpud", "LowSpud"}) {
    // Checked before each potato, so the win cannot come until the third has been brushed.
    EXPECT_FALSE(round.Decided());
    const Vec3 place = round.Find(spud)->GetTransform().Position(), reach(0.7f, 0, 0);
    round.Stroke({place - reach, place + reach}, 0.6);
    round.Photograph("half");
  }
  EXPECT_EQ(round.Outcome(), EMinigameOutcome::Win);
}

TEST_P(KitchenMinigames, IcingFollowsTheDots) {
  MinigameRound round("MG_PieIcing", GetParam());
  std::vector<Vec3> way;
  for (const auto& dot : round.FindAll("Curl/Dot"))
    way.push_back(dot->GetTransform().Position());
  // Nine dots would split into four and five. The icing may be laid in two strokes, and the first
  // alone must not decide the round.
  const auto middle = way.begin() + std::ssize(way) / 2;
  round.Stroke({way.begin(), middle}, 0.1);
  round.Photograph("half");
  EXPECT_FALSE(round.Decided());
  round.Stroke({middle, way.end()}, 0.1);
  EXPECT_EQ(round.Outcome(), EMinigameOutcome::Win);
}

class IdleCook : public testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(In, IdleCook,
                         testing::Values("MG_PodSorter", "MG_JamLid", "MG_CopperPot", "MG_SpudDig", "MG_PieIcing"));

TEST_P(IdleCook, Loses) {
  // No input is given at all.
  EXPECT_EQ(MinigameRound(GetParam(), MinigameRound::LowestLevel).Outcome(), EMinigameOutcome::Lose);
}

} // namespace
