/*
 * Reports wins and losses to the minigame session and checks what follows from them: the order of
 * the games, coins, lives, revives, difficulty, modifiers and bean powers. BareSession supplies
 * the steps, with Begin starting afresh and WinRound or Lose standing for a finished round. The
 * modifier and power systems are shared instances, so Begin resets the modifiers each time. As no
 * round is played, tests call OnPreMinigame themselves where a modifier or power has to take
 * effect.
 */
#include "backend/ServerService.h"
#include "core/settings/Kivo4ServerSettings.h"
#include "events/EventManager.h"
#include "events/MinigameEvents.h"
#include "framework/services/Service.h"
#include "minigames/records/BeanPower.h"
#include "minigames/round/BeanPowerEffectSystem.h"
#include "minigames/round/MinigameModifierSystem.h"
#include "player/CollectablesService.h"
#include "support/ScreenTest.h"

using namespace Engine;
using namespace Kivo4;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;

namespace {

/// A session whose rounds are only reported, never played.
class BareSession : public Testing::ScreenTest {
public:
  explicit BareSession(std::string bean = {}) : ScreenTest("PNL_DailyQuests", {.equippedBean = std::move(bean)}) {
    using Offer = Events::ShowNoMoreLivesScreenEvent;
    EventManager::Listen<Offer>(EventManager::RecordCallback<Offer>([this](const Offer&) { ++revivesOffered; }));
  }

  // Can be called again within a test: it closes the running session first, because a start during
  // a running one may be refused.
  void Begin(EPlaylistModes mode = EPlaylistModes::Default, int lives = 3) {
    Await(Session().EndMinigamesSession(false));
    MinigameModifierSystem::Instance()->ResetAll();
    Await(Session().DownloadSpecificPlaylist("TumbleField"));
    const auto playlist = Session().FindPlaylistOrFirst("TumbleField");
    // The lives have to be in the playlist before the session is started with it.
    playlist->PlayerLives = lives;
    Session().StartMinigamesSession(playlist, mode, true);
  }
  // Returns the recap so that a test can still mark it after the loss. The local pointer ends with
  // this function, so the reference is good only while the session holds the recap.
  MinigameOutcomeRecap& Lose() {
    const auto recap =
        std::make_shared<MinigameOutcomeRecap>(EMinigameOutcome::Lose, 0, MinigameScoreVariable{}, 5, false);
    Await(Session().MinigameCompleted({}, recap, EMinigameRating::None));
    return *recap;
  }
  static BeanPowerEffectSystem& Powers() { return *BeanPowerEffectSystem::Instance(); }
  // Tests change the effect list of this power in place, before the round's start applies it.
  static BeanPower& Power() { return *Service::Get<CollectablesService>()->GetEquipedBeanPower(); }
  static void SetTutorialStep(int step) { ServerService::User()->SecondaryData()->NextFTUEStep = step; }

  // Begin does not reset this, so a test with several sessions clears it between them.
  int revivesOffered = 0;
};

TEST(MinigameSession, ARandomCycleDealsEveryMinigameBeforeAnyComesAgain) {
  BareSession game;
  game.Begin();
  std::set<std::vector<std::string>> orders;
  for (int cycle = 0; cycle < 12; ++cycle) {
    game.RunFrames(); // Each result reseeds the generator from the clock.
    // Elements in braces are evaluated from left to right, so the vector holds the games in the
    // order in which they were won.
    const std::vector order{game.WinRound(0), game.WinRound(0), game.WinRound(0)};
    EXPECT_THAT(order, testing::UnorderedElementsAre("TumbleField1", "TumbleField2", "TumbleField3"));
    orders.insert(order);
  }
  // Three games have six orders. If these are equally likely, twelve cycles all come out alike
  // about once in 360 million runs.
  EXPECT_GT(orders.size(), 1u);
}

TEST(MinigameSession, ASessionPaysACoinForTenPointsAndAtLeastOne) {
  BareSession game;
  EXPECT_EQ(game.Session().SessionCoinsEarned(), 0);
  // A coin is paid for each full ten points, with a minimum of one: 1239 gives 123, 19 gives 1,
  // and even -30 gives 1.
  for (const auto& [score, coins] : {std::pair{-30, 1}, {19, 1}, {20, 2}, {1239, 123}}) {
    game.Begin();
    game.WinRound(score);
    EXPECT_EQ(game.Session().SessionCoinsEarned(), coins) << score;
    // The purse keeps the coins of earlier passes, so the payment is measured as a difference
    // around the sending.
    const int before = game.host->Coins();
    game.Await(game.Session().SendMinigameSessionToBackend());
    EXPECT_EQ(ServerService::User()->Currency().Coins() - before, coins) << score;
  }
}

TEST(MinigameSession, RevivesAreOfferedUpToTheLimitAndNeitherInAChallengeNorInTheFirstLesson) {
  BareSession game;
  Kivo4ServerSettings::Settings()->Shared.NumLivesPruchaseable = 2;
  game.Begin(EPlaylistModes::Default, 2);
  // The first of two lives goes and one is left, so there is nothing to revive yet.
  game.Lose();
  EXPECT_EQ(game.revivesOffered, 0);
  // Each pass loses the last life, marks that loss as revived and gives one life back. All three
  // losses end at zero lives, but with a limit of 2 the third brings no offer.
  for (int i = 0; i < 3; ++i) {
    game.Lose().RevivesUsed = true;
    game.Session().AddMinigameLives(1);
  }
  EXPECT_EQ(std::exchange(game.revivesOffered, 0), 2);

  // With a single life the first loss ends the session, in the challenge as in the tutorial, and
  // the count cleared above must stay at zero.
  game.Begin(EPlaylistModes::OneVsOne, 1);
  game.Lose();
  game.SetTutorialStep(3);
  game.Begin(EPlaylistModes::Default, 1);
  game.Lose();
  EXPECT_EQ(game.Session().Lives(), 0);
  EXPECT_EQ(game.revivesOffered, 0);
}

TEST(MinigameSession, ALifeSaveRolledInTheTutorialIsNotKeptForLater) {
  BareSession game("Kerfloo");
  // A value of 1 makes the rescue certain, so the test does not depend on luck.
  game.Power().BeanPowerEffectList.at(0)->Value = 1;
  game.SetTutorialStep(3);
  game.Begin();
  ASSERT_TRUE(game.Powers().ShouldSaveLife());
  game.Lose();
  game.SetTutorialStep(99);
  // Three lives less two losses leave one. If the rescue rolled during the tutorial were still
  // waiting, this loss would be forgiven and two would remain.
  game.Lose();
  EXPECT_EQ(game.Session().Lives(), 1);
}

TEST(MinigameSession, ARefusedStartLeavesTheRunningChallengeAlone) {
  BareSession game;
  game.Await(game.Session().DownloadSpecificPlaylist("OneVsOne"));
  game.Session().StartMinigamesSession("FIRST", true);
  game.WinRound(40);
  // Comes while FIRST is still running, so neither its name nor a fresh score may replace what is
  // there.
  game.Session().StartMinigamesSession("SECOND", false);

  std::string sent;
  // Copies the body of the request and returns no reply of its own. It has to be in place before
  // the result is sent.
  game.host->intercept = [&sent](const std::string& name, const HttpRequest& request) {
    if (name == "SetOneVsOneState")
      sent = request.body;
    return std::nullopt;
  };
  game.AllowErrors("");
  // The task is kept in a variable but not awaited, since the test needs the request and not its
  // outcome.
  const Task<> report = game.Session().SendOneVsOneResultToBackend();
  game.WaitUntil([&sent] { return !sent.empty(); });
  EXPECT_THAT(sent, testing::HasSubstr("FIRST"));
  EXPECT_EQ(game.Session().SessionAccruedScore(), 40);
}

TEST(MinigameSession, TheDifficultyRoundsHalvesUpAndIgnoresAnOrdinaryPlayersOverride) {
  BareSession game;
  game.Session().OverrideDifficulty(true, 7);
  // Rounding to the nearest gives 2 here and 3 for 2.5, where rounding halves to even would give
  // 2. An override that took effect would show as 7 in both checks.
  game.Session().IncreaseDifficultyModifier(2.49f);
  EXPECT_EQ(game.Session().CalculateDifficultyLevel(), 2);
  // Increases add up, so without the reset the second check would see 4.99 and get 5.
  game.Session().ResetDifficultyModifier();
  game.Session().IncreaseDifficultyModifier(2.5f);
  EXPECT_EQ(game.Session().CalculateDifficultyLevel(), 3);
}

TEST(MinigameModifiers, OneStartsEveryThirdRoundAndLastsUntilTheNext) {
  BareSession game;
  game.Begin();
  const auto modifiers = MinigameModifierSystem::Instance();
  std::string rounds;
  for (int round = 0; round < 8; ++round) {
    modifiers->OnPreMinigame();
    // N marks a round in which a modifier starts, c one in which it carries on, and a dash one
    // without any. Rounds are counted from 0, so the starts fall on 3 and 6.
    rounds += modifiers->ModifierActivated() ? 'N' : modifiers->IsReactivatingModifier() ? 'c' : '-';
    game.WinRound(0);
  }
  EXPECT_EQ(rounds, "---NccNc");
  EXPECT_EQ(game.Session().CalculateDifficultyLevel(), 2);
}

TEST(BeanPowers, OneTimeEffectsComeOnceInASessionAndNothingComesInAChallenge) {
  BareSession game("Chumbly");
  const auto points = std::make_shared<MinigameModifierEffects>();
  points->Effect = EModifierEffect::PointAdjustment;
  points->Value = 12.9f;
  auto& effects = game.Power().BeanPowerEffectList;
  // Goes in beside the bean's own effects, one of which gives the extra life seen below.
  effects.insert(effects.begin(), points);

  // In the two modes with powers, lives go from 3 to 4 in the first round and stay there in the
  // second, while the score bonus is 12 each time, cut down from 12.9 and not added up. The last
  // entry shows that a new session grants the extra life again.
  for (const auto& [mode, lives, score] :
       {std::tuple{EPlaylistModes::Default, 4, 12}, {EPlaylistModes::OneVsOne, 3, 0}, {EPlaylistModes::LTE, 4, 12}}) {
    game.Begin(mode);
    for (int round = 0; round < 2; ++round) {
      game.Powers().OnPreMinigame();
      EXPECT_EQ(game.Session().Lives(), lives);
      EXPECT_EQ(game.Powers().ContinuousScorePowerValue(), score);
    }
  }
}

TEST(BeanPowers, ARemovedModifierIsBackInTheNextSession) {
  BareSession game("Yoppel");
  const auto modifiers = MinigameModifierSystem::Instance();
  game.Begin();
  game.Powers().OnPreMinigame();
  EXPECT_FALSE(modifiers->ModifierIsInRotation(EMinigameModifier::FasterFasterer));
  game.Begin();
  // Read before OnPreMinigame, since that call would let the power remove the modifier again.
  EXPECT_TRUE(modifiers->ModifierIsInRotation(EMinigameModifier::FasterFasterer));
}

TEST(BeanPowers, EachEffectThatComesUpChangesItsPartOfTheRound) {
  BareSession game("Chumbly");
  const auto upsideDown = std::make_shared<MinigameModifier>();
  upsideDown->Modifier = EMinigameModifier::UpsideDown;
  using enum EModifierEffect;
  using Check = std::function<float()>;
  // Each entry holds the effect, its value, the expected result and where to read it. Points lose
  // their fraction, so 5.7 becomes 5; lives are added to the three from Begin, so 2 becomes 5;
  // both kinds of time end up in the same value.
  const std::vector<std::tuple<EModifierEffect, float, float, Check>> cases{
      {PointAdjustmentOneTime, 5.7f, 5, [&] { return game.Powers().SingularScorePowerValue(); }},
      {PointAdjustment, 5, 0, [&] { return game.Powers().ContinuousScorePowerValue(); }},
      {PointPercentageAdjustment, 0.5f, 0.5f, [&] { return game.Powers().PercentageScorePowerValue(); }},
      {GeneralTimeAdjustment, 3, 3, [&] { return game.Powers().TimePowerValue(); }},
      {TapTimeAdjustment, 4, 4, [&] { return game.Powers().TimePowerValue(); }},
      {LifeAdjustment, 2, 5, [&] { return game.Session().Lives(); }},
      {LifeSavePercentage, 0.3f, 0.3f, [&] { return game.Powers().LifeSaverChance(); }},
      {ModifierActivationAdjustment, 0.4f, 0.4f,
       [] { return MinigameModifierSystem::Instance()->BeanPowerUpsideDownBonusChance; }},
  };
  for (const auto& [kind, value, expected, check] : cases) {
    SCOPED_TRACE(EnumName(kind));
    const auto effect = std::make_shared<MinigameModifierEffects>();
    effect->Effect = kind;
    effect->Value = value;
    // Chances of 0 and 1 take the luck out. PointAdjustment gets 0 and stands for an effect that
    // does not come up, so its expected result is 0 despite a value of 5.
    effect->ChanceOfEffect = kind == PointAdjustment ? 0 : 1;
    effect->GameModeSpecific = EMainMinigameComponent::Any;
    effect->MinigameModifierSpecific = upsideDown;
    // Replaces the whole list, so the bean's own extra life does not mix with the result of
    // LifeAdjustment.
    game.Power().BeanPowerEffectList = {effect};
    game.Begin();
    game.Powers().OnPreMinigame();
    EXPECT_FLOAT_EQ(check(), expected);
  }

  // Of several time effects the last one counts; they do not add up.
  game.Power().BeanPowerEffectList.clear();
  for (const float seconds : {3.0f, 5.0f}) {
    // The mode and modifier fields keep their defaults here, as a time effect does not need them
    // to apply.
    const auto effect = std::make_shared<MinigameModifierEffects>();
    effect->Effect = GeneralTimeAdjustment;
    effect->Value = seconds;
    effect->ChanceOfEffect = 1;
    game.Power().BeanPowerEffectList.push_back(effect);
  }
  game.Begin();
  game.Powers().OnPreMinigame();
  EXPECT_FLOAT_EQ(game.Powers().TimePowerValue(), 5);
}

} // namespace
