#pragma once

#include "backend/models/ServerSettings.h"
#include "backend/models/UserDailyQuestData.h"
#include "backend/models/WorldLayout.h"
#include "sdk/playfab/EconomyCalls.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace Kivo4::Host {

struct VersionRow {
  std::string AppVersionRange;
  int CloudscriptRevision = 0;
  std::string CatalogVersion;
  std::string TitleDataVersionKey;

  ENGINE_RECORD(AppVersionRange, CloudscriptRevision, CatalogVersion, TitleDataVersionKey);
};

/// A catalogue item whose custom data is written as an object, not as the text that travels.
struct Product : Sdk::PlayFab::CatalogItem {
  Engine::Json custom = Engine::Json::object();

  bool IsBean() const;
  /// A text of the custom data, or the empty text.
  std::string CustomText(const char* key) const;

  void ReadJson(const Engine::JsonReader& reader);
};

/// How quests name an environment; the client spells one of them in two ways.
struct QuestPlace {
  std::string environment;
  std::string adventure;
  std::string build;

  ENGINE_RECORD(environment, adventure, build);
};

/// The numbers that only the host knows.
struct Economy {
  int startingCoins = 0;
  int startingGems = 0;
  std::vector<std::string> startingBeans;
  int pointsPerCoin = 10;
  int mostAdvertCoins = 0;
  int mostGiftedCoins = 0;
  Reward dailyGift;
  std::vector<DailyQuestsSettings> quests;
  DailyQuestReward allQuestsReward;
  std::vector<QuestPlace> questPlaces;

  ENGINE_RECORD(startingCoins, startingGems, startingBeans, pointsPerCoin, mostAdvertCoins, mostGiftedCoins, dailyGift,
                quests, allQuestsReward, questPlaces);
};

struct SimulatedPlayer {
  std::string name;
  std::string bean;
  int highScore = 0;
  int eventScore = 0;
  int duelScore = 0;

  ENGINE_RECORD(name, bean, highScore, eventScore, duelScore);
};

/// All that the designers give the host. Every row of `versions` is served the same settings and catalogue.
struct Title {
  std::vector<VersionRow> versions;
  ServerSettings settings;
  std::vector<std::shared_ptr<EnvironmentSettings>> world;
  /// Undated events that take turns, unless `settings` brings a calendar of its own.
  std::vector<LimitedTimeEventSettings> weeklyEvents;
  std::vector<Product> catalogue;
  Economy economy;
  std::vector<SimulatedPlayer> simulatedPlayers;
  Engine::Json globalNotifications = Engine::Json::array();
  Engine::Json developerIdentifiers = Engine::Json::object();

  /// Throws, naming the file and the place in it, for what cannot be read.
  static Title Load(const std::filesystem::path& folder);
  /// Throws `FormatException` for the first thing that would leave a player stuck.
  void Check() const;

  const Product* FindProduct(std::string_view itemId) const;
  /// The title data as clients get it at `now`.
  Sdk::PlayFab::Map<std::string> Data(Engine::DateTime now) const;
};

} // namespace Kivo4::Host
