/*
 * Holds the player's records in memory and moves them to and from the back end. Fetches and server
 * function results replace a record with a newly parsed object, so a pointer taken earlier goes on
 * showing the old one. Edits travel the other way through one shared save, which turns the records
 * into JSON only when it is asked for them. Grants and revocations are carried out by the back
 * end, and the inventory it then reports passes through a single method that announces changed
 * balances. A listener hears of a new inventory, a fetched world record or a finished save, but
 * the updaters of single records fire no event themselves.
 */
#include "backend/User.h"

#include "backend/models/ServerFunctions.h"
#include "backend/playfab/PlayFabServerAdapter.h"
#include "core/GameLogger.h"
#include "core/async/AsyncCall.h"
#include "core/settings/WorldSettings.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "events/GameEvents.h"
#include "framework/NbLog.h"

namespace Kivo4 {

using namespace Engine;
using Nimbrel::Events::EventManager;

namespace {

// Tells a missing key from a stored JSON null: the first gives a null pointer, the second a
// pointer to a null value, and callers treat the two differently. The pointer leads into `object`,
// so it must not outlive it.
const Json* Member(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

/// A stored record, or a default one in place of a missing or null value.
template <class Record> std::shared_ptr<Record> OrDefault(const Json* stored, const ReadOptions& options) {
  return std::make_shared<Record>(stored && !stored->is_null() ? FromJson<Record>(*stored, options) : Record());
}

// The new record is parsed in full before the pointer is assigned, so a parse that throws leaves
// the old record in place.
template <class Record>
void Replace(std::shared_ptr<Record>& record, const Json* json, std::string_view title, std::string_view description,
             const ReadOptions& options = {}) {
  // A server function's result may hold only some of the records, so an absent one is no error.
  if (!json)
    return Log::Warning("Cannot update {}, value is null", title);
  if (json->is_null())
    throw InvalidOperationException(fmt::format("Failed to parse user {} from the given json: null", description));
  record = std::make_shared<Record>(FromJson<Record>(*json, options));
}

void LogGrant(const char* kind, const std::string& id, int amount) {
  Log::Info("Attempting to grant {}  {}.", kind, id);
  Log::Info("Attempting to grant item  with request {}.", id);
  Log::Info("Attempting to grant item amount {}.", amount);
}

} // namespace

int Currency::GetCurrencyAmount(const std::string& currencyCode) const {
  return assignedUser.Inventory() ? assignedUser.Inventory()->Balance(currencyCode) : 0;
}

bool Currency::CanAfford(std::int64_t cost, const std::string& currency) const {
  const auto inventory = assignedUser.Inventory();
  // A cost of 0 is affordable even before the inventory has arrived. Otherwise the currency needs
  // an entry of its own and a balance that reaches the cost: with 50 coins, a cost of 50 passes
  // and 51 does not.
  return cost == 0 ||
         (inventory && inventory->VirtualCurrency().contains(currency) && inventory->Balance(currency) >= cost);
}

// The table ties each record's key to the method that replaces it, on this very object.
// "ReturnData" has an entry that does nothing, so looking that key up finds a handler and changes
// no record.
User::User(std::shared_ptr<IUser> userData, std::shared_ptr<IServerInterface> serverInterface)
    : CustomUpdaterCallbacks{{UserDataKeys::CoreData, {this, &User::UpdateUserCoreData}},
                             {UserDataKeys::SecondaryData, {this, &User::UpdateUserSecondaryData}},
                             {UserDataKeys::MinigamesData, {this, &User::UpdateUserMinigamesData}},
                             {UserDataKeys::WorldPlayerData, {this, &User::UpdateWorldPlayerData}},
                             {UserDataKeys::DailyQuestData, {this, &User::UpdateUserDailyQuestData}},
                             {"ReturnData", [](const Json*) {}}},
      userData(std::move(userData)), serverInterface(std::move(serverInterface)) {}

bool User::OwnsItem(const std::string& itemId) const {
  // Unlike the balances, which read as 0 at this stage, ownership has no answer before the first
  // fetch.
  if (!inventory)
    throw InvalidOperationException("User inventory has not been initialised");
  // Only the id is compared, so the quantity left on an entry plays no part.
  return std::ranges::any_of(inventory->Items(), [&itemId](const auto& item) { return item->ItemId() == itemId; });
}

bool User::IsNewUser() const {
  // The world record starts out null, so that test must come before its progress is read. After
  // `ResetWorldPlayerData` there is one environment in it, and then the equipped bean alone
  // decides.
  return coreData->EquippedBean.empty() || !worldPlayerData || worldPlayerData->EnvironmentsProgress.empty();
}

InventoryTask User::FetchInventory(bool fromLoginResult, CancellationToken token) {
  // If the request throws, the update is not reached and the inventory held so far stays.
  UpdateInventory(co_await serverInterface->Inventory().GetInventoryAsync(fromLoginResult, token));
  co_return inventory;
}

Task<bool> User::FetchWorldPlayerData(CancellationToken token) {
  // Cleared first, so that a load that throws does not pass for a missing record.
  worldRecordMissing = false;
  try {
    const std::optional<Json> stored = co_await serverInterface->UserData().LoadAsync(
        true, UserDataKeys::WorldPlayerData, UserDataStorageType::Medium, token);
    // Three cases end in false: no record, a stored null and a failure. Only the first sets this
    // flag, which `HasNoStoredRecords` relies on to tell a player without data from one whose data
    // could not be read.
    worldRecordMissing = !stored;
    if (!stored || stored->is_null())
      co_return false;
    UpdateWorldPlayerData(&*stored);
    EventManager::Fire(this, Events::UserDataUpdatedEvent{});
    co_return true;
  } catch (const std::exception& error) {
    // The error stops here, and the caller sees only false. A record that fails to parse leaves
    // the previous one in place.
    GameLogger::Log(error.what(), Severity::Error);
    co_return false;
  }
}

Task<bool> User::FetchFastUserDataAsync(CancellationToken token) {
  const Json records =
      co_await serverInterface->UserData().LoadAllAsync(false, UserDataStorageType::SmallAndFast, token);
  // The records name friends and opponents by their account ids, so only their keys are logged.
  Log::Info("All player data is: " + MemberNames(records));

  const Json* core = Member(records, UserDataKeys::CoreData);
  // A stored null counts as present here, although the next line gives it a default record just as
  // it does a missing one.
  coreRecordMissing = !core;
  // This and the three records below are replaced even when the back end holds nothing for them,
  // so edits that were not saved before the fetch are lost.
  coreData = OrDefault<UserCoreData>(core, CoreDataJsonConverter);
  if (core) {
    Log::Info("The users core data is: " + JsonText(*core));
    Log::Info(core->is_null() ? "Something bad" : fmt::format("Core data lte score is:{}", coreData->TotalLTEScore));
  } else {
    Log::Warning("No core data exists - create new user core data");
  }

  const Json* secondary = Member(records, UserDataKeys::SecondaryData);
  secondaryData = OrDefault<UserSecondaryData>(secondary, CoreDataJsonConverter);
  if (!secondary)
    Log::Info("No secondary data exists - create new user secondary data");

  const Json* quests = Member(records, UserDataKeys::DailyQuestData);
  dailyQuestData = OrDefault<UserDailyQuestData>(quests, {});
  if (quests) {
    Log::Info("The users daily quest data is: " + JsonText(*quests));
    Log::Info("Users quest data string is = " + JsonText(*quests));
    if (quests->is_null())
      Log::Info("Something bad");
  } else {
    Log::Info("No daily  quest data exists - create new daily quest data");
  }

  const Json* minigames = Member(records, UserDataKeys::MinigamesData);
  minigamesData = OrDefault<UserMinigamesData>(minigames, CoreDataJsonConverter);
  if (!minigames)
    Log::Info("No Minigame data exists - create new minigame data");

  displayName = GetPlayfabUserDisplayName();
  // There is no false result: a failed load leaves as an exception, unlike in
  // `FetchWorldPlayerData`.
  co_return true;
}

Task<bool> User::CheckIfDeveloperUser(bool fromLoginResult) {
  const Task<int> statistic =
      serverInterface->UserData().GetStatisticValue(fromLoginResult, PlayFabKeys::StatisticKey_IsDev);
  // Waits for the end of the task and hands over its error as a value, so a failed read does not
  // throw here.
  const Error error = co_await statistic.Settled();
  // The result is read only once an error has been ruled out. A failed read also clears a flag
  // that was set before.
  isDevUser = !error && statistic.Result() >= 1;
  co_return isDevUser;
}

std::string User::GetPlayfabUserDisplayName() const {
  // Another call may be renewing the login just now, which leaves no active account for a moment.
  const IAuthenticationInterface& authentication = serverInterface->Authentication();
  // `ActiveUser` throws without a login, hence the check first; the last known name stands in
  // meanwhile.
  return authentication.IsLoggedIn() ? authentication.ActiveUser()->DisplayName() : displayName;
}

Task<bool> User::UpdatePlayfabUserDisplayName(std::string newName) {
  // Changing the name is not part of `IAuthenticationInterface`, so this needs the PlayFab adapter
  // itself. With another implementation of the server interface the cast throws `std::bad_cast`.
  if (!co_await dynamic_cast<PlayFabServerAdapter&>(*serverInterface).Authentication().UpdateDisplayName(newName))
    co_return false;
  displayName = newName;
  co_return true;
}

void User::UpdateInventory(std::shared_ptr<IInventory> newInventory) {
  // The first inventory has nothing to be compared with, so the balances that a player logs in
  // with are not announced as received. After that, a new inventory must not be null, as both are
  // dereferenced.
  if (const auto previous = inventory) {
    AnnounceChange(*previous, *newInventory, CurrencyKeys::CurrencyKey_Coins);
    AnnounceChange(*previous, *newInventory, CurrencyKeys::CurrencyKey_Gems);
  } else {
    Log::Info("Inventory is null");
  }
  // The swap comes after the currency events and before the general one. A listener to the former
  // that asks this user for its inventory still gets the old one, and should use the amounts in
  // the event.
  inventory = std::move(newInventory);
  EventManager::Fire(this, Events::UserDataUpdatedEvent{});
}

// Going from 100 coins to 70 fires a spent event with 30 and the new balance of 70; going from 100
// to 120 fires a received event with 20 and 120.
void User::AnnounceChange(const IInventory& previous, const IInventory& current, const std::string& currencyCode) {
  const int before = previous.Balance(currencyCode);
  const int after = current.Balance(currencyCode);
  if (after == before)
    return;
  const bool received = after > before;
  if (received)
    EventManager::Fire(this, Events::CurrencyReceivedEvent{currencyCode, after - before, after});
  else
    EventManager::Fire(this, Events::CurrencySpentEvent{currencyCode, before - after, after});
  GameLogger::Log(fmt::format("Currency {}. Currency code {}, prev amount {}, curr amount {}",
                              received ? "Received" : "Spent", currencyCode, before, after));
  // Carries both new balances, whichever currency changed. When coins and gems change together,
  // two of these are fired with the same balances.
  EventManager::Fire(this, Events::AnalyticsCurrencyChangedEvent{currencyCode, received ? "Source" : "Sink",
                                                                 current.Balance(CurrencyKeys::CurrencyKey_Coins),
                                                                 current.Balance(CurrencyKeys::CurrencyKey_Gems)});
}

// The records are taken one by one, with no way back. If the secondary record is JSON null, the
// core record has already been replaced when the exception leaves, and the three after it are
// untouched.
void User::UpdateAllData(const Json& allData) {
  UpdateUserCoreData(Member(allData, UserDataKeys::CoreData));
  UpdateUserSecondaryData(Member(allData, UserDataKeys::SecondaryData));
  UpdateUserMinigamesData(Member(allData, UserDataKeys::MinigamesData));
  UpdateUserDailyQuestData(Member(allData, UserDataKeys::DailyQuestData));
  UpdateWorldPlayerData(Member(allData, UserDataKeys::WorldPlayerData));
}

void User::TakeSecondaryData(const Json& result) {
  // Looking first avoids the warning that the updater logs for an absent record.
  if (const Json* secondary = Member(result, UserDataKeys::SecondaryData))
    UpdateUserSecondaryData(secondary);
}

void User::UpdateUserCoreData(const Json* json) {
  Replace(coreData, json, "Core Data", "core data", CoreDataJsonConverter);
}

void User::UpdateUserSecondaryData(const Json* json) {
  Replace(secondaryData, json, "Secondary Data", "secondary data");
}

void User::UpdateUserMinigamesData(const Json* json) {
  Replace(minigamesData, json, "Minigames Data", "minigames data");
}

void User::UpdateUserDailyQuestData(const Json* json) {
  Replace(dailyQuestData, json, "Daily Quest Data", "daily quest");
}

void User::UpdateWorldPlayerData(const Json* json) {
  Replace(worldPlayerData, json, "World Player Data", "world player data");
}

void User::ResetWorldPlayerData() {
  // The settings must list at least one environment, and the first of them at least one area.
  const auto environment = At(WorldSettings::Settings()->Environments, 0);
  const auto area = std::make_shared<AreaPlayerData>(At(environment->Areas, 0)->AreaId);
  worldPlayerData = std::make_shared<Kivo4::WorldPlayerData>();
  worldPlayerData->EnvironmentsProgress = {
      std::make_shared<EnvironmentPlayerData>(environment->EnvId, std::vector{area})};
}

Task<> User::SaveCoreDataAsync(std::string saveReason, CancellationToken token) {
  Log::Info("saving core data string: " + ToJsonText(coreData));
  return Save(
      [this] {
        // Runs when the save asks for the records, so edits made after the call but before that
        // moment are saved too, and the text logged above may be older. Apart from the full save,
        // this is the only one that writes the minigames record.
        return Json{{UserDataKeys::CoreData, ToJson(coreData)}, {UserDataKeys::MinigamesData, ToJson(minigamesData)}};
      },
      std::move(saveReason), std::move(token));
}

Task<> User::SaveSecondaryDataAsync(std::string saveReason, CancellationToken token) {
  // It names friends by their account ids.
  Log::Info("saving secondary data string");
  return Save([this] { return Json{{UserDataKeys::SecondaryData, ToJson(secondaryData)}}; }, std::move(saveReason),
              std::move(token));
}

Task<> User::SaveAllDataObjectsAsync(std::string saveReason, CancellationToken token) {
  Log::Info("saving all data string: " + ToJsonText(coreData));
  return Save(
      [this] {
        return Json{{UserDataKeys::CoreData, ToJson(coreData)},
                    {UserDataKeys::SecondaryData, ToJson(secondaryData)},
                    {UserDataKeys::MinigamesData, ToJson(minigamesData)},
                    {UserDataKeys::DailyQuestData, ToJson(dailyQuestData)},
                    {UserDataKeys::WorldPlayerData, ToJson(worldPlayerData)}};
      },
      std::move(saveReason), std::move(token));
}

Task<> User::SavePlayerDataTitleAsync(std::string saveReason, CancellationToken token) {
  // `Save` writes to `SmallAndFast` storage, while `FetchWorldPlayerData` reads from `Medium`, so
  // that fetch does not bring this copy back.
  return Save([this] { return Json{{UserDataKeys::WorldPlayerData, ToJson(worldPlayerData)}}; }, std::move(saveReason),
              std::move(token));
}

Task<> User::Save(IUserDataInterface::RecordsCopy records, std::string saveReason, CancellationToken token) {
  // This coroutine keeps the user alive until the records have been copied.
  co_await serverInterface->UserData().SaveAllAsync(std::move(records), UserDataStorageType::SmallAndFast, saveReason,
                                                    token);
  // Reached only when the save has succeeded; a failure goes to the caller without an event.
  EventManager::Fire(this, Events::UserDataUpdatedEvent{});
}

Task<> User::FlagAsDevUserAsync(bool userIsDeveloper) {
  // Without a login this ends normally, so the caller gets no error and the flag stays as it was.
  if (!serverInterface->Authentication().IsLoggedIn()) {
    Nimbrel::NbLog::Warning("Not flagging user as dev user as no user currently logged in.", "ServerService");
    co_return;
  }
  const auto result =
      co_await serverInterface->ServerScript().Execute<FlagAsDevUser>({.UserIsDeveloper = userIsDeveloper});
  if (!result.IsRefusal())
    isDevUser = userIsDeveloper;
}

Task<> User::RunNewUserSetup() {
  // Awaited last, so a failure of this save surfaces only after the steps on the server are
  // through.
  const Task<> worldSave = SavePlayerDataTitleAsync("new user setup");
  co_await serverInterface->ServerScript().Execute<NewUserSetup>();
  Log::Info("Running the new user setup finished - saving data");
  co_await serverInterface->ServerScript().Execute<GetDailyQuests>({.ShouldReset = true});
  // The results of both functions are passed over, and what they stored is read back here. The
  // fetch must therefore follow them, or memory would keep the records from before the setup.
  co_await FetchFastUserDataAsync();
  co_await worldSave;
}

InventoryTask User::GrantItemAsync(std::shared_ptr<ICatalogItem> item, int amount) {
  if (!item)
    throw ArgumentException("There is no item to grant.");
  LogGrant("item", item->ItemId(), amount);
  co_await serverInterface->ServerScript().Execute<GrantItem>({.ItemId = item->ItemId(), .Amount = amount});
  // The inventory is read back instead of being adjusted locally, which also announces any change
  // in balances. The caller receives the whole inventory, not just what was granted.
  co_await FetchInventory();
  Log::Info("{} Item Granted {}", amount, item->ItemId());
  co_return inventory;
}

InventoryTask User::GrantCurrencyAsync(std::string currencyName, int amount) {
  LogGrant("currency", currencyName, amount);
  const auto granted =
      co_await serverInterface->ServerScript().Execute<GrantCurrency>({.CurrencyName = currencyName, .Amount = amount});
  // Taken before the fetch, whose events may lead listeners to read the secondary record.
  TakeSecondaryData(granted.Raw);
  co_await FetchInventory();
  Log::Info("{} Currency Granted {}", amount, currencyName);
  co_return inventory;
}

Task<> User::SetEquippedBean(std::string beanStoreItemId) {
  Log::Info("Attempting to equip a bean {}.", beanStoreItemId);
  coreData->EquippedBean = beanStoreItemId;
  // Nobody waits for this call, so its failure does not reach the caller and the bean chosen in
  // memory stays. The next fetch replaces it with whatever the back end holds.
  serverInterface->ServerScript().Execute<SetUsersEquipedBean>({.BeanID = beanStoreItemId}).Detach();
  co_return;
}

InventoryTask User::RevokeItem(std::shared_ptr<IInventoryItem> item, int amount, CancellationToken token) {
  using Core::AsyncCall;
  // Captures by reference, which holds because this coroutine stays suspended, with its parameters
  // alive, while the job may be run again.
  const AsyncCall::Job<std::shared_ptr<IInventory>> revoke = [&] {
    return serverInterface->Inventory().RevokeItemAsync(item, amount, token);
  };
  // The flags allow no cancelling, offer another try after a failure to connect and throw any
  // other error. The update below therefore only sees the inventory of a revocation that went
  // through.
  const auto outcome =
      co_await AsyncCall::TryAllowRetry(revoke, "Popups_ErrorRetry_Title"_loc, "Popups_ErrorRetry"_loc,
                                        AsyncCall::LoadingScreenType::UnobtrusiveLoadingIcon, false, true, false);
  UpdateInventory(outcome.Result);
  co_return inventory;
}

InventoryTask User::RevokeItemsAsync(std::vector<ItemInventoryQuantity> items, CancellationToken token) {
  // There is no retry here: a failure goes straight to the caller, and the inventory stays as it
  // was.
  UpdateInventory(co_await serverInterface->Inventory().RevokeItemsAsync(std::move(items), token));
  co_return inventory;
}

Task<RevokeItems::Response> User::RevokeItemsServerFunction(RevokeItems::Request request, CancellationToken) {
  // Only passes on the response. The inventory held here does not change until it is fetched
  // again, unlike after the two methods above.
  co_return co_await serverInterface->ServerScript().Execute<RevokeItems>(std::move(request));
}

} // namespace Kivo4
