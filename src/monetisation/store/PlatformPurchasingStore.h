#pragma once

#include "monetisation/store/IIAPStore.h"
#include "sdk/purchasing/StoreController.h"

namespace Nimbrel::Store {

/// The store on the platform's in-app purchasing. It has one operation pending at most.
class PlatformPurchasingStore final : public Engine::Object, public IIAPStore, public Sdk::Purchasing::IStoreListener {
public:
  static constexpr const char* ClassName = "PlatformPurchasingStore";

  /// Throws unless it is new or has failed.
  StorePromise InitialiseStoreAsync(Engine::RuntimePlatform platform, ProductList declared) override;
  void ShutdownShop() override {}
  InitialisationState State() const override { return state; }
  bool CanRestorePurchases() const override { return false; }
  const StoreProducts& Products() const override { return products; }
  StorePromise BuyProductAsync(const ProductPtr& product) override;
  StorePromise RestorePurchasesAsync() override;

  void OnInitialized() override;
  void OnInitializeFailed(Sdk::Purchasing::InitializationFailureReason reason,
                          std::string message = "(error generated from obsolete method, no message provided)") override;
  Sdk::Purchasing::PurchaseProcessingResult ProcessPurchase(std::optional<Sdk::Purchasing::Product> purchased) override;
  void OnPurchaseFailed(const Sdk::Purchasing::Product& product,
                        Sdk::Purchasing::PurchaseFailureReason reason) override;
  void OnPurchaseFailed(const Sdk::Purchasing::Product& product, Sdk::Purchasing::PurchaseFailureReason reason,
                        const std::string& message);

  static Sdk::Purchasing::ProductType GetPlatformProductType(ProductType type);
  /// One that cannot be read is reported and gives `StoreReceipt::Error`.
  StoreReceipt CreateStoreReceipt(const Sdk::Purchasing::Product& purchased, const IAPProduct& product) const;
  static void TryProcessPriceData(const IAPProduct& product, StoreReceipt& receipt);

private:
  struct Operation {
    StorePromise promise;
    /// Empty for the initialisation.
    std::string productId;
  };

  void Finalise(Engine::RuntimePlatform platform, const ProductList& declared);
  /// Gives up the pending operation, unless `productId` names another product than it does.
  std::optional<StorePromise> TakeOperation(const std::string& productId = {});
  void CompletePurchase(const ProductPtr& product, const std::string& productId);
  void RaisePurchaseFailure(const std::string& productId, const std::string& error);
  StorePromise RefusePurchase(const ProductPtr& product, const std::string& error) const;
  /// Gives the whole text.
  std::string ReportFailure(const ProductPtr& product, const std::string& error) const;

  std::optional<Operation> currentOperation;
  InitialisationState state = InitialisationState::NotInitialized;
  StoreProducts products;
};

} // namespace Nimbrel::Store
