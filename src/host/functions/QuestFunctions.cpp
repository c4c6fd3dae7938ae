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

struct QuestSet {
  UserDailyQuestData quests;
  /// None before the first set.
  std::optional<Engine::DateTime> generated;
};

/// The host's own copy, which no client can write; a set not yet drawn has the time 0. Only a player from before the
/// host kept one has no row, and starts from their record, whose lists need not agree in length.
QuestSet LoadQuestSet(const Player& player) {
  QuestSet set;
  if (const auto row = player.context.database.First<int64_t, std::string>(
          "SELECT generated, json FROM daily_quests WHERE player = ?", player.id)) {
    const int64_t generated = std::get<0>(*row);
    set = {Engine::FromJsonText<UserDailyQuestData>(std::get<1>(*row), CoreDataJsonConverter),
           generated == 0 ? std::nullopt : std::optional(StoredTime(generated))};
  } else if (auto record = player.Load<UserDailyQuestData>(); !record.DailyQuests.empty())
    set = {std::move(record), player.Load<UserSecondaryData>().QuestGenerationTime};
  const size_t slots = std::max(set.quests.DailyQuests.size(), UserDailyQuestData::Slots);
  set.quests.DailyQuestsCompelted.resize(slots);
  set.quests.DailyQuestRewardClaimed.resize(slots);
  return set;
}

/// Stores the set, and puts its copy in the record for the client to read.
void KeepQuestSet(const Player& player, const QuestSet& set) {
  player.context.database.Run("INSERT OR REPLACE INTO daily_quests VALUES (?, ?, ?)", player.id,
                              set.generated ? set.generated->Ticks() : 0, Engine::ToJsonText(set.quests));
  player.Save(set.quests);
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
  const bool isDue = !set.generated || player.context.DayHasPassedSince(*set.generated);
  // The client counts the day from the text below, which has whole seconds.
  if (isDue)
    set = {NewQuestSet(player), Engine::DateTime::FromUnixSeconds(player.context.now.ToUnixSeconds())};
  KeepQuestSet(player, set);
  player.Edit<UserSecondaryData>([&](auto& secondary) { secondary.QuestGenerationTime = *set.generated; });
  const std::string time = set.generated->ToString(QuestTimeFormat);
  player.Edit<UserCoreData>([&](auto& core) { core.QuestCreationTime = time; });
  return GetDailyQuests::Response{
      .DailyQuests = set.quests.DailyQuests, .QuestGenerationTime = time, .DidGenerateNewQuests = isDue};
}

/// The client reports every deed that could be a quest, and never the one for doing them all.
Answer Complete(const Player& player, const CompleteDailyQuest::Request& request) {
  auto set = LoadQuestSet(player);
  auto& quests = set.quests;
  const auto slot = SlotOf(quests, request.DailyQuestName);
  if (!slot)
    return CompleteDailyQuest::Response{.QuestCompleted = false};

  const auto all = SlotOf(quests, EDailyQuestID::CompleteAllQuests);
  if (slot != all)
    quests.DailyQuestsCompelted[*slot] = true;
  if (all && AreOthersDone(quests, *all))
    quests.DailyQuestsCompelted[*all] = true;
  KeepQuestSet(player, set);
  return CompleteDailyQuest::Response{.QuestCompleted = quests.DailyQuestsCompelted[*slot]};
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
  auto& quests = set.quests;
  const auto slot = SlotOf(quests, request.QuestName);
  if (!slot || !quests.DailyQuestsCompelted[*slot] || quests.DailyQuestRewardClaimed[*slot])
    throw SoftRefusal();
  Inventory(player).Pay(RewardFor(player.context.title.economy, request.QuestName));
  quests.DailyQuestRewardClaimed[*slot] = true;
  KeepQuestSet(player, set);
  return ClaimDailyQuestReward::Response{.RewardClaimed = true};
}

const FunctionTable functions{Serve<GetDailyQuests>(GetQuests), Serve<CompleteDailyQuest>(Complete),
                              Serve<ClaimDailyQuestReward>(Claim)};

} // namespace

} // namespace Kivo4::Host
