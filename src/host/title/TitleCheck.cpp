/*
 * Looks over a loaded title and throws at the first rule it breaks, so one fault hides those after
 * it. The rules go through `Expect`, in groups that run in a fixed order. The order matters: the
 * world and event checks look up playlists through pointers that must by then be known not to be
 * null. Nothing is changed, and a title that passes returns quietly.
 */
#include "backend/models/BackendKeys.h"
#include "backend/models/Version.h"
#include "host/title/EventCalendar.h"
#include "host/title/Title.h"

using namespace Engine;

namespace Kivo4::Host {

namespace {

// The arguments are evaluated even when the rule holds. A subject read through a pointer therefore
// needs an earlier `Expect` that the pointer is not null.
void Expect(bool holds, std::string_view subject, std::string_view demand) {
  if (!holds)
    throw FormatException(fmt::format("The title cannot be served: {} needs {}", subject, demand));
}

// An unknown id gives false, so callers need not look for the product first.
bool IsBean(const Title& title, const std::string& itemId) {
  const Product* product = title.FindProduct(itemId);
  return product && product->IsBean();
}

bool HasPlaylist(const Title& title, const std::string& id) {
  return std::ranges::any_of(title.settings.MinigamesPlaylistSettings,
                             [&](const auto& playlist) { return playlist->PlaylistId == id; });
}

// An empty list passes. For a bean the amount is not looked at, while 0 coins or gems are refused.
void CheckRewards(const Title& title, std::string_view subject, const std::vector<Reward>& rewards) {
  for (const Reward& reward : rewards) {
    const bool isCurrency = reward.RewardType == EReward::Coins || reward.RewardType == EReward::Gems;
    const bool isBean = reward.RewardType == EReward::Bean && IsBean(title, EnumName(reward.Id));
    Expect(isBean || (isCurrency && reward.Amount > 0), subject, "rewards of coins, gems or a catalogue bean");
  }
}

void CheckCatalogue(const Title& title) {
  static const std::set<std::string> unlocks{"Ads", "Gems", "Store", "Event", "Progression"};
  for (const Product& product : title.catalogue) {
    const std::string& id = product.ItemId;
    // `FindProduct` gives the first item with the id, so a second one with the same id has another
    // address and fails. This needs the loop to go by reference, not by copy.
    Expect(title.FindProduct(id) == &product, id, "an item id of its own");
    if (product.IsBean()) {
      const std::string unlock = product.CustomText("unlock_process");
      // A bean without an `unlock_process` reads as the empty text, which is not in the set, and
      // fails too.
      Expect(unlocks.contains(unlock), id, "a known unlock_process");
      Expect(unlock != "Gems" || product.VirtualCurrencyPrices.contains(CurrencyKeys::CurrencyKey_Gems), id,
             "a gem price");
    }
    // An item without the id is not held to this rule.
    if (const std::string storeId = product.CustomText("android_iap_id"); !storeId.empty())
      Expect(storeId == id && product.VirtualCurrencyPrices.contains("RM"), id,
             "its own id as android_iap_id, and an RM price");
    if (product.Bundle)
      for (const std::string& content : product.Bundle->BundledItems)
        Expect(title.FindProduct(content) && !title.FindProduct(content)->Bundle, id,
               "contents that are plain catalogue items");
  }
}

// Dependencies are positions in the list, not ids. The items must already be known not to be null.
bool CanBeBuilt(const AreaSettings& area) {
  std::set<int> placed;
  const auto isPlaced = [&](int position) { return placed.contains(position); };
  // While anything can still be placed, a pass places at least one item, so as many passes as
  // items are enough. If 0 needs 1 and 1 needs 2, the passes place 2, then 1, then 0. Items in a
  // circle, or that need a position outside the list, stay unplaced.
  for (size_t pass = 0; pass < area.AreaItems.size(); ++pass)
    for (int position = 0; const auto& item : area.AreaItems) {
      if (std::ranges::all_of(item->Dependencies, isPlaced))
        placed.insert(position);
      ++position;
    }
  return placed.size() == area.AreaItems.size();
}

void CheckArea(const Title& title, const AreaSettings& area) {
  Expect(!area.AreaItems.empty(), area.AreaId, "items");
  std::set<std::string> ids;
  // The null test comes first to guard the rest, and `insert` reports false for an id already
  // seen. This must come before `CanBeBuilt`, which reads the items without a test.
  for (const auto& item : area.AreaItems)
    Expect(item && item->Cost >= 0 && ids.insert(item->Id).second, area.AreaId,
           "distinct items with a cost of 0 or more");
  Expect(CanBeBuilt(area), area.AreaId, "dependencies that can all be met");
  Expect(area.RewardBeanName.empty() || IsBean(title, area.RewardBeanName), area.AreaId,
         "a reward bean from the catalogue");
  Expect(area.PlaylistId.empty() || HasPlaylist(title, area.PlaylistId), area.AreaId, "a playlist that exists");
}

void CheckWorld(const Title& title) {
  Expect(!title.world.empty(), "the world", "an environment");
  for (const auto& environment : title.world) {
    Expect(environment && !environment->Areas.empty(), "every environment", "an area");
    for (const auto& area : environment->Areas) {
      // This stands apart from the checks in `CheckArea`, which takes a reference and so needs a
      // real area.
      Expect(area != nullptr, environment->EnvId, "areas that are not null");
      CheckArea(title, *area);
    }
  }
}

void CheckEvents(const Title& title) {
  // Shared by weekly and fixed events; dates are checked below for the fixed ones alone, as the
  // weekly ones get theirs from the calendar.
  const auto check = [&](const LimitedTimeEventSettings& event) {
    Expect(event.PlaylistId.empty() || HasPlaylist(title, event.PlaylistId), event.EventNameLocId,
           "a playlist that exists");
    CheckRewards(title, event.EventNameLocId, event.Reward);
    // The type `Null` stands for no backup and is skipped, since `CheckRewards` would refuse it.
    if (event.BackupReward.RewardType != EReward::Null)
      CheckRewards(title, event.EventNameLocId, {event.BackupReward});
  };
  std::ranges::for_each(title.weeklyEvents, check);

  DateTime previousEnd;
  for (const auto& entry : title.settings.LimitedTimeEventArray) {
    Expect(entry != nullptr, "the event calendar", "events that are not null");
    const ScheduledEvent event{*entry};
    check(event);
    // An event may start at the tick where the one before it ends, but not sooner.
    // `EventCalendar::Latest` relies on this order.
    Expect(previousEnd <= event.Start() && event.Start() < event.End(), event.EventNameLocId,
           "dates that follow the event before it");
    previousEnd = event.End();
  }
}

void CheckEconomy(const Title& title) {
  const Economy& economy = title.economy;
  Expect(economy.pointsPerCoin > 0, "the economy", "a positive pointsPerCoin");
  Expect(economy.startingCoins >= 0 && economy.startingGems >= 0, "the economy", "starting balances of 0 or more");
  // Exactly one, so listing the default bean twice fails as well as leaving it out.
  Expect(std::ranges::count(economy.startingBeans, DefaultPlayerValues::DefaultBeanName) == 1, "a new player",
         "the default bean");
  for (const std::string& bean : economy.startingBeans)
    Expect(IsBean(title, bean), bean, "a place in the catalogue");
  Expect(economy.quests.size() >= UserDailyQuestData::Slots, "the economy", "four quests to choose from");
  // Only type and amount are carried over into a `Reward`, so that one check serves the daily
  // gift, the quests and the prize for all of them.
  std::vector<Reward> rewards{economy.dailyGift, {economy.allQuestsReward.RewardType, economy.allQuestsReward.Amount}};
  for (const DailyQuestsSettings& quest : economy.quests)
    rewards.push_back({quest.QuestReward.RewardType, quest.QuestReward.Amount});
  CheckRewards(title, "the economy", rewards);
}

} // namespace

void Title::Check() const {
  for (const VersionRow& row : versions) {
    Expect(VersionRange(row.AppVersionRange).MaxVersion > Version::Min, "the version table",
           "ranges that cover something");
    Expect(Version(row.TitleDataVersionKey) > Version::Min, "the version table", "title data versions above 0");
  }
  // This has to come before the world and the events, as `HasPlaylist` reads each playlist without
  // testing for null.
  for (const auto& playlist : settings.MinigamesPlaylistSettings)
    Expect(playlist && !playlist->MinigameIds.empty() && playlist->PlayerLives > 0, "every playlist",
           "minigames and lives");
  CheckCatalogue(*this);
  CheckWorld(*this);
  CheckEvents(*this);
  CheckEconomy(*this);
  CheckRewards(*this, "a challenge's winner", settings.OneVsOneWinnerReward);
  CheckRewards(*this, "a challenge's loser", settings.OneVsOneLoserReward);
  // A title may have no simulated players at all; the rule holds for those it lists.
  for (const SimulatedPlayer& player : simulatedPlayers)
    Expect(!player.name.empty() && IsBean(*this, player.bean), "every simulated player", "a name and a catalogue bean");
}

} // namespace Kivo4::Host
