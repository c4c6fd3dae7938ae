/*
 * Builds the list of products that real money can buy, from the catalogue and from services that
 * sell a product of their own, and hands it to the store manager. A real-money purchase starts in
 * CanPurchaseItem, is redeemed in CompletePurchase once the manager accepts the payment, and ends
 * with ShowPurchaseResult starting the inventory fetch that CanPurchaseItem waits for. Purchases
 * with gems, the daily gift, adverts and energy bypass the manager: they ask the back end directly
 * and then reload or save the player's data. InitStore has to run before a price or product is
 * looked up, because it fills the lookups.
 */
#include "monetisation/store/StoreService.h"

#include "backend/ServerService.h"
#include "backend/SwallowedFailure.h"
#include "backend/playfab/CallAsPlayer.h"
#include "core/async/AsyncCall.h"
#include "core/constants/UIPanelIds.h"
#include "core/settings/Kivo4ServerSettings.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/platform/Platform.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "events/StoreEvents.h"
#include "framework/NbLog.h"
#include "framework/services/DeclareService.h"
#include "framework/services/Service.h"
#include "monetisation/InitScene.h"
#include "monetisation/store/PlayFabProducts.h"
#include "monetisation/store/StoreManager.h"
#include "sdk/playfab/EconomyCalls.h"
#include "sdk/purchasing/Receipt.h"
#include "ui/panels/UIPanelService.h"
#include "ui/panels/UIPanel_Popup.h"

using namespace Engine;
using namespace Kivo4::Events;
using namespace Nimbrel::GameFramework;
using namespace Nimbrel::Store;
using Nimbrel::Events::EventManager;

namespace Kivo4 {

namespace {

namespace NbLog = Nimbrel::NbLog;
constexpr const char* LogSource = "StoreService";
/// Reported for a real-money purchase, whatever the player has.
constexpr int ReportedEnergy = 9999;

// The same id becomes both the general id and the id on the running platform, so the general id
// that purchase callbacks carry is also the store's id.
ProductPtr MakeProduct(const std::string& storeId, ProductType type) {
  auto product = std::make_shared<IAPProduct>();
  product->SetGeneralProductId(storeId);
  product->SetProductIdForPlatform(Platform::Current(), storeId);
  product->SetProductType(type);
  return product;
}

/// False when the back end refuses the receipt; it throws when there is no verdict.
Task<bool> Redeem(std::string receipt) {
  using namespace Sdk::PlayFab;
  Sdk::Purchasing::ReceiptPayload payload;
  try {
    payload = Sdk::Purchasing::ReceiptPayload::FromReceipt(receipt);
  } catch (const JsonException&) {
    // A receipt that cannot be parsed counts as refused, and no request is sent for it.
    co_return false;
  }
  const auto answer = co_await CallAsPlayer(
      ValidateGooglePlayPurchaseRequest{payload.json, payload.signature, ServerService::Server()->CatalogVersion()});
  // Success stands in for a missing error, so one value decides the result: InvalidReceipt gives
  // false, Success and ReceiptAlreadyUsed give true, and any other code goes through
  // VerifyPlayFabError first.
  const PlayFabErrorCode code = answer.Error ? answer.Error->Error : PlayFabErrorCode::Success;
  // A used receipt was granted by a call whose answer got lost.
  if (code != PlayFabErrorCode::InvalidReceipt && code != PlayFabErrorCode::ReceiptAlreadyUsed)
    PlayFabServerAdapter::VerifyPlayFabError(answer, false);
  co_return code != PlayFabErrorCode::InvalidReceipt;
}

// Keeps its failures to itself, so that awaiting `inventoryRefresh` cannot turn a completed
// purchase into an error.
Task<> RefreshInventory() {
  try {
    co_await ServerService::User()->FetchInventory();
  } catch (...) {
    Log::Exception(Error::Current(), "Fetching the inventory after a purchase");
  }
}

// Applies the answer's data first and then fetches the inventory and the fast user data in turn.
// Unlike RefreshInventory it lets a failure out, which the caller has to settle.
Task<> RefreshPlayer(Json result) {
  ServerService::User()->UpdateAllData(result);
  co_await ServerService::User()->FetchInventory();
  co_await ServerService::User()->FetchFastUserDataAsync();
}

// Changes the local core data first, since the save that follows writes that data. A failure
// reaches the caller, and both callers log it.
Task<> AddEnergy(int amount) {
  ServerService::User()->CoreData()->AddExtraEnergy(amount);
  const Core::AsyncCall::Job<> save = [] { return ServerService::User()->SaveCoreDataAsync("Purchased Extra Energy"); };
  co_await Core::AsyncCall::TrySaveProgress(save, Core::AsyncCall::LoadingScreenType::None, false, true);
  co_await ServerService::User()->FetchInventory();
}

/// For a `catch` block.
void LogFailedClaim(const std::string& operation) {
  // Reads the exception being handled, so it has to be called from inside the catch block.
  if (Error::Current().As<JsonException>())
    Log::Info("NULL something very bad has happened");
  LogSwallowedFailure(operation);
}

} // namespace

ENGINE_REGISTER(StoreService, type) {
  // BuildProducts reads the catalogue items from ServerService, so that service has to come first.
  DeclareService(type).DependsOn<ServerService>();
}

Task<> StoreService::InitEssentials() {
  co_await InitStore();
  // Added only after the first setup has finished, so a re-fetch during that setup does not start
  // a second one alongside it.
  ServerService::AddOnReFetch({this, &StoreService::OnReFetch});
}

Task<> StoreService::OnReFetch() {
  NbLog::Log("Invoking OnReFetch delegate", LogSource);
  // The old shop is shut down before InitStore builds a new list from the catalogue just fetched.
  if (const auto manager = StoreManager::Instance())
    manager->Shutdown();
  return InitStore();
}

Task<> StoreService::InitStore() {
  if (!MayLoad("StoreService"))
    co_return;
  try {
    const auto catalogue = std::make_shared<ProductCatalogue>();
    catalogue->SetProducts(BuildProducts());
    std::vector<std::string> ids;
    for (const Product& product : catalogue->Products())
      ids.push_back(product->GeneralProductId());
    NbLog::Log("Initialising store with product ids: " + Join(ids, ",\n"), LogSource);

    // The handlers go in after BuildProducts has filled the lookups and before setup starts, so a
    // purchase accepted while setup is still running already finds CompletePurchase and its
    // seller.
    RegisterHandlers();
    storeAvailable = co_await StoreManager::Instance()->SetupShopAsync(catalogue).Task();
    if (storeAvailable)
      NbLog::Log("Store initialised, products: " + PrintStoreProductsDebugInfo(), LogSource);
    else
      NbLog::Error("Store is not available", LogSource);
  } catch (...) {
    // After a re-fetch the flag may still be true from the earlier setup, so a failure has to
    // clear it. Nothing is rethrown: the game starts without a store.
    storeAvailable = false;
    NbLog::Error(Error::Current().ToString(), LogSource);
  }
}

ProductList StoreService::BuildProducts() {
  ProductList products;
  for (const auto& item : ServerService::CatalogItems()) {
    // Without this key an item has no id in the platform's store and is left out, so
    // RequireProduct later throws for it.
    if (!item->CustomData().contains(IAPCustomDataKey))
      continue;
    const auto reward = std::make_shared<PlayFabItemReward>();
    reward->CatalogItem = item;
    // The custom value is JSON text, so it is parsed and not copied: a stored "hat_1" with its
    // quotes becomes hat_1 without them.
    const Product product = MakeProduct(FromJson<std::string>(item->CustomData().at(IAPCustomDataKey)),
                                        item->Consumable() ? ProductType::Consumable : ProductType::NonConsumable);
    product->SetRewards({reward});
    // Keyed by item id, while the product carries the store id. The two must be equal, because
    // PrintStoreProductsDebugInfo looks prices up by the product's general id: a mismatch would
    // throw there, and InitStore would then mark the store unavailable.
    products.push_back(productsLookup[item->ItemId()] = product);
  }
  // These products get no reward, because CompletePurchase leaves the whole claim to the seller
  // found under the same id.
  for (const auto& seller : Service::GetAll<ICustomPurchasableService>()) {
    customProductsLookup[seller->ProductId()] = seller;
    products.push_back(productsLookup[seller->ProductId()] = MakeProduct(seller->ProductId(), seller->ProductType()));
  }
  return products;
}

void StoreService::RegisterHandlers() {
  // InitStore runs again on each re-fetch. Without this guard every handler would be added again,
  // and one purchase would be redeemed and announced several times.
  if (handlersRegistered)
    return;
  StoreManager& manager = *StoreManager::Instance();
  handlersRegistered = true;
  // The handler returns a promise made from CompletePurchase's task, so the manager receives the
  // outcome of the claim and not just a notification.
  manager.OnPurchaseAccepted +=
      {this, [this](const PurchaseAcceptedEventArgs& args) { return StorePromise::FromTask(CompletePurchase(args)); }};
  manager.OnPurchaseSuccessful() += {this, [this](const Product& product) { ShowPurchaseResult(product, true); }};
  manager.OnPurchaseFailed() +=
      {this, [this](const Product& product, const std::string&) { ShowPurchaseResult(product, false); }};
  manager.OnError() += {this, [this](const std::string&) { EventManager::Fire<PurchaseErrorEvent>(this); }};
  manager.SetPurchaseRegister(std::make_unique<PlayFabPurchaseRegister>());
  EventManager::Listen<PlayFabItemIAPPurchasedEvent>({this, &StoreService::OnItemPurchased});
}

std::string StoreService::PrintStoreProductsDebugInfo() const {
  std::vector<std::string> entries;
  for (const auto& [product, storeId] : StoreManager::Instance()->Products())
    entries.push_back(fmt::format("{}\nEnabled: {}\nType: {}\nPrice string: {}\nPrice: {}", product->GeneralProductId(),
                                  FormatBool(product->Enabled()), EnumName(product->ProductType()),
                                  GetLocalisedPriceString(product->GeneralProductId()),
                                  FormatNumber(product->GetOverridableMetaData().price)));
  return Join(entries, "\n\n");
}

bool StoreService::BonusCurrencyAvailable() const {
  return Platform::IsEditor();
}

bool StoreService::CheckStoreAvailableAndShowErrorPopup() const {
  if (!storeAvailable)
    Service::Get<Nimbrel::UIPanels::UIPanelService>()
        ->GetPopup(UIPopupIds::PopupDefault)
        ->ShowPopup("Popups_StoreError_Title"_loc, "Popups_StoreError"_loc, {}, true);
  return storeAvailable;
}

// The result refers to the entry inside the map, which BuildProducts may reassign on a re-fetch.
// Copy the pointer before awaiting anything.
const ProductPtr& StoreService::RequireProduct(const std::string& itemId, const std::string& operation) const {
  const auto found = productsLookup.find(itemId);
  if (found == productsLookup.end())
    throw InvalidOperationException(operation + " - " + itemId + " is not a registered purchasable item");
  return found->second;
}

// Shared by the three price getters, which pass their own name to start the error text. The store
// check comes first, so without a store even an unknown id gives default metadata and a popup, not
// an exception.
IAPProduct::ProductMetaData StoreService::DisplayData(const std::string& itemId, const std::string& operation) const {
  if (!CheckStoreAvailableAndShowErrorPopup())
    return {};
  return RequireProduct(itemId, operation)->GetOverridableMetaData();
}

std::string StoreService::GetLocalisedPriceString(const std::string& itemId) const {
  return DisplayData(itemId, "GetLocalisedPriceString").priceString;
}

float StoreService::GetPrice(const std::string& itemId) const {
  return DisplayData(itemId, "GetPrice").price;
}

std::string StoreService::GetCurrencyCode(const std::string& itemId) const {
  return DisplayData(itemId, "GetCurrencyCode").currencyCode;
}

// Carries out the purchase itself and is not just a check: PurchaseItem merely forwards to it.
Task<bool> StoreService::CanPurchaseItem(std::shared_ptr<ICatalogItem> item) {
  if (!CheckStoreAvailableAndShowErrorPopup())
    co_return false;
  // Tested after the store check, so a null item throws only while the store is available;
  // otherwise the result is false.
  if (!item)
    throw ArgumentException("PurchaseItem - there is no such catalogue item");
  // A copy of the pointer, which keeps the product alive and unchanged across the awaits below.
  const Product product = RequireProduct(item->ItemId(), "PurchaseItem");
  try {
    if (!co_await StoreManager::Instance()->BuyProductAsync(product).Task())
      co_return false;
  } catch (const InvalidOperationException& failure) {
    // A cancelled purchase arrives as an exception that only its message tells apart. Changing
    // this text would make a cancellation look like a failure to the caller.
    if (Contains(failure.what(), "UserCancelled"))
      co_return false;
    throw;
  }

  // ShowPurchaseResult has to have replaced this task before the buying task ends; otherwise this
  // waits for an older fetch. Returning true straight away would let the caller read an inventory
  // from before the purchase.
  co_await inventoryRefresh;
  const ICatalogItem::Prices& prices = item->VirtualCurrencyPrices();
  const std::string price = prices.empty() ? "" : std::to_string(prices.begin()->second);
  ReportPurchase(price, item->ItemClass(), item->ItemId(), ReportedEnergy);
  co_return true;
}

// Takes the arguments by value, because the task can outlive the callback that started it. A
// product with its own seller is claimed there, with neither a receipt check nor a purchased event
// from here; a catalogue item must have its receipt redeemed before the event goes out.
Task<bool> StoreService::CompletePurchase(PurchaseAcceptedEventArgs args) {
  const std::string id = args.product->GeneralProductId();
  if (const auto seller = customProductsLookup.find(id); seller != customProductsLookup.end())
    co_return co_await seller->second->ClaimProduct();
  if (!co_await Redeem(args.receipt.rawReceipt))
    co_return false;
  Guarded([&] { EventManager::Fire(this, PlayFabItemIAPPurchasedEvent{id, false}); });
  co_return true;
}

// Handles both outcomes. A null product has no id to show, so the screen is skipped, but the
// inventory is still fetched.
void StoreService::ShowPurchaseResult(const Product& product, bool successful) {
  if (product) {
    const ShowStorePurchasesScreen result{product->GeneralProductId(), successful,
                                          successful ? "Reward_Purchased" : "Reward_NotPurchased"};
    Guarded([&] { EventManager::Fire(this, result); });
  }
  inventoryRefresh = RefreshInventory();
}

void StoreService::OnItemPurchased(const PlayFabItemIAPPurchasedEvent& event) {
  bonusCurrencyClaimedLastPurchase = event.BonusCurrencyClaimed;
}

// Coins and gems are read at the moment of the call, so call this after the player's data has been
// reloaded if the event is to carry the balance left after the purchase.
void StoreService::ReportPurchase(std::string currencyType, std::string itemType, std::string itemName, int energy) {
  const Currency& currency = ServerService::User()->Currency();
  EventManager::Fire(this, AnalyticsItemPurchasedEvent{std::move(currencyType), std::move(itemType),
                                                       std::move(itemName), currency.Coins(), currency.Gems(), energy});
}

Task<bool> StoreService::PurchaseItemWithHardCurrency(std::string itemId, EPurchasableItemWithHardCurrency itemType,
                                                      int amount) {
  bool paid = false;
  try {
    const auto response = co_await ServerService::Execute<PurchaseCatalogueItem>({.ItemId = itemId, .Amount = amount});
    if (response.IsRefusal())
      co_return false;
    // From here the gems are spent, so a later exception is logged and the result stays true. A
    // refusal, or an exception from the request itself, leaves it false.
    paid = true;
    // Settled turns a failed reload into a value, so the purchase events below are still sent.
    if (const Error error = co_await RefreshPlayer(response.Raw).Settled())
      Log::Exception(error, "Reloading the player after a purchase with gems");
    Log::Info("PurchaseItemWithHardCurrency Response: {}", JsonText(response.Raw));
    EventManager::Fire(this, PlayFabItemHardCurrencyPurchasedEvent{itemId});
    ReportPurchase(CurrencyKeys::CurrencyKey_Gems, EnumName(itemType), itemId,
                   ServerService::User()->CoreData()->CurrentEnergy());
  } catch (...) {
    LogSwallowedFailure("PurchaseItemWithHardCurrency");
  }
  co_return paid;
}

Task<int> StoreService::TryClaimStoreDailyGift() {
  try {
    // Read before the claim, because the fetch further down reloads the record that holds the
    // active gift.
    const Reward gift = ServerService::User()->SecondaryData()->ActiveStoreDailyGift;
    const auto response = co_await ServerService::Execute<ClaimStoreDailyGift>();
    // A refusal and an answer without a claim end the same way: result 0, no reward screen and
    // nothing saved.
    if (response.IsRefusal() || !response.Claimed)
      co_return 0;
    EventManager::Fire(this, ShowRewardGainedScreenEvent{{gift}, "Reward_DailyGift"});
    // The claim has written the secondary record: save over its own copy, not the one from before.
    co_await ServerService::User()->FetchFastUserDataAsync();
    ServerService::User()->SecondaryData()->NumFreeGiftsCollectedToday = response.NumClaimed;
    co_await ServerService::User()->SaveAllDataObjectsAsync("Saving data for the num gifts collected");
    co_await ServerService::User()->FetchInventory();
    co_return response.NumClaimed;
  } catch (...) {
    LogFailedClaim("TryClaimStoreDailyGift");
  }
  co_return 0;
}

Task<int> StoreService::WatchAdForBeanReward(std::string beanId) {
  try {
    const auto response = co_await ServerService::Execute<WatchedAdForBeanReward>({.BeanID = beanId});
    if (response.IsRefusal())
      co_return 0;
    // As with the daily gift, the record is fetched before the count is written into it, so the
    // save does not put back older values.
    co_await ServerService::User()->FetchFastUserDataAsync();
    // Another bean id changes neither counter, yet the data is still saved and the server's count
    // returned.
    if (beanId == "Grimbo")
      ServerService::User()->SecondaryData()->GrimboAdsWatched = response.NumWatched;
    else if (beanId == "Toodlum")
      ServerService::User()->SecondaryData()->ToodlumAdsWatched = response.NumWatched;
    co_await ServerService::User()->SaveAllDataObjectsAsync("Saving data for num ads watched");
    co_await ServerService::User()->FetchFastUserDataAsync();
    co_await ServerService::User()->FetchInventory();
    co_return response.NumWatched;
  } catch (...) {
    LogFailedClaim("WatchAdForBeanReward");
  }
  co_return 0;
}

Task<> StoreService::PurchaseEnergy(int totalCost, int totalAmount) {
  try {
    // Spares a request that the local balance already rules out. Only a smaller balance stops
    // here: with 50 gems a cost of 50 goes on, a cost of 51 does not.
    if (ServerService::User()->Currency().Gems() < totalCost)
      co_return GameLogger::Log("Not enough gems to purchase energy");
    const auto answer = co_await CallAsPlayer(
        Sdk::PlayFab::SubtractUserVirtualCurrencyRequest{CurrencyKeys::CurrencyKey_Gems, totalCost});
    // Energy is added only after the gems have been taken, so a failed subtraction gives nothing.
    if (answer.Error)
      co_return Log::Error("An error has occurred while purchasing energy: " + answer.Error->ErrorMessage);
    co_await AddEnergy(totalAmount);
    Log::Info("Purchase of {} energy is successful", totalAmount);
  } catch (...) {
    LogSwallowedFailure("PurchaseEnergy");
  }
}

Task<> StoreService::GiftEnergyFromAd(int amount) {
  try {
    const int cap = Kivo4ServerSettings::Settings()->Shared.EnergySettings.RechargeUntilEnergy;
    // Gives only what still fits below the cap. With a cap of 30 and 28 in hand, a gift of 5
    // becomes 2; with 35 in hand the room is -5, and the outer max makes it 0 so that no energy is
    // taken away.
    co_await AddEnergy(std::max(0, std::min(amount, cap - ServerService::User()->CoreData()->CurrentEnergy())));
  } catch (...) {
    LogSwallowedFailure("GiftEnergyFromAd");
  }
}

} // namespace Kivo4
