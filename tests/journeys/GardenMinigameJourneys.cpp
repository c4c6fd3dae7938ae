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

TEST_P(GardenMinigames, SeedsGoRoundTheCanesIntoTheirPots) {
  MinigameRound round("MG_SeedTray", GetParam());
  // Into the middle of a pot as drawn, not onto the point that its origin marks.
  const auto potOf = [&](const std::string& colour) {
    return round.Find(colour + "Pot")->GetTransform().Position() - Vec3(0, 0.5f, 0);
  };
  // A first try goes straight for the pot. The cane that the seed rests on stops it, but no seed is shoved along it.
  std::vector<Ref<GameObject>> seeds;
  std::vector<Vec3> before;
  for (const char* name : {"RedSeed", "YellowSeed", "PlumSeed"})
    if (const auto seed = round.TryFind(name)) {
      seeds.push_back(seed);
      before.push_back(seed->GetTransform().Position());
    }
  round.Carry({before.front(), potOf("Red")}, 0.5);
  for (size_t seed = 0; seed < seeds.size(); ++seed)
    EXPECT_LT(glm::distance(seeds[seed]->GetTransform().Position(), before[seed]), 0.3f) << seeds[seed]->Name();

  for (const std::string colour : {"Red", "Yellow", "Plum"})
    if (const auto seed = round.TryFind(colour + "Seed")) {
      round.Carry({seed->GetTransform().Position(),
                   {1.7f, 2, 0},
                   {1.4f, 0.2f, 0},
                   {-1.5f, 0.1f, 0},
                   {-1.3f, -1.6f, 0},
                   potOf(colour)},
                  0.25);
      round.RunFor(0.3);
    }
  EXPECT_EQ(round.Outcome(), EMinigameOutcome::Win);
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
