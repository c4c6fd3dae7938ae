#pragma once

#include "backend/interfaces/ICatalogItem.h"
#include "framework/services/IService.h"
#include "monetisation/store/ICustomPurchasableService.h"
#include "monetisation/store/IIAPStore.h"

namespace Kivo4 {

namespace Events {
struct PlayFabItemIAPPurchasedEvent;
}

ENGINE_DEFINE_ENUM(EPurchasableItemWithHardCurrency, Other, Energy, MinigameLife);

/// The game's store: the catalogue's items for real money or gems, the daily gift, and the adverts that unlock beans.
class StoreService : public Engine::Object,
                     public Nimbrel::GameFramework::IServiceAsync,
                     public Nimbrel::GameFramework::IServiceLoadingMessage {
public:
  /// The custom data that holds an item's id in the platform's store, which must equal its item id.
  static constexpr const char* IAPCustomDataKey = "android_iap_id";

  Engine::Task<> InitEssentials() override;
  std::string EssentialsLoadingMessage() const override { return "Weightlifting Elephants..."; }

  bool StoreAvailable() const { return storeAvailable; }
  bool CheckStoreAvailableAndShowErrorPopup() const;
  bool BonusCurrencyAvailable() const;
  bool BonusCurrencyClaimedLastPurchase() const { return bonusCurrencyClaimedLastPurchase; }

  /// For real money. True once the inventory holds it, and false when there is no store or the player cancels; any
  /// other failure is thrown.
  Engine::Task<bool> PurchaseItem(std::shared_ptr<ICatalogItem> item) { return CanPurchaseItem(std::move(item)); }
  Engine::Task<bool> CanPurchaseItem(std::shared_ptr<ICatalogItem> item);

  /// Without a store these show the error popup and give nothing. They throw for an item that money cannot buy.
  std::string GetLocalisedPriceString(const std::string& itemId) const;
  std::string GetLocalisedPriceString(const ICatalogItem& item) const { return GetLocalisedPriceString(item.ItemId()); }
  float GetPrice(const std::string& itemId) const;
  float GetPrice(const ICatalogItem& item) const { return GetPrice(item.ItemId()); }
  std::string GetCurrencyCode(const std::string& itemId) const;
  std::string GetCurrencyCode(const ICatalogItem& item) const { return GetCurrencyCode(item.ItemId()); }

  /// False when the back end refused or could not be asked.
  Engine::Task<bool> PurchaseItemWithHardCurrency(std::string itemId, EPurchasableItemWithHardCurrency itemType,
                                                  int amount);
  /// These two give the new count, or 0 for a refusal or a failure.
  Engine::Task<int> TryClaimStoreDailyGift();
  Engine::Task<int> WatchAdForBeanReward(std::string beanId);

  Engine::Task<> PurchaseEnergy(int totalCost, int totalAmount);
  /// Never beyond the level that energy recharges to.
  Engine::Task<> GiftEnergyFromAd(int amount);

  std::string PrintStoreProductsDebugInfo() const;

private:
  using Product = Nimbrel::Store::ProductPtr;

  Engine::Task<> OnReFetch();
  Engine::Task<> InitStore();
  Nimbrel::Store::ProductList BuildProducts();
  void RegisterHandlers();
  const Product& RequireProduct(const std::string& itemId, const std::string& operation) const;
  Nimbrel::Store::IAPProduct::ProductMetaData DisplayData(const std::string& itemId,
                                                          const std::string& operation) const;

  Engine::Task<bool> CompletePurchase(Nimbrel::Store::PurchaseAcceptedEventArgs args);
  void ShowPurchaseResult(const Product& product, bool successful);
  void OnItemPurchased(const Events::PlayFabItemIAPPurchasedEvent& event);
  void ReportPurchase(std::string currencyType, std::string itemType, std::string itemName, int energy);

  std::map<std::string, Product> productsLookup;
  std::map<std::string, Engine::Ref<ICustomPurchasableService>> customProductsLookup;
  /// The fetch that followed the latest result.
  Engine::Task<> inventoryRefresh;
  bool storeAvailable = false;
  bool handlersRegistered = false;
  bool bonusCurrencyClaimedLastPurchase = false;

  ENGINE_TYPE(StoreService);
};

} // namespace Kivo4
