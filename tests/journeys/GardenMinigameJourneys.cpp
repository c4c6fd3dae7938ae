#include "engine/scene/Transform.h"
#include "support/MinigameRound.h"

#include <gtest/gtest.h>

using namespace Engine;
using Kivo4::EMinigameOutcome;
using Testing::MinigameRound;

namespace {

class GardenMinigames : public testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Level, GardenMinigames,
                         testing::Values(MinigameRound::LowestLevel, MinigameRound::HighestLevel));

TEST_P(GardenMinigames, ButtonsAreFastenedAtAPersonsPace) {
  MinigameRound round("MG_RedButtonFrenzy", GetParam());
  int taps = 0;
  for (; !round.Decided(); ++taps) {
    round.RunFor(0.5);
    round.TapAt(round.PlaceOf("Buttons/LooseButton"));
  }
  EXPECT_EQ(taps, GetParam() == 0 ? 4 : 8);
  EXPECT_EQ(round.Outcome(), EMinigameOutcome::Win);
}

/// Into the middle of a pot as drawn, not onto the point that its origin marks.
Vec3 MiddleOfPot(const MinigameRound& round, const std::string& colour) {
  return round.Find(colour + "Pot")->GetTransform().Position() - Vec3(0, 0.5f, 0);
}

Vec3 PlaceOf(const MinigameRound& round, std::string_view name) {
  return round.Find(name)->GetTransform().Position();
}

TEST_P(GardenMinigames, EachSeedIsDraggedStraightIntoItsPot) {
  MinigameRound round("MG_SeedTray", GetParam());
  // A newcomer first watches the hand once round: it takes the yellow seed and carries it down into its pot.
  float nearestSeed = 9, nearestPot = 9;
  for (int frame = 0; frame < 44; ++frame, round.RunFor(0.05)) {
    nearestSeed = std::min(nearestSeed, glm::distance(PlaceOf(round, "Hand"), PlaceOf(round, "YellowSeed")));
    nearestPot = std::min(nearestPot, glm::distance(PlaceOf(round, "Hand"), MiddleOfPot(round, "Yellow")));
  }
  EXPECT_LT(nearestSeed, 0.3f) << "The hint does not take hold of a seed";
  EXPECT_LT(nearestPot, 0.6f) << "The hint does not end in the seed's pot";

  // Then each seed goes, in a straight drag at a person's pace, into its own pot, in the time that every level gives.
  for (const std::string colour : {"Red", "Plum", "Yellow"})
    if (const auto seed = round.TryFind(colour + "Seed")) {
      round.Carry({seed->GetTransform().Position(), MiddleOfPot(round, colour)}, 0.8);
      round.RunFor(0.3);
      EXPECT_FALSE(round.TryFind(colour + "Seed")) << colour << " is not planted";
    }
  EXPECT_EQ(round.Outcome(), EMinigameOutcome::Win);
}

TEST(GardenMinigame, AHeldSeedFollowsTheFingerAndGoesBackWhenLetGoAwayFromItsPot) {
  MinigameRound round("MG_SeedTray", MinigameRound::LowestLevel);
  const auto skinScale = [&] { return round.Find("RedSeed/Skin")->GetTransform().LocalScale().x; };
  const Vec3 shelf = PlaceOf(round, "RedSeed");
  const Vec3 otherPot = MiddleOfPot(round, "Yellow");
  round.PressAt(round.ScreenPoint(shelf));
  round.GlideTo(round.ScreenPoint(otherPot), 0.5);
  round.RunFor(0.2);
  EXPECT_GT(skinScale(), 1.1f) << "A held seed looks as if it were lying there";
  round.Photograph("held");
  EXPECT_LT(glm::distance(PlaceOf(round, "RedSeed"), otherPot), 0.2f) << "It does not follow the finger";
  round.Release();
  round.RunFor(0.5);
  EXPECT_LT(glm::distance(PlaceOf(round, "RedSeed"), shelf), 0.05f) << "Let go, it stays where it was left";
  EXPECT_NEAR(skinScale(), 1, 0.02f) << "Let go, it settles";

  // Brought over its own pot, a little above the rim, it drops in.
  round.Carry({shelf, PlaceOf(round, "RedPot") + Vec3(0, 1, 0)});
  round.RunFor(0.3);
  EXPECT_FALSE(round.TryFind("RedSeed")) << "It is not planted";
  EXPECT_FALSE(round.Decided());
}

TEST_P(GardenMinigames, TheBeeVisitsEveryBud) {
  MinigameRound round("MG_BeeRound", GetParam());
  std::vector<Vec3> way{round.Find("Bee")->GetTransform().Position()};
  for (const auto& bud : round.FindAll("Bud"))
    way.push_back(bud->GetTransform().Position());
  round.Stroke(way, 0.4);
  EXPECT_EQ(round.Outcome(), EMinigameOutcome::Win);
}

class IdleGardener : public testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(In, IdleGardener, testing::Values("MG_RedButtonFrenzy", "MG_SeedTray", "MG_BeeRound"));

TEST_P(IdleGardener, Loses) {
  EXPECT_EQ(MinigameRound(GetParam(), MinigameRound::LowestLevel).Outcome(), EMinigameOutcome::Lose);
}

} // namespace
