#include "engine/base/Strings.h"
#include "host/HostFixture.h"
#include "host/calls/PlayerInfo.h"
#include "host/store/Passes.h"
#include "host/store/Schema.h"
#include "support/Driver.h"

// Databases that earlier versions of the host left, and what the upgrade makes of their players.

namespace {

using namespace Testing;
using namespace Kivo4;
using namespace Kivo4::Host;
using namespace Sdk::PlayFab;
using Engine::DateTime;
using Engine::TimeSpan;

class HostUpgradeTest : public testing::Test {
protected:
  HostUpgradeTest() { std::filesystem::create_directories(folder); }

  Driver driver;
  std::filesystem::path folder = driver.DataFolder() / "host";
  std::filesystem::path database = folder / "host.sqlite";
};

/// A player as an earlier host left them, who logs in as `id` and whose records claim 99 adverts for Grimbo and
/// today's quests all done.
void AddEarlierPlayer(Database& database, const std::string& id, DateTime created, const std::string& name = {}) {
  database.Run("INSERT INTO players (id, entity, created, name, folded_name) VALUES (?1, ?2, ?3, ?4, NULLIF(?5, ''))",
               id, id + "-E", created.Ticks(), name, Engine::ToLower(name));
  database.Run("INSERT INTO logins VALUES (?, ?, ?)", Provider::Custom, HashOf(id), id);
  const UserSecondaryData secondary{.QuestGenerationTime = DateTime::UtcNow() - TimeSpan::FromHours(1),
                                    .GrimboAdsWatched = 99};
  const UserDailyQuestData quests{.DailyQuests = {{EDailyQuestID::AdventureWith}, {EDailyQuestID::CompleteAllQuests}},
                                  .DailyQuestsCompelted = {true, true}};
  for (const auto& [key, json] : {std::pair(UserDataKeys::SecondaryData, Engine::ToJsonText(secondary)),
                                  std::pair(UserDataKeys::DailyQuestData, Engine::ToJsonText(quests))})
    database.Run("INSERT INTO objects VALUES (?, ?, ?)", id, std::string(key), json);
}

DateTime DaysAgo(int days) {
  return DateTime::UtcNow() - TimeSpan::FromDays(days);
}

/// What a player is paid or counted for what their records say. True, true, 100 for one from before the host's marks.
std::tuple<bool, bool, int> WhatRecordsEarn(PlayFabHost& host, const std::string& id) {
  const HostClient client(host, id);
  const bool questsKept = !client.Run<GetDailyQuests>().DidGenerateNewQuests;
  const bool questPaid = client.Run<ClaimDailyQuestReward>({.QuestName = EDailyQuestID::AdventureWith}).RewardClaimed;
  return {questsKept, questPaid, client.Run<WatchedAdForBeanReward>({.BeanID = "Grimbo"}).NumWatched};
}

/// The first version had no marks of the host's own; the second had them, but a new account started none, so its
/// records were read as if it came from before them.
TEST_F(HostUpgradeTest, OnlyPlayersFromBeforeTheHostsMarksStartFromTheirRecords) {
  {
    Database first(database, Schema);
    AddEarlierPlayer(first, "FIRST", DaysAgo(30));
  }
  {
    PlayFabHost host({.dataFolder = folder}, GameTitle());
    EXPECT_EQ(WhatRecordsEarn(host, "FIRST"), std::tuple(true, true, 100));
  }

  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  {
    Database second(database, Schema, std::span(SchemaUpgrades).first(1));
    AddEarlierPlayer(second, "EARLY", DaysAgo(30));
    // One from before the marks who has played since, and one that the second version made.
    AddEarlierPlayer(second, "KEPT", DaysAgo(25));
    second.Run("INSERT INTO daily_gifts VALUES ('KEPT', ?, 1)", DaysAgo(20).Ticks());
    second.Run("INSERT INTO adverts_watched VALUES ('KEPT', 'Grimbo', 3)");
    // A quest set's time, which may come from a client's record, however old it is.
    second.Run("INSERT INTO daily_quests VALUES ('KEPT', ?, '{}')", DaysAgo(9000).Ticks());
    const DateTime made = DaysAgo(5);
    AddEarlierPlayer(second, "MADE", made);
    second.Run("INSERT INTO daily_gifts VALUES ('MADE', ?, 0)", made.Ticks());
  }
  PlayFabHost host({.dataFolder = folder}, GameTitle());
  EXPECT_EQ(WhatRecordsEarn(host, "EARLY"), std::tuple(true, true, 100));
  EXPECT_EQ(std::get<2>(WhatRecordsEarn(host, "KEPT")), 4);
  EXPECT_EQ(WhatRecordsEarn(host, "MADE"), std::tuple(false, false, 1));
}

/// Names taken before they were compared folded are all kept, and one spelt exactly so is found first.
TEST_F(HostUpgradeTest, NamesThatFoldAlikeAreKeptButNoneJoinsThem) {
  {
    Database second(database, Schema, std::span(SchemaUpgrades).first(1));
    AddEarlierPlayer(second, "FIRST", DaysAgo(30), "Ann Lee");
    AddEarlierPlayer(second, "TWIN", DaysAgo(20), "Ann\u00a0Lee");
    AddEarlierPlayer(second, "WIDE", DaysAgo(10), "\uff21nn Lee");
  }
  PlayFabHost host({.dataFolder = folder}, GameTitle());
  const HostClient first(host, "FIRST");
  const HostClient twin(host, "TWIN");
  const HostClient other(host, "OTHER");
  const auto holder = [&](const std::string& name) {
    return other.Call(GetAccountInfoRequest{.TitleDisplayName = name}).AccountInfo.PlayFabId;
  };
  EXPECT_EQ(holder("Ann\u00a0Lee"), "TWIN");
  EXPECT_EQ(holder("\uff21nn Lee"), "WIDE");
  EXPECT_EQ(holder("ANN LEE"), "FIRST");
  EXPECT_EQ(holder("Ann\u2003Lee"), "FIRST");

  EXPECT_HOST_ERROR(other.Call(UpdateUserTitleDisplayNameRequest{"ann lee"}), Code::NameNotAvailable);
  EXPECT_HOST_ERROR(twin.Call(UpdateUserTitleDisplayNameRequest{"Ann Lee"}), Code::NameNotAvailable);
  EXPECT_HOST_ERROR(first.Call(UpdateUserTitleDisplayNameRequest{"Ann LEE"}), Code::NameNotAvailable);
  first.Call(UpdateUserTitleDisplayNameRequest{"Ann Lee"});
  twin.Call(UpdateUserTitleDisplayNameRequest{"Annie"});
  first.Call(UpdateUserTitleDisplayNameRequest{"Ann Leigh"});
  EXPECT_HOST_ERROR(other.Call(UpdateUserTitleDisplayNameRequest{"Ann Lee"}), Code::NameNotAvailable) << "still wide";
}

} // namespace
