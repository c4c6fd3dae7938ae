#include "backend/models/functions/QuestFunctions.h"
#include "engine/base/Random.h"
#include "host/functions/FunctionTable.h"
#include "host/rules/WorldProgress.h"
#include "host/store/Inventory.h"

namespace Kivo4::Host {

namespace {

std::vector<std::string> OwnedBeans(const Player& player) {
  std::vector<std::string> beans;
  for (const PlayFab::ItemInstance& item : Inventory(player).Items())
    if (item.ItemClass == CatalogueItemKeys::Bean)
      beans.push_back(item.ItemId);
  return beans;
}

/// Three quests that the player can do where they stand, then the one for doing them all.
UserDailyQuestData NewQuestSet(const Player& player) {
  const Economy& economy = player.context.title.economy;
  const WorldProgress world(player);
  Engine::RandomGenerator random(player.context.now.Ticks());
  const auto pick = [&](const auto& list) { return random.Range(0, static_cast<int>(list.size())); };

  UserDailyQuestData set{.DailyQuests = economy.quests};
  if (world.IsActiveAreaBuilt())
    std::erase_if(set.DailyQuests, [](const auto& quest) { return quest.QuestId == EDailyQuestID::PlaceItemIn; });
  while (set.DailyQuests.size() >= UserDailyQuestData::Slots)
    set.DailyQuests.erase(set.DailyQuests.begin() + pick(set.DailyQuests));
  set.DailyQuests.push_back({EDailyQuestID::CompleteAllQuests, economy.allQuestsReward});

  const auto beans = OwnedBeans(player);
  set.SpecificBeanRequired = beans.empty() ? DefaultPlayerValues::DefaultBeanName : Engine::At(beans, pick(beans));
  const auto place = std::ranges::find(economy.questPlaces, world.ActiveEnvironment().EnvId, &QuestPlace::environment);
  if (place != economy.questPlaces.end()) {
    set.SpecificEnvironmentAdventureRequired = place->adventure;
    set.SpecificEnvironmentBuildRequired = place->build;
  }
  return set;
}

/// The client may have saved the record, so its lists need not agree in length.
UserDailyQuestData LoadQuestSet(const Player& player) {
  auto set = player.Load<UserDailyQuestData>();
  const size_t slots = std::max(set.DailyQuests.size(), UserDailyQuestData::Slots);
  set.DailyQuestsCompelted.resize(slots);
  set.DailyQuestRewardClaimed.resize(slots);
  return set;
}

std::optional<size_t> SlotOf(const UserDailyQuestData& set, EDailyQuestID quest) {
  const auto found = std::ranges::find(set.DailyQuests, quest, &DailyQuestsSettings::QuestId);
  return found == set.DailyQuests.end() ? std::nullopt : std::optional<size_t>(found - set.DailyQuests.begin());
}

bool AreOthersDone(const UserDailyQuestData& set, size_t except) {
  return std::ranges::all_of(std::views::iota(size_t{0}, set.DailyQuests.size()),
                             [&](size_t slot) { return slot == except || set.DailyQuestsCompelted[slot]; });
}

Answer GetQuests(const Player& player, const GetDailyQuests::Request&) {
  auto set = LoadQuestSet(player);
  auto secondary = player.Load<UserSecondaryData>();
  const bool isDue = set.DailyQuests.empty() || player.context.DayHasPassedSince(secondary.QuestGenerationTime);
  if (isDue) {
    set = NewQuestSet(player);
    // The client counts the day from the text below, which has whole seconds.
    secondary.QuestGenerationTime = Engine::DateTime::FromUnixSeconds(player.context.now.ToUnixSeconds());
    player.Save(set);
    player.Save(secondary);
  }
  const std::string time = secondary.QuestGenerationTime.ToString(QuestTimeFormat);
  player.Edit<UserCoreData>([&](auto& core) { core.QuestCreationTime = time; });
  return GetDailyQuests::Response{
      .DailyQuests = set.DailyQuests, .QuestGenerationTime = time, .DidGenerateNewQuests = isDue};
}

/// The client reports every deed that could be a quest, and never the one for doing them all.
Answer Complete(const Player& player, const CompleteDailyQuest::Request& request) {
  auto set = LoadQuestSet(player);
  const auto slot = SlotOf(set, request.DailyQuestName);
  if (!slot)
    return CompleteDailyQuest::Response{.QuestCompleted = false};

  const auto all = SlotOf(set, EDailyQuestID::CompleteAllQuests);
  if (slot != all)
    set.DailyQuestsCompelted[*slot] = true;
  if (all && AreOthersDone(set, *all))
    set.DailyQuestsCompelted[*all] = true;
  player.Save(set);
  return CompleteDailyQuest::Response{.QuestCompleted = set.DailyQuestsCompelted[*slot]};
}

/// By the title's own list, since the amounts in the record could be the client's.
Reward RewardFor(const Economy& economy, EDailyQuestID quest) {
  const auto found = std::ranges::find(economy.quests, quest, &DailyQuestsSettings::QuestId);
  if (found == economy.quests.end() && quest != EDailyQuestID::CompleteAllQuests)
    throw SoftRefusal();
  const DailyQuestReward& reward = found == economy.quests.end() ? economy.allQuestsReward : found->QuestReward;
  return {reward.RewardType, reward.Amount};
}

Answer Claim(const Player& player, const ClaimDailyQuestReward::Request& request) {
  auto set = LoadQuestSet(player);
  const auto slot = SlotOf(set, request.QuestName);
  if (!slot || !set.DailyQuestsCompelted[*slot] || set.DailyQuestRewardClaimed[*slot])
    throw SoftRefusal();
  Inventory(player).Pay(RewardFor(player.context.title.economy, request.QuestName));
  set.DailyQuestRewardClaimed[*slot] = true;
  player.Save(set);
  return ClaimDailyQuestReward::Response{.RewardClaimed = true};
}

const FunctionTable functions{Serve<GetDailyQuests>(GetQuests), Serve<CompleteDailyQuest>(Complete),
                              Serve<ClaimDailyQuestReward>(Claim)};

} // namespace

} // namespace Kivo4::Host
