#pragma once

#include "backend/interfaces/IServerInterface.h"
#include "backend/interfaces/IServerService.h"
#include "backend/models/BackendKeys.h"
#include "backend/models/PlayerData.h"

#include <map>

namespace Kivo4 {

class User;

/// A player's balances; all 0 until the inventory has been fetched.
class Currency {
public:
  explicit Currency(const User& assignedUser) : assignedUser(assignedUser) {}

  int Coins() const { return GetCurrencyAmount(CurrencyKeys::CurrencyKey_Coins); }
  int Gems() const { return GetCurrencyAmount(CurrencyKeys::CurrencyKey_Gems); }
  int GetCurrencyAmount(const std::string& currencyCode) const;
  bool CanAfford(std::int64_t cost, const std::string& currency) const;

private:
  const User& assignedUser;
};

/// Loose values by name, for what has no record of its own.
struct GenericData {
  std::map<std::string, int> IntSaveData;
  std::map<std::string, std::int64_t> LongSaveData;
  std::map<std::string, float> FloatSaveData;
  std::map<std::string, bool> BoolSaveData;
  std::map<std::string, std::string> StringSaveData;

  ENGINE_RECORD(IntSaveData, LongSaveData, FloatSaveData, BoolSaveData, StringSaveData);
};

/// The logged-in player. Edit a record in place and then save it. A fetch or a server function's result replaces
/// records whole, so ask for one again after a wait.
class User : public Engine::Object, public IKivoUser {
public:
  using Updater = Engine::Delegate<void(const Engine::Json*)>;

  User(std::shared_ptr<IUser> userData, std::shared_ptr<IServerInterface> serverInterface);

  const std::shared_ptr<IUser>& UserData() const { return userData; }
  std::shared_ptr<IInventory> Inventory() const override { return inventory; }
  const Kivo4::Currency& Currency() const { return currency; }
  std::shared_ptr<UserCoreData> CoreData() const { return coreData; }
  std::shared_ptr<UserSecondaryData> SecondaryData() const { return secondaryData; }
  std::shared_ptr<UserMinigamesData> MinigamesData() const { return minigamesData; }
  std::shared_ptr<UserDailyQuestData> DailyQuestData() const { return dailyQuestData; }
  /// Null only until start-up has fetched or reset it.
  std::shared_ptr<Kivo4::WorldPlayerData> WorldPlayerData() const { return worldPlayerData; }
  bool IsDevUser() const { return isDevUser; }
  const std::string& DisplayName() const { return displayName; }

  void SetInventory(std::shared_ptr<IInventory> value) { inventory = std::move(value); }
  void SetCoreData(std::shared_ptr<UserCoreData> value) { coreData = std::move(value); }
  void SetSecondaryData(std::shared_ptr<UserSecondaryData> value) { secondaryData = std::move(value); }
  void SetMinigamesData(std::shared_ptr<UserMinigamesData> value) { minigamesData = std::move(value); }
  void SetDailyQuestData(std::shared_ptr<UserDailyQuestData> value) { dailyQuestData = std::move(value); }
  void SetWorldPlayerData(std::shared_ptr<Kivo4::WorldPlayerData> value) { worldPlayerData = std::move(value); }
  void SetIsDevUser(bool value) { isDevUser = value; }
  void SetDisplayName(std::string value) { displayName = std::move(value); }

  bool OwnsItem(const std::shared_ptr<ICatalogItem>& item) const { return item && OwnsItem(item->ItemId()); }
  bool OwnsItem(const std::string& itemId) const;
  /// Without an equipped bean or without progress in the world.
  bool IsNewUser() const;
  /// The fetches found neither a world nor a core record. One that could not be read does not count as missing.
  bool HasNoStoredRecords() const { return worldRecordMissing && coreRecordMissing; }

  InventoryTask FetchInventory(bool fromLoginResult = false, Engine::CancellationToken token = {});
  /// Takes the world record that came with the login; false when there is none that can be read.
  Engine::Task<bool> FetchWorldPlayerData(Engine::CancellationToken token = {});
  /// The four other records and the display name.
  Engine::Task<bool> FetchFastUserDataAsync(Engine::CancellationToken token = {});
  /// A failed read counts as no.
  Engine::Task<bool> CheckIfDeveloperUser(bool fromLoginResult = true);
  std::string GetPlayfabUserDisplayName() const;
  /// False when the name was refused.
  Engine::Task<bool> UpdatePlayfabUserDisplayName(std::string newName);

  /// Announces what changed in coins and gems.
  void UpdateInventory(std::shared_ptr<IInventory> newInventory);
  /// Takes whichever records a server function's result holds.
  void UpdateAllData(const Engine::Json& allData);
  /// The secondary record of a server function's result, where it holds one: the host stamps a rewarded advert in it.
  void TakeSecondaryData(const Engine::Json& result);
  /// No value keeps the record, and JSON null is an error.
  void UpdateUserCoreData(const Engine::Json* json);
  void UpdateUserSecondaryData(const Engine::Json* json);
  void UpdateUserMinigamesData(const Engine::Json* json);
  void UpdateUserDailyQuestData(const Engine::Json* json);
  void UpdateWorldPlayerData(const Engine::Json* json);
  /// Back to an empty first area, in memory only.
  void ResetWorldPlayerData();

  /// Saves the minigames record too.
  Engine::Task<> SaveCoreDataAsync(std::string saveReason, Engine::CancellationToken token = {});
  Engine::Task<> SaveSecondaryDataAsync(std::string saveReason, Engine::CancellationToken token = {});
  Engine::Task<> SaveAllDataObjectsAsync(std::string saveReason, Engine::CancellationToken token = {});
  /// Saves a copy of the world record. The one that the next login delivers is written by server functions alone.
  Engine::Task<> SavePlayerDataTitleAsync(std::string saveReason, Engine::CancellationToken token = {});

  /// A refusal leaves `IsDevUser` as it was.
  Engine::Task<> FlagAsDevUserAsync(bool userIsDeveloper);
  Engine::Task<> RunNewUserSetup();
  InventoryTask GrantItemAsync(std::shared_ptr<ICatalogItem> item, int amount);
  InventoryTask GrantCurrencyAsync(std::string currencyName, int amount);
  /// Takes effect at once; the back end is told, but not waited for.
  Engine::Task<> SetEquippedBean(std::string beanStoreItemId);
  InventoryTask RevokeItem(std::shared_ptr<IInventoryItem> item, int amount, Engine::CancellationToken token = {});
  InventoryTask RevokeItemsAsync(std::vector<ItemInventoryQuantity> items, Engine::CancellationToken token = {});
  Engine::Task<RevokeItems::Response> RevokeItemsServerFunction(RevokeItems::Request request,
                                                                Engine::CancellationToken token = {}) override;

  bool PlayFabFileSavingDisabled = false;
  /// The updater of each record, by its key.
  const Engine::OrderedMap<std::string, Updater> CustomUpdaterCallbacks;

private:
  /// The records are copied when the save's turn at the data comes.
  Engine::Task<> Save(IUserDataInterface::RecordsCopy records, std::string saveReason, Engine::CancellationToken token);
  void AnnounceChange(const IInventory& previous, const IInventory& current, const std::string& currencyCode);

  std::shared_ptr<IUser> userData;
  std::shared_ptr<IServerInterface> serverInterface;
  std::shared_ptr<IInventory> inventory;
  Kivo4::Currency currency{*this};
  std::shared_ptr<UserCoreData> coreData = std::make_shared<UserCoreData>();
  std::shared_ptr<UserSecondaryData> secondaryData = std::make_shared<UserSecondaryData>();
  std::shared_ptr<UserMinigamesData> minigamesData = std::make_shared<UserMinigamesData>();
  std::shared_ptr<UserDailyQuestData> dailyQuestData = std::make_shared<UserDailyQuestData>();
  std::shared_ptr<Kivo4::WorldPlayerData> worldPlayerData;
  std::string displayName;
  bool isDevUser = false;
  bool worldRecordMissing = false;
  bool coreRecordMissing = false;
};

} // namespace Kivo4
