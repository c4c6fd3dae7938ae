#include "engine/scene/Transform.h"
#include "support/MinigameRound.h"

#include <gtest/gtest.h>

using namespace Engine;
using Kivo4::EMinigameOutcome;
using Testing::MinigameRound;

namespace {

class FeteMinigames : public testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Level, FeteMinigames,
                         testing::Values(MinigameRound::LowestLevel, MinigameRound::HighestLevel));

TEST_P(FeteMinigames, TheClocheMeetsEveryHailstone) {
  MinigameRound round("MG_HailCloche", GetParam());
  round.PressAt(round.PlaceOf("Cloche"));
  while (!round.Decided()) {
    const auto stones = round.Find("Hail")->Children();
    const auto lowest = std::ranges::find_if(stones, [](const auto& stone) { return stone->ActiveSelf(); });
    const float x = lowest == stones.end() ? 0 : (*lowest)->GetTransform().Position().x;
    round.MoveTo(round.ScreenPoint({x, 1.9f, 0}), 0.25);
  }
  round.Release();
  EXPECT_EQ(round.Outcome(), EMinigameOutcome::Win);
}

TEST_P(FeteMinigames, ShakingFillsTheBowl) {
  MinigameRound round("MG_FlourSieve", GetParam());
  round.Shake(1);
  round.Photograph("half");
  EXPECT_FALSE(round.Decided());
  round.Shake(1);
  EXPECT_EQ(round.Outcome(), EMinigameOutcome::Win);
}

TEST_P(FeteMinigames, HammeringSpaceFillsTheBowlAsHoldingItDoes) {
  MinigameRound round("MG_FlourSieve", GetParam());
  for (int tap = 0; tap < 40 && !round.Decided(); ++tap) {
    round.HoldKey(Key::Space);
    round.RunFor(0.1);
    round.HoldKey(Key::Space, false);
    round.RunFor(0.1);
  }
  EXPECT_EQ(round.Outcome(), EMinigameOutcome::Win);
}

TEST_P(FeteMinigames, ThePeaRollsRoundTheCarrotToTheSpoon) {
  MinigameRound round("MG_PeaPlate", GetParam());
  const Vec2 spoon = round.Find("Spoon")->GetTransform().Position();
  while (!round.Decided()) {
    const Vec2 pea = round.Find("Pea")->GetTransform().Position();
    const Vec2 way = (pea.y < 2.9f ? Vec2(glm::sign(spoon.x) * 1.8f, 3.2f) : spoon) - pea;
    round.Tilt(glm::round(Normalized(way)));
    round.RunFor(0.2);
  }
  EXPECT_EQ(round.Outcome(), EMinigameOutcome::Win);
}

TEST_P(FeteMinigames, PrizesArePickedInTheOrderTheyWentBy) {
  MinigameRound round("MG_RaffleShelf", GetParam());
  std::vector<std::string> seen;
  for (; !round.TryFind("Prizes"); round.RunFrames())
    for (const auto& prize : round.Find("Parade")->Children())
      if (prize->ActiveSelf() && (seen.empty() || seen.back() != prize->Name()))
        seen.push_back(prize->Name());
  EXPECT_EQ(seen.size(), GetParam() == 0 ? 3 : 4);
  for (const std::string& name : seen) {
    round.RunFor(0.6);
    round.Photograph("shelf");
    round.TapAt(round.PlaceOf("Prizes/" + name.substr(std::size("Passing") - 1)) + Vec2(0, 50));
  }
  EXPECT_EQ(round.Outcome(), EMinigameOutcome::Win);
}

TEST_P(FeteMinigames, OneStrokeStringsAllTheBunting) {
  MinigameRound round("MG_Bunting", GetParam());
  std::vector<Vec3> knobs;
  for (const char* knob : {"Knob1", "Knob2", "Knob3", "Knob4"})
    knobs.push_back(round.Find(knob)->GetTransform().Position());
  round.Stroke(knobs, 0.7);
  EXPECT_EQ(round.Outcome(), EMinigameOutcome::Win);
}

class IdleAtTheFete : public testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Game, IdleAtTheFete,
                         testing::Values("MG_HailCloche", "MG_FlourSieve", "MG_PeaPlate", "MG_RaffleShelf",
                                         "MG_Bunting"));

TEST_P(IdleAtTheFete, Loses) {
  EXPECT_EQ(MinigameRound(GetParam(), MinigameRound::LowestLevel).Outcome(), EMinigameOutcome::Lose);
}

} // namespace
