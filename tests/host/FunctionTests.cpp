/*
 * Drives the host's game functions through a client and checks what they answer, store and pay. A
 * test starts from Ann's new account with 500 coins and 50 gems, may set her progress or balance
 * directly through the host, and then compares balances, since these reveal a missing or double
 * payment. The virtual clock is advanced by the tests, so ages and event dates can be hit exactly.
 * Refusals take two forms, a reply whose result says no and a call that fails with HardFailure,
 * and the expectations tell them apart.
 */
#include "host/HostFixture.h"

namespace {

using namespace Engine;
using namespace Kivo4;
using namespace Sdk::PlayFab;
using namespace Testing;

// The helpers act for Ann. The inherited constructors let derived fixtures pass another title or
// allow developers.
class HostFunctionTest : public HostFixture {
protected:
  using HostFixture::HostFixture;

  bool Buy(const std::string& item, const std::string& area = "A_TumbleField") {
    return ann.Run<PurchaseAreaItem>({.EnvironmentId = "E_GrassyForest", .AreaId = area, .AreaItemId = item})
        .PurchaseSuccessful;
  }
  // Uses the untyped call, so a test can compare two whole replies. With an unfinished area the
  // call throws instead of returning.
  Json CompleteFirstArea() {
    return ann.Run("CompleteArea", {{"EnvironmentId", "E_GrassyForest"}, {"AreaId", "A_TumbleField"}});
  }
  // Reads the host's stored record, not a reply. Both lists must hold an entry, because back() on
  // an empty vector is undefined; the last entry is the area now being built.
  std::string ActiveArea() {
    return host.Stored<WorldPlayerData>(ann.Id()).EnvironmentsProgress.back()->AreasProgress.back()->AreaId;
  }
  void Play(int score, EPlaylistModes mode = EPlaylistModes::LTE) {
    ann.Run<MinigameSessionCompleted>({.MinigameSessionCompleted = {mode, score}});
  }
  // The request asks for 9999 gems and claims a podium place each time. The tests expect 20 or 30
  // gems, so a host that believed the request would fail them.
  bool ClaimEventPrize(bool topThree = false) {
    return ann
        .Run<ClaimReward>(
            {.Reward = {{EReward::Gems, 9999}}, .IsLTE = true, .IsTopThreeCheck = topThree, .PlayerWasTopThree = true})
        .RewardGranted;
  }
  // Positions count from 0, so 2 means third place. The result is -1 if Ann is not among the first
  // 100 entries, for example when no score of hers counted for that statistic.
  int Place(const std::string& statistic) {
    const auto board = ann.Call(GetLeaderboardRequest{statistic, 0, 100}).Leaderboard;
    const auto own = std::ranges::find(board, ann.Id(), &PlayerLeaderboardEntry::PlayFabId);
    return own == board.end() ? -1 : own->Position;
  }
  UserCoreData Core() { return host.Stored<UserCoreData>(ann.Id()); }
};

// A purchase is turned down if an earlier item is missing, the area is not open, the item is
// unknown or the coins run short. Each of these answers false and does not throw.
TEST_F(HostFunctionTest, AnAreaItemIsPaidOnceAndOnlyWhenOnOffer) {
  EXPECT_FALSE(Buy("PumpkinPatch")) << "needs the hay bales";
  EXPECT_FALSE(Buy("WonkyTent", "A_CampCatastrophe"));
  const Json refusal = ann.Run(
      "PurchaseAreaItem", {{"EnvironmentId", "E_GrassyForest"}, {"AreaId", "A_TumbleField"}, {"AreaItemId", "Moon"}});
  EXPECT_EQ(refusal, ParseJson(R"({"JsonLogs": "", "BlunkError": 5, "PurchaseSuccessful": false})"));

  // HayBales is bought twice and succeeds twice, but the sum below charges three prices: 500 - 400
  // leaves 100 coins, too few for RedTractor.
  for (const char* item : {"HayBales", "HayBales", "PumpkinPatch", "StrawScarecrow"})
    EXPECT_TRUE(Buy(item));
  EXPECT_FALSE(Buy("RedTractor")) << "too few coins";
  EXPECT_EQ(Coins(ann), 500 - 100 - 130 - 170);
  // The area still lacks items, so completing it is an error and not a quiet refusal.
  EXPECT_HOST_ERROR(CompleteFirstArea(), HardFailure);
}

// Four items are in place, so OldWindmill is the last one. Buying it does not move Ann on; the
// area changes only with the CompleteArea call.
TEST_F(HostFunctionTest, ABuiltAreaFreesItsBeanAndOpensTheNextOnce) {
  host.Prepare(ann.Id(), {.itemsPlaced = 4});
  EXPECT_TRUE(Buy("OldWindmill"));
  EXPECT_EQ(ActiveArea(), "A_TumbleField");
  const Json result = CompleteFirstArea();
  EXPECT_EQ(result["UserSecondaryData"]["FirstAreaCompleted"], true);
  EXPECT_EQ(result["UserSecondaryData"]["NextFTUEStep"], 99);
  // Repeating the call must give the same reply and open nothing further, so a client may safely
  // send it again after losing an answer.
  EXPECT_EQ(CompleteFirstArea(), result);
  EXPECT_EQ(ActiveArea(), "A_CampCatastrophe");
  // Ann starts with two inventory entries and completing the area added Flimp. Granting Flimp
  // again must leave three entries, not four.
  ann.Run<GrantItem>({.ItemId = "Flimp", .Amount = 1});
  EXPECT_EQ(ann.Call(GetUserInventoryRequest()).Inventory.size(), 3u);
}

// Login does the work of CompleteArea when it finds every item placed: with two areas done and the
// third built, the fourth becomes active and the third's bean is handed over.
TEST_F(HostFunctionTest, ALoginCompletesAnAreaLeftBuiltAndTheWorldEnds) {
  host.Prepare(ann.Id(), {.areasCompleted = 2, .itemsPlaced = 5});
  ann.LogIn();
  EXPECT_EQ(ActiveArea(), "A_Freezerville");
  EXPECT_TRUE(host.Owns("Dribbin", ann.Id()));

  // With nine areas done there is nothing left to place, so no set of quests may ask for it.
  // Several days are sampled because each day brings a new set.
  host.Prepare(ann.Id(), {.areasCompleted = 9});
  ann.LogIn();
  EXPECT_EQ(ActiveArea(), "A_Blunkville");
  for (int day = 0; day < 5; ++day, PassHours(24))
    for (const auto& quest : ann.Run<GetDailyQuests>().DailyQuests)
      EXPECT_NE(quest.QuestId, EDailyQuestID::PlaceItemIn);
}

// A session pays a tenth of its score, rounded down, and at least one coin: 2409 gives 240, 800
// gives 80 and -30 gives 1. The lower scores that follow do not replace the best one.
TEST_F(HostFunctionTest, ASessionPaysCoinsAndKeepsTheBestScore) {
  for (const int score : {2409, 800, -30})
    Play(score, EPlaylistModes::Default);
  EXPECT_EQ(Coins(ann), 500 + 240 + 80 + 1);
  EXPECT_EQ(Core().CurrentScore, 2409);
  EXPECT_EQ(Place("GlobalHighScore"), 2);
  EXPECT_EQ(Place("LimitedTimeEvent"), -1);
}

// The goal prize is claimed by the player while the event runs, whereas the podium prize is paid
// by the first login after it. Claiming below the goal is an error; claiming twice is an ordinary
// false.
TEST_F(HostFunctionTest, AnEventPaysItsGoalOnceAndItsPodiumWhenTheNextBegins) {
  Play(1500);
  EXPECT_HOST_ERROR(ClaimEventPrize(), HardFailure);
  Play(1500);
  EXPECT_EQ(Core().TotalLTEScore, 3000);
  EXPECT_TRUE(ClaimEventPrize());
  // Replaces the stored record with a blank one, in which the prize is unclaimed and the score is
  // 0. The claim must still be refused.
  ann.Call(SetObjectsRequest{ann.Entity(), {{"UserCoreData", ToJson(UserCoreData())}}});
  EXPECT_FALSE(ClaimEventPrize()) << "a stale save must not renew the prize";
  EXPECT_FALSE(ClaimEventPrize(true)) << "the event still runs";
  EXPECT_EQ(Gems(ann), 50 + 20);

  PassHours(4 * 7 * 24); // The same event's name comes round again.
  // The first login settles the old event with 30 gems and clears its score and claim flag. The
  // second shows that settling is not repeated.
  ann.LogIn();
  ann.LogIn();
  EXPECT_EQ(Gems(ann), 50 + 20 + 30);
  EXPECT_EQ(Core().TotalLTEScore, 0);
  EXPECT_FALSE(Core().LTEBaseRewardClaimed);
  EXPECT_EQ(Place("LimitedTimeEvent"), -1);
}

class HostWithOneEventTest : public HostFunctionTest {
protected:
  HostWithOneEventTest() : HostFunctionTest(WithOneEvent()) {}

  // Must be static, because it runs to make the base's argument, before this object's base exists.
  // The event is copied so that the dates are set on the copy and not on the title's weekly event.
  static Host::Title WithOneEvent() {
    Host::Title title = GameTitle();
    auto event = std::make_shared<LimitedTimeEventSettings>(title.weeklyEvents[0]);
    event->StartDateTimeUTC = {2030, EMonth::March, 5};
    event->EndDateTimeUTC = {2030, EMonth::March, 6};
    title.settings.LimitedTimeEventArray = {event};
    return title;
  }
};

// The clock starts at noon on 4 March 2030, the day before the event. Each 24 hours moves it to
// noon on the 5th, when 2600 and 2100 count, and then on the 6th, when the event is over. Both
// scores of 9000 fall outside.
TEST_F(HostWithOneEventTest, OnlyScoresWithinTheDatesCountAndTheHostJudgesThePodium) {
  const HostClient bob = Join("Bob");
  Play(9000);
  PassHours(24);
  Play(2600);
  bob.Run<MinigameSessionCompleted>({.MinigameSessionCompleted = {EPlaylistModes::LTE, 2100}});
  PassHours(24);
  Play(9000);
  EXPECT_EQ(Place("LimitedTimeEvent"), 2);

  // Bob's request says he was in the top three, but his 2100 is below Ann's 2600, which stands
  // third. He gets nothing, yet the claim is marked as settled.
  EXPECT_FALSE(bob.Run<ClaimReward>({.IsLTE = true, .IsTopThreeCheck = true, .PlayerWasTopThree = true}).RewardGranted);
  EXPECT_TRUE(host.Stored<UserCoreData>(bob.Id()).LTETopThreeRewardClaimed);
  EXPECT_TRUE(ClaimEventPrize(true));
  EXPECT_FALSE(ClaimEventPrize(true));
  EXPECT_TRUE(ClaimEventPrize());
  EXPECT_EQ(Gems(ann), 50 + 30 + 20);
}

// Each quest goes from open to completed to claimed. Completing it again still answers true, while
// claiming early or twice answers false.
TEST_F(HostFunctionTest, QuestsPayOnceAndAreRenewedAfterADay) {
  const auto complete = [&](EDailyQuestID quest) {
    return ann.Run<CompleteDailyQuest>({.DailyQuestName = quest}).QuestCompleted;
  };
  const auto claim = [&](EDailyQuestID quest) {
    return ann.Run<ClaimDailyQuestReward>({.QuestName = quest, .QuestReward = {EReward::Gems, 9999}}).RewardClaimed;
  };
  // Half a second past noon makes the generation time fractional, while the stored text keeps
  // whole seconds. The renewal check at the end depends on this difference.
  clock->Advance(0.5);
  const auto set = ann.Run<GetDailyQuests>();
  ASSERT_EQ(set.DailyQuests.size(), 4u);
  EXPECT_EQ(set.QuestGenerationTime, "3/4/2030 12:00:00 PM");
  EXPECT_EQ(Core().QuestCreationTime, set.QuestGenerationTime);
  EXPECT_EQ(host.Stored<UserDailyQuestData>(ann.Id()).SpecificEnvironmentAdventureRequired, "Grassy Forest");
  EXPECT_FALSE(complete(EDailyQuestID::CompleteAllQuests));
  EXPECT_FALSE(complete(EDailyQuestID::error));

  // The first three are ordinary quests; the fourth, CompleteAllQuests, cannot be completed by
  // request. It stays unclaimable even in the third round, with two quests done, and pays 10 gems
  // after the loop, not the 9999 requested.
  int coins = 500;
  for (const auto& [quest, reward] : std::span(set.DailyQuests).first(3)) {
    EXPECT_FALSE(claim(quest));
    EXPECT_FALSE(claim(EDailyQuestID::CompleteAllQuests));
    EXPECT_TRUE(complete(quest));
    EXPECT_TRUE(claim(quest));
    EXPECT_TRUE(complete(quest));
    EXPECT_FALSE(claim(quest));
    coins += reward.Amount;
  }
  EXPECT_TRUE(claim(EDailyQuestID::CompleteAllQuests));
  EXPECT_EQ(Coins(ann), coins);
  EXPECT_EQ(Gems(ann), 60);

  // The age counts from the stored 12:00:00. After 0.5 + 86399 seconds it is 86399.5, still under
  // a day; another 0.5 makes exactly 86400 and renews the set, although only 86399.5 seconds have
  // passed since it was made.
  clock->Advance(24 * 3600 - 1);
  EXPECT_FALSE(ann.Run<GetDailyQuests>().DidGenerateNewQuests);
  clock->Advance(0.5);
  EXPECT_TRUE(ann.Run<GetDailyQuests>().DidGenerateNewQuests);
  EXPECT_THAT(host.Stored<UserDailyQuestData>(ann.Id()).DailyQuestRewardClaimed, testing::Each(false));
}

// Zindle costs 60 gems, more than the 50 Ann starts with, and cannot be equipped before she owns
// it. The second purchase of it succeeds without a charge, while each life costs 5 again.
TEST_F(HostFunctionTest, GemsBuyABeanOnceAndALifeEachTime) {
  const auto buy = [&](const std::string& item, int amount = 1) {
    ann.Run<PurchaseCatalogueItem>({.ItemId = item, .Amount = amount});
  };
  const auto equip = [&] { return !ann.Run<SetUsersEquipedBean>({.BeanID = "Zindle"}).IsRefusal(); };
  EXPECT_HOST_ERROR(buy("Zindle"), HardFailure);
  EXPECT_FALSE(equip());
  host.Prepare(ann.Id(), {.gems = 100});
  for (const char* item : {"Zindle", "Zindle", "kivo4_minigameLife_0", "kivo4_minigameLife_0"})
    buy(item);
  EXPECT_HOST_ERROR(buy("Flimp"), HardFailure);
  EXPECT_HOST_ERROR(buy("kivo4_minigameLife_0", -1), HardFailure);
  // At 40 gems each the true cost is 4,294,967,320, which is 24 more than 2^32. Ann holds 30 gems,
  // so a 32-bit product would look affordable.
  EXPECT_HOST_ERROR(buy("kivo4_minigameLife_3", 107'374'183), HardFailure) << "its cost wraps to 24 in 32 bits";
  EXPECT_EQ(Gems(ann), 100 - 60 - 5 - 5);
  EXPECT_EQ(ann.Call(GetUserInventoryRequest()).Inventory.size(), 3u);
  EXPECT_TRUE(equip());
  EXPECT_EQ(Join("Bob").Run<GetUserInfo>({.UserDisplayName = "Ann"}).EquippedBeanName, "Zindle");
}

// Checks the bounds on both sides: a bean after exactly five adverts, and currency up to 1000 but
// not 1001.
TEST_F(HostFunctionTest, AdvertsPayWithinLimits) {
  const auto grant = [&](const std::string& bean) { ann.Run<GrantItem>({.ItemId = bean, .Amount = 1}); };
  // The grant is tried before each advert, so it fails with 0 to 4 watched. Only the fifth advert
  // makes the grant after the loop valid.
  for (int watched = 1; watched <= 5; ++watched) {
    EXPECT_HOST_ERROR(grant("Grimbo"), HardFailure);
    EXPECT_EQ(ann.Run<WatchedAdForBeanReward>({.BeanID = "Grimbo"}).NumWatched, watched);
  }
  grant("Grimbo");
  EXPECT_TRUE(host.Owns("Grimbo", ann.Id()));
  for (const char* item : {"Toodlum", "Kerfloo", "AdRemoval"})
    EXPECT_HOST_ERROR(grant(item), HardFailure);

  // The two accepted payments give 500 + 100 + 1000 = 1600 coins, so the refused ones after them
  // added nothing.
  ann.Run<ClaimReward>({.Reward = {{EReward::Coins, 100}}});
  ann.Run<GrantCurrency>({.CurrencyName = "CN", .Amount = 1000});
  EXPECT_HOST_ERROR(ann.Run<ClaimReward>({.Reward = {{EReward::Coins, -1}}}), HardFailure);
  EXPECT_HOST_ERROR(ann.Run<GrantCurrency>({.CurrencyName = "CN", .Amount = 1001}), HardFailure);
  EXPECT_HOST_ERROR(ann.Run<GrantCurrency>({.CurrencyName = "GM", .Amount = 1}), HardFailure);
  EXPECT_EQ(Coins(ann), 1600);
}

TEST_F(HostFunctionTest, EachPaidOrCountedAdvertIsStampedInTheHostsTimeAndReturned) {
  EXPECT_EQ(host.Stored<UserSecondaryData>(ann.Id()).LastRewardAdUTC, DateTime());
  // Requests are turned into JSON here because their types differ and one loop has to send them
  // all.
  const std::pair<const char*, Json> adverts[] = {
      {"ClaimReward", ToJson(ClaimReward::Request{.Reward = {{EReward::Coins, 100}}})},
      {"GrantCurrency", ToJson(GrantCurrency::Request{.CurrencyName = "CN", .Amount = 100})},
      {"WatchedAdForBeanReward", ToJson(WatchedAdForBeanReward::Request{.BeanID = "Grimbo"})},
      {"ClaimStoreDailyGift", ToJson(ClaimStoreDailyGift::Request())}};
  for (const auto& [function, request] : adverts) {
    // Moving the clock before each call keeps an earlier stamp from passing for a new one.
    PassHours(1);
    const Json answer = ann.Run(function, request);
    const DateTime now = ann.Call(GetTimeRequest()).Time;
    EXPECT_EQ(FromJson<UserSecondaryData>(answer.at("UserSecondaryData")).LastRewardAdUTC, now) << function;
    EXPECT_EQ(host.Stored<UserSecondaryData>(ann.Id()).LastRewardAdUTC, now) << function;
  }

  // Neither an event's prize nor a refused advert is an advert watched.
  const DateTime last = host.Stored<UserSecondaryData>(ann.Id()).LastRewardAdUTC;
  PassHours(1);
  Play(3000);
  EXPECT_TRUE(ClaimEventPrize());
  EXPECT_HOST_ERROR(ann.Run<GrantCurrency>({.CurrencyName = "CN", .Amount = 100000}), HardFailure);
  EXPECT_EQ(host.Stored<UserSecondaryData>(ann.Id()).LastRewardAdUTC, last);
}

// ExpireStoreDailyGift does not reset the count within the same day, so the fourth claim is
// refused and the count stays at 3.
TEST_F(HostFunctionTest, TheDailyGiftPaysUpToItsLimitWhileItIsFresh) {
  for (int claim = 1; claim <= 4; ++claim) {
    ann.Run<ExpireStoreDailyGift>();
    const auto response = ann.Run<ClaimStoreDailyGift>();
    EXPECT_EQ(response.Claimed, claim <= 3);
    EXPECT_EQ(response.NumClaimed, std::min(claim, 3));
  }
  PassHours(24);
  EXPECT_EQ(ann.Run("ExpireStoreDailyGift", {})["UserSecondaryData"]["NumFreeGiftsCollectedToday"], 0);
  PassHours(24);
  // The gift renewed a day earlier is now itself 24 hours old, and nothing has renewed it since.
  // The claim is refused, leaving 50 + 3 * 5 gems.
  EXPECT_TRUE(ann.Run<ClaimStoreDailyGift>().IsRefusal());
  EXPECT_EQ(Gems(ann), 65);
}

/// A client may write any copy of its records back between calls; what pays or counts once is marked by the host.
TEST_F(HostFunctionTest, RecordsWrittenBackBeforeEachClaimPayNothingAgain) {
  const auto quest = ann.Run<GetDailyQuests>().DailyQuests.at(0);
  ASSERT_TRUE(ann.Run<CompleteDailyQuest>({.DailyQuestName = quest.QuestId}).QuestCompleted);
  // The copies must be taken at this point: the quest is completed but not claimed, no gift is
  // counted and no advert has been watched.
  const auto quests = host.Stored<UserDailyQuestData>(ann.Id());
  auto secondary = host.Stored<UserSecondaryData>(ann.Id());
  ann.Run<WatchedAdForBeanReward>({.BeanID = "Grimbo"});

  // Every round restores the unclaimed state first. Over five rounds the quest still pays once and
  // the gift three times, its daily limit.
  int questsPaid = 0;
  int giftsPaid = 0;
  for (int attempt = 0; attempt < 5; ++attempt) {
    Overwrite(ann, quests);
    questsPaid += ann.Run<ClaimDailyQuestReward>({.QuestName = quest.QuestId}).RewardClaimed;
    Overwrite(ann, secondary);
    giftsPaid += ann.Run<ClaimStoreDailyGift>().Claimed;
  }
  EXPECT_EQ(questsPaid, 1);
  EXPECT_EQ(giftsPaid, 3);
  EXPECT_EQ(Coins(ann), 500 + quest.QuestReward.Amount);
  EXPECT_EQ(Gems(ann), 50 + 3 * 5);

  // Aged copies renew nothing, and a count copied from elsewhere earns no bean.
  PassHours(2);
  // Default times make the quests and the gift look long expired, so a host that went by the
  // record would renew both. Only two hours have really passed.
  secondary.QuestGenerationTime = secondary.ActiveStoreDailyGift.CreationTime = DateTime();
  secondary.GrimboAdsWatched = 99;
  Overwrite(ann, secondary);
  EXPECT_FALSE(ann.Run<GetDailyQuests>().DidGenerateNewQuests);
  EXPECT_EQ(ann.Run("ExpireStoreDailyGift", {})["UserSecondaryData"]["NumFreeGiftsCollectedToday"], 3);
  EXPECT_HOST_ERROR(ann.Run<GrantItem>({.ItemId = "Grimbo", .Amount = 1}), HardFailure);
  // One advert was watched before the loop, so this is the second. Counting on from the record
  // would give 100.
  EXPECT_EQ(ann.Run<WatchedAdForBeanReward>({.BeanID = "Grimbo"}).NumWatched, 2);
  EXPECT_EQ(host.Stored<UserDailyQuestData>(ann.Id()).DailyQuestRewardClaimed.at(0), true);

  // A player from before the host kept these marks is held to what their records say.
  host.WithPlayer(
      [](const Host::Player& player) {
        // Without these rows the host has to fall back on the stored records. The calls above have
        // already corrected those, so they show a claimed quest, three gifts and two adverts.
        player.context.database.Run("DELETE FROM daily_quests WHERE player = ?", player.id);
        player.context.database.Run("DELETE FROM daily_gifts WHERE player = ?", player.id);
        player.context.database.Run("DELETE FROM adverts_watched WHERE player = ?", player.id);
      },
      ann.Id());
  EXPECT_FALSE(ann.Run<ClaimDailyQuestReward>({.QuestName = quest.QuestId}).RewardClaimed);
  EXPECT_FALSE(ann.Run<ClaimStoreDailyGift>().Claimed);
  EXPECT_EQ(ann.Run<WatchedAdForBeanReward>({.BeanID = "Grimbo"}).NumWatched, 3);
}

/// An account that this host made has the host's marks from its start, so its records count nothing, also before
/// the first advert or the first set of quests.
TEST_F(HostFunctionTest, RecordsWrittenByANewAccountEarnNoBeanAndNoQuest) {
  auto secondary = host.Stored<UserSecondaryData>(ann.Id());
  secondary.GrimboAdsWatched = secondary.ToodlumAdsWatched = 99;
  // Gives the forged quest set a generation time of its own, to go with the completed flags
  // written below.
  secondary.QuestGenerationTime = secondary.ActiveStoreDailyGift.CreationTime;
  Overwrite(ann, secondary);
  using enum EDailyQuestID;
  const std::vector<DailyQuestsSettings> quests{{AdventureWith}, {AdventureIn}, {PlaceItemIn}, {CompleteAllQuests}};
  Overwrite(ann, UserDailyQuestData{.DailyQuests = quests, .DailyQuestsCompelted = std::vector<bool>(4, true)});

  for (const char* bean : {"Grimbo", "Toodlum"})
    EXPECT_HOST_ERROR(ann.Run<GrantItem>({.ItemId = bean, .Amount = 1}), HardFailure) << bean;
  EXPECT_EQ(ann.Run<WatchedAdForBeanReward>({.BeanID = "Grimbo"}).NumWatched, 1);
  // A new set is made although the written record already holds one. Its quests are not completed,
  // so the claims that follow fail.
  EXPECT_TRUE(ann.Run<GetDailyQuests>().DidGenerateNewQuests);
  for (const DailyQuestsSettings& quest : quests)
    EXPECT_FALSE(ann.Run<ClaimDailyQuestReward>({.QuestName = quest.QuestId}).RewardClaimed)
        << Engine::EnumName(quest.QuestId);
  EXPECT_EQ(Coins(ann), 500);
  EXPECT_EQ(Gems(ann), 50);
}

TEST_F(HostFunctionTest, ARefusalUndoesWhatTheFunctionHadDone) {
  // The call takes the id of the item instance, not the item's name. This relies on Swazzle being
  // second in a new inventory.
  const std::string swazzle = ann.Call(GetUserInventoryRequest()).Inventory.at(1).ItemInstanceId;
  // The valid entry comes first on purpose: it is revoked before the unknown one fails, and
  // Swazzle's return shows the rollback. With an amount of 0 the unknown entry is accepted.
  EXPECT_HOST_ERROR(ann.Run<RevokeItems>({.Items = {{swazzle, 1}, {"unknown", 1}}}), HardFailure);
  EXPECT_TRUE(host.Owns("Swazzle", ann.Id()));
  ann.Run<RevokeItems>({.Items = {{swazzle, 1}, {"unknown", 0}}});
  EXPECT_FALSE(host.Owns("Swazzle", ann.Id()));
  EXPECT_HOST_ERROR(ann.Run<TryResetLTEData>(), HardFailure);
}

TEST_F(HostFunctionTest, NobodyIsADeveloperUnlessTheHostAllowsIt) {
  EXPECT_TRUE(ann.Run<FlagAsDevUser>({.UserIsDeveloper = true}).IsRefusal());
  // Marks the account as a developer's in its data, which must not be enough on this host. The
  // set-up call then leaves the 7 coins alone.
  host.Prepare(ann.Id(), {.coins = 7, .developer = true});
  EXPECT_HOST_ERROR(ann.Run("DebugClearSaveData", {}), HardFailure);
  ann.Run<NewUserSetup>();
  EXPECT_EQ(Coins(ann), 7);
  EXPECT_EQ(ann.LogIn().InfoResultPayload->PlayerStatistics->at(0).Value, 0);
}

class HostForDevelopersTest : public HostFunctionTest {
protected:
  HostForDevelopersTest() : HostFunctionTest(GameTitle(), true) {}
};

// Where developers are allowed, Ann may flag herself but not an account named by another player's
// id. The set-up then clears coins, areas and beans, yet keeps the IsDev statistic.
TEST_F(HostForDevelopersTest, ADevelopersSetUpStartsTheAccountAfresh) {
  EXPECT_TRUE(ann.Run<FlagAsDevUser>({.UserIsDeveloper = true, .UserPlayfabMasterId = Join("Bob").Id()}).IsRefusal());
  EXPECT_FALSE(ann.Run<FlagAsDevUser>({.UserIsDeveloper = true}).IsRefusal());
  host.Prepare(ann.Id(), {.coins = 7, .areasCompleted = 1});
  ann.Run<NewUserSetup>();
  EXPECT_EQ(Coins(ann), 500);
  EXPECT_EQ(ActiveArea(), "A_TumbleField");
  EXPECT_FALSE(host.Owns("Flimp", ann.Id()));
  EXPECT_EQ(host.Stored<UserSecondaryData>(ann.Id()).NextFTUEStep, 0);
  EXPECT_EQ(ann.Call(GetPlayerStatisticsRequest{{{"IsDev"}}}).Statistics.at(0).Value, 1);
}

} // namespace
