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
  const auto skinScale = [&] { return round.Find("YellowSeed/Skin")->GetTransform().LocalScale().x; };

  // A first try goes straight for the pot, as a person's does: pressed where the seed is drawn, with no pause. The seed
  // squashes and lifts at once, and the cane that it rests on lets it slide along towards the finger, no further.
  const auto yellow = round.Find("YellowSeed");
  const Vec3 start = yellow->GetTransform().Position();
  round.PressAt(round.PlaceOf(yellow));
  round.GlideTo(round.ScreenPoint(potOf("Yellow")), 0.4);
  EXPECT_GT(skinScale(), 1.1f) << "A held seed looks as if it were lying there";
  round.Photograph("held");
  const Vec3 slid = yellow->GetTransform().Position();
  EXPECT_NEAR(slid.y, start.y, 0.1f) << "It stays on its cane";
  EXPECT_GT(slid.x, start.x + 0.3f) << "It follows the finger along the cane";
  round.RunFor(0.2);
  round.Release();
  round.RunFor(0.4);
  EXPECT_NEAR(skinScale(), 1, 0.02f) << "Let go, it settles";

  // Then along the dots that show the way, round the end of the canes and down.
  EXPECT_TRUE(round.TryFind("Way")) << "Nothing shows the way round the canes";
  for (const std::string colour : {"Red", "Yellow", "Plum"})
    if (const auto seed = round.TryFind(colour + "Seed")) {
      round.PressAt(round.PlaceOf(seed));
      for (const Vec3& point :
           {Vec3(1.7f, 2, 0), Vec3(1.5f, 0.3f, 0), Vec3(-1.5f, 0.2f, 0), Vec3(-1.5f, -1.6f, 0), potOf(colour)})
        round.GlideTo(round.ScreenPoint(point), 0.25);
      round.RunFor(0.2);
      round.Release();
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
