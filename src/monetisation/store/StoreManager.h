#pragma once

#include "foundation/objects/WiredPairEvent.h"
#include "foundation/singletons/MonoSingleton.h"
#include "monetisation/store/IIAPStore.h"
#include "monetisation/store/IPurchaseRegister.h"
#include "monetisation/store/ProductCatalogue.h"

namespace Nimbrel::Store {

struct StoreManagerEvents {
  Engine::WiredEvent<std::string> onError;
  Engine::WiredEvent<bool> onStoreInitialised;
  Engine::WiredEvent<ProductPtr> onPurchaseSuccessful;
  /// When the rewards could not be applied, or nobody waited for the purchase. The product may be none.
  Objects::WiredPairEvent<ProductPtr, std::string> onPurchaseFailed;
  Engine::WiredEvent<bool> onProcessingStateChange;

  ENGINE_RECORD(onError, onStoreInitialised, onPurchaseSuccessful, onPurchaseFailed, onProcessingStateChange);
};

/// Runs every real-money purchase, one at a time: the platform takes the money, the acceptance chain agrees, and the
/// product's rewards are applied. A refusal is reported on `OnError` and gives a promise that has failed already.
class StoreManager : public Singleton::MonoSingleton<StoreManager> {
public:
  bool Initialise() override;
  /// Drops the store. Listeners stay, and the next `Instance` finds this manager again.
  void Shutdown() override;

  /// A set-up that fails shuts the manager down.
  StorePromise SetupShopAsync(std::shared_ptr<ProductCatalogue> catalogue);
  StorePromise SetupShopAsync() { return SetupShopAsync(defaultCatalogue); }
  /// True when the product was bought and applied; it fails otherwise.
  StorePromise BuyProductAsync(const ProductPtr& product);
  void BuyProductAsyncUI(ProductPtr product) { BuyProductAsync(product); }
  StorePromise RestorePurchasesAsync();
  void RestorePurchasesAsyncUI() { RestorePurchasesAsync(); }
  bool HasProductBeenBought(const ProductPtr& product);

  InitialisationState StoreState() const;
  bool IsStoreReady() const { return StoreState() == InitialisationState::Initialized; }
  const StoreProducts& Products() const { return storeInterface ? storeInterface->Products() : StoreProducts::Empty; }
  bool CanRestorePurchases() const { return IsStoreReady() && storeInterface->CanRestorePurchases(); }
  bool IsProcessingAction() const { return isProcessingAction; }
  /// None brings back the one in the preferences.
  void SetPurchaseRegister(std::unique_ptr<IPurchaseRegister> value);

  auto& OnError() { return events.onError; }
  auto& OnStoreInitialised() { return events.onStoreInitialised; }
  auto& OnPurchaseSuccessful() { return events.onPurchaseSuccessful; }
  auto& OnPurchaseFailed() { return events.onPurchaseFailed; }
  auto& OnProcessingStateChange() { return events.onProcessingStateChange; }

  /// A false refuses the purchase for good. A failure leaves its order open, to be delivered again.
  HandlerChain<PurchaseAcceptedEventArgs> OnPurchaseAccepted;
  /// After the whole chain has accepted.
  Engine::Event<PurchaseAcceptedEventArgs> OnPurchaseAcceptedComplete;
  HandlerChain<ProductPtr> OnPromotionalProductOpened;
  std::shared_ptr<ProductCatalogue> ActiveCatalogue;

private:
  void SetIsProcessingAction(bool value);
  void ListenToStore();
  void EndSetup(const Outcome& outcome, const StorePromise& setUp);
  StorePromise Refuse(const std::string& error);
  void StoreErrorCallback(const std::string& error);
  StorePromise PurchaseAcceptedCallback(const PurchaseAcceptedEventArgs& args);
  StorePromise PromotionalProductOpened(const ProductPtr& product) { return OnPromotionalProductOpened.Ask(product); }
  /// Applies and records it.
  StorePromise ProductPurchasedCallback(const ProductPtr& product, const std::string& productId);

  std::shared_ptr<IIAPStore> storeInterface;
  std::unique_ptr<IPurchaseRegister> purchaseRegister = std::make_unique<PreferencesPurchaseRegister>();
  bool isProcessingAction = false;
  bool setupStoreOnInit = true;
  std::shared_ptr<ProductCatalogue> defaultCatalogue;
  StoreManagerEvents events;

  ENGINE_TYPE(StoreManager);
};

} // namespace Nimbrel::Store
