#include "engine/render/Bitmap.h"
#include "engine/scene/Transform.h"
#include "support/MinigameRound.h"
#include "ui/localisation/LocManager.h"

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

TEST(FeteMinigame, TheSpaceKeyIsNamedInThePlayersLanguage) {
  MinigameRound round("MG_FlourSieve", MinigameRound::LowestLevel);
  EXPECT_TRUE(round.Sees("Space"));
  // The name lies on the key's face, not under it.
  const Bitmap picture = round.Screenshot();
  const glm::ivec2 middle = round.PlaceOf("SpaceKey");
  int ink = 0;
  for (int x = middle.x - 40; x <= middle.x + 40; ++x)
    for (int y = middle.y - 8; y <= middle.y + 8; ++y)
      ink += picture.At(x, y).r < 120 && picture.At(x, y).g < 120;
  EXPECT_GT(ink, 40);
  round.Await(Nimbrel::Localisation::LocManager::SetLanguage(Nimbrel::Localisation::LocLanguages::German));
  round.RunFrames();
  round.Photograph("German");
  EXPECT_TRUE(round.Sees("Leertaste"));
  EXPECT_FALSE(round.Sees("Space"));
}

TEST(FeteMinigame, PeaPlatesClothReachesEveryEdgeOfTheWindow) {
  MinigameRound round("MG_PeaPlate", MinigameRound::LowestLevel);
  // The timer's bar lies over the top edge.
  round.Find("PNL_Minigame")->SetActive(false);
  for (const Vec2& size : {Vec2(360, 900), Vec2(405, 900), Vec2(540, 960), Vec2(720, 1280), Vec2(1280, 720)}) {
    round.Resize(size);
    const Bitmap picture = round.Screenshot();
    const int width = picture.width, height = picture.height;
    // The gingham's red lines cross every edge at least as often as the cream between them.
    const auto checkEdge = [&](std::string_view edge, int length, const std::function<Color32(int)>& pixel) {
      int checked = 0;
      for (int i = 0; i < length; ++i)
        checked += pixel(i).g < 225 && pixel(i).r > 200;
      EXPECT_GE(checked, length * 4 / 10) << edge << " edge at " << width << "x" << height;
    };
    checkEdge("bottom", width, [&](int x) { return picture.At(x, 0); });
    checkEdge("top", width, [&](int x) { return picture.At(x, height - 1); });
    checkEdge("left", height, [&](int y) { return picture.At(0, y); });
    checkEdge("right", height, [&](int y) { return picture.At(width - 1, y); });
  }
}

class IdleAtTheFete : public testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Game, IdleAtTheFete,
                         testing::Values("MG_HailCloche", "MG_FlourSieve", "MG_PeaPlate", "MG_RaffleShelf",
                                         "MG_Bunting"));

TEST_P(IdleAtTheFete, Loses) {
  EXPECT_EQ(MinigameRound(GetParam(), MinigameRound::LowestLevel).Outcome(), EMinigameOutcome::Lose);
}

} // namespace
