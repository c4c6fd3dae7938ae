#pragma once

#include "engine/base/DateTime.h"
#include "monetisation/store/StoreProducts.h"

namespace Nimbrel::Store {

enum class InitialisationState { Failed = -1, NotInitialized, Initializing, Finalizing, Initialized };
ENGINE_ENUM(InitialisationState, Failed, NotInitialized, Initializing, Finalizing, Initialized);

struct StoreReceipt {
  std::string orderId;
  std::string packageName;
  std::string productId;
  /// Despite its name, the price without its decimal point: 499 for 4.99, and 5 for 5.
  std::int64_t priceAmountMicros = 0;
  std::string priceCurrencyCode;
  Engine::DateTime orderDate;
  /// The platform's text, or why it could not be read.
  std::string rawReceipt;

  static StoreReceipt Error() { return {"ERROR", "ERROR", "ERROR", -1, "ERROR", {}, "ERROR"}; }
};

struct PurchaseAcceptedEventArgs {
  ProductPtr product;
  StoreReceipt receipt;
};

/// What takes the player's money for the store manager.
class IIAPStore {
public:
  virtual ~IIAPStore() = default;

  virtual StorePromise InitialiseStoreAsync(Engine::RuntimePlatform platform, ProductList products) = 0;
  virtual void ShutdownShop() = 0;
  virtual InitialisationState State() const = 0;
  virtual bool CanRestorePurchases() const = 0;
  virtual const StoreProducts& Products() const = 0;
  /// True once the purchase is made and accepted; it fails otherwise.
  virtual StorePromise BuyProductAsync(const ProductPtr& product) = 0;
  virtual StorePromise RestorePurchasesAsync() = 0;

  Engine::Event<std::string> OnError;
  HandlerChain<PurchaseAcceptedEventArgs> OnPurchaseAccepted;
  /// For what no buy call waits for: with the platform id, and with the error. A failure may have no product.
  Engine::Event<ProductPtr, std::string> OnNonRequestedPurchase;
  Engine::Event<ProductPtr, std::string> OnNonRequestedPurchaseFailure;
  HandlerChain<ProductPtr> OnPromotionalProductOpened;
};

} // namespace Nimbrel::Store
