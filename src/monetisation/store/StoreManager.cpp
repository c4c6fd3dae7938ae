/*
 * Drives one store through set-up, purchase, restore and shutdown, and turns its callbacks into
 * promises and events. Set-up connects the listeners and then initialises the store with the
 * catalogue's products for the current platform; purchases are refused until that has succeeded.
 * Once a purchase is paid, its rewards are applied and a non-consumable is recorded in the
 * purchase register. Purchases that the store reports unasked take the same reward path. Set-up,
 * purchase and restore share `isProcessingAction`, and a new purchase or restore is refused while
 * it is set.
 */
#include "monetisation/store/StoreManager.h"

#include "engine/platform/Platform.h"
#include "engine/reflect/Register.h"
#include "foundation/objects/DisplayText.h"
#include "monetisation/store/PlatformPurchasingStore.h"

using namespace Engine;

namespace Nimbrel::Store {

namespace {

std::string TextOf(const ProductPtr& product) {
  return product ? product->ToString() : "null";
}

std::string ApplyError(const ProductPtr& product) {
  return fmt::format("Unable to apply the '{}' rewards", TextOf(product));
}

// Only logs, where `Refuse` also raises `onError`. A store that is already set up stays as it was.
StorePromise RefuseSetup(const std::string& error) {
  Log::Error(error);
  return StorePromise::CreateAlreadyFailed(error);
}

} // namespace

ENGINE_REGISTER(StoreManager, type) {
  type.Base<MonoSingleton<StoreManager>>()
      .Field("setupStoreOnInit", &StoreManager::setupStoreOnInit)
      .Field("defaultCatalogue", &StoreManager::defaultCatalogue)
      .Field("events", &StoreManager::events)
      .Method("BuyProductAsyncUI", &StoreManager::BuyProductAsyncUI)
      .Method("RestorePurchasesAsyncUI", &StoreManager::RestorePurchasesAsyncUI);
}

bool StoreManager::Initialise() {
  const bool first = MonoSingleton::Initialise();
  if (first && setupStoreOnInit)
    SetupShopAsync();
  return first;
}

void StoreManager::Shutdown() {
  MonoSingleton::Shutdown();
  // The member is emptied before the store is told, so `StoreState` already reads as not
  // initialised during the call, and a second shutdown finds no store to close.
  if (const auto store = std::exchange(storeInterface, nullptr)) {
    store->ShutdownShop();
    ActiveCatalogue.reset();
  }
}

StorePromise StoreManager::SetupShopAsync(std::shared_ptr<ProductCatalogue> catalogue) {
  if (storeInterface)
    return RefuseSetup(
        fmt::format("StoreManager unable to setup shop with the catalogue {} as the store is already setup with {}",
                    DisplayText(catalogue.get()), DisplayText(ActiveCatalogue.get())));
  if (!catalogue)
    return RefuseSetup("StoreManager can't be setup with a null product catalogue");

  storeInterface = std::make_shared<PlatformPurchasingStore>();
  SetIsProcessingAction(true);
  // Connected before the store starts, so that nothing it raises while initialising is missed.
  ListenToStore();
  ActiveCatalogue = catalogue;
  catalogue->ResetProductStoreData();

  const StorePromise setUp;
  const RuntimePlatform platform = Platform::Current();
  WhenSettled(storeInterface->InitialiseStoreAsync(platform, catalogue->GetProductsForPlatform(platform)),
              {this, [this, setUp](const Outcome& outcome) { EndSetup(outcome, setUp); }});
  return setUp;
}

void StoreManager::ListenToStore() {
  IIAPStore& store = *storeInterface;
  store.OnError += {this, &StoreManager::StoreErrorCallback};
  store.OnPurchaseAccepted += {this, &StoreManager::PurchaseAcceptedCallback};
  store.OnPromotionalProductOpened += {this, &StoreManager::PromotionalProductOpened};
  store.OnNonRequestedPurchase += {this, &StoreManager::ProductPurchasedCallback};
  store.OnNonRequestedPurchaseFailure +=
      {this, [this](const ProductPtr& product, const std::string& error) { events.onPurchaseFailed(product, error); }};
}

// A failed store is dropped and the processing flag cleared before the promise settles, so code
// waiting on it can set up again or start a purchase at once.
void StoreManager::EndSetup(const Outcome& outcome, const StorePromise& setUp) {
  if (outcome.result) {
    Log::Info("StoreManager successfully initialised the store of type [{}]", PlatformPurchasingStore::ClassName);
  } else {
    Log::Error("StoreManager was unable to initialise the store of type [{}]", PlatformPurchasingStore::ClassName);
    Shutdown();
  }
  SetIsProcessingAction(false);
  outcome.Settle(setUp);
  events.onStoreInitialised(outcome.result);
}

StorePromise StoreManager::BuyProductAsync(const ProductPtr& product) {
  // The order matters: `HasProductBeenBought` reports an error of its own when the store is not
  // ready, so it is asked last.
  const char* obstacle = !IsStoreReady()                 ? "store hasn't been initialised"
                         : isProcessingAction            ? "store is already processing another action"
                         : HasProductBeenBought(product) ? "it has already been purchased"
                                                         : nullptr;
  if (obstacle)
    return Refuse(fmt::format("StoreManager can't start the purchase of {}, {}", TextOf(product), obstacle));

  const StorePromise bought;
  // `ProductPurchasedCallback` ends with false when the rewards fail; here that becomes a failure
  // that carries the text.
  const auto onApplied = [product, bought](const Outcome& applied) {
    applied.result ? bought.Complete(true) : bought.FailWithError(ApplyError(product));
  };
  const auto onPaid = [=, this](const Outcome& paid) {
    SetIsProcessingAction(false);
    if (paid.result)
      WhenSettled(ProductPurchasedCallback(product, product->GetProductIdForPlatform(Platform::Current())), onApplied);
    else
      paid.Settle(bought);
  };
  // Set before the store is asked, because a promise that has already settled calls `onPaid` at
  // once; set afterwards, the flag would stay on and block later purchases.
  SetIsProcessingAction(true);
  WhenSettled(storeInterface->BuyProductAsync(product), {this, onPaid});
  return bought;
}

StorePromise StoreManager::PurchaseAcceptedCallback(const PurchaseAcceptedEventArgs& args) {
  const StorePromise verdict;
  const auto onAnswered = [=, this](const Outcome& outcome) {
    // Listeners are told before the verdict settles, and guarded so that one that throws cannot
    // hold it back. With no handlers in the chain the answer is true.
    if (outcome.result)
      Guarded([&] { OnPurchaseAcceptedComplete(args); });
    outcome.Settle(verdict);
  };
  WhenSettled(OnPurchaseAccepted.Ask(args), {this, onAnswered});
  return verdict;
}

StorePromise StoreManager::ProductPurchasedCallback(const ProductPtr& product, const std::string& productId) {
  const StorePromise applied;
  const auto succeed = [=, this] {
    // The product is paid for, so a faulty listener must not leave its buyer waiting.
    Guarded([&] { events.onPurchaseSuccessful(product); });
    applied.Complete(true);
  };
  const auto onApplied = [=, this](const Outcome& outcome) {
    if (outcome.result) {
      // A consumable is kept out of the register; once recorded, its next purchase would be
      // refused, or reported as successful without its rewards.
      if (product->ProductType() != ProductType::Consumable)
        purchaseRegister->SetProductBought(*product, productId, true);
      return succeed();
    }
    StoreErrorCallback(ApplyError(product));
    Guarded([&] { events.onPurchaseFailed(product, ApplyError(product)); });
    applied.Complete(false);
  };

  // A product already in the register, such as one delivered twice, succeeds without its rewards
  // being applied again.
  if (purchaseRegister->HasProductBeenBought(*product, productId))
    succeed();
  else
    WhenSettled(product->ApplyProduct(), {this, onApplied});
  return applied;
}

StorePromise StoreManager::RestorePurchasesAsync() {
  if (!IsStoreReady())
    return Refuse("StoreManager can't restore purchases, store hasn't been initialised");
  if (isProcessingAction)
    return Refuse("StoreManager can't restore purchases, store is already processing another action");

  SetIsProcessingAction(true);
  const StorePromise restored = storeInterface->RestorePurchasesAsync();
  restored.OnComplete() += {this, [this] { SetIsProcessingAction(false); }};
  return restored;
}

bool StoreManager::HasProductBeenBought(const ProductPtr& product) {
  const auto productId = Products().GetProductId(product);
  if (IsStoreReady() && productId)
    return purchaseRegister->HasProductBeenBought(*product, *productId);
  // False also stands for a state that cannot be told, so the cause is reported.
  StoreErrorCallback(
      fmt::format("StoreManager can't check the purchase state of {}, {}", TextOf(product),
                  IsStoreReady() ? "product isn't offered by the store" : "store hasn't been initialised"));
  return false;
}

InitialisationState StoreManager::StoreState() const {
  return storeInterface ? storeInterface->State() : InitialisationState::NotInitialized;
}

void StoreManager::SetPurchaseRegister(std::unique_ptr<IPurchaseRegister> value) {
  purchaseRegister = value ? std::move(value) : std::make_unique<PreferencesPurchaseRegister>();
}

void StoreManager::SetIsProcessingAction(bool value) {
  // Raises the event only on a change: starting from false, setting true, true and false raises
  // two.
  if (std::exchange(isProcessingAction, value) != value)
    events.onProcessingStateChange(value);
}

StorePromise StoreManager::Refuse(const std::string& error) {
  StoreErrorCallback(error);
  return StorePromise::CreateAlreadyFailed(error);
}

void StoreManager::StoreErrorCallback(const std::string& error) {
  Log::Error(error);
  Guarded([&] { events.onError(error); });
}

} // namespace Nimbrel::Store
