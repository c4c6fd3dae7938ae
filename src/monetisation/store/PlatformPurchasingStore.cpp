/*
 * Sells products through the platform's purchasing SDK and turns its callbacks into promises.
 * Initialising sends the product definitions to the SDK, and once it answers, Finalise matches its
 * offers to the declared products. A purchase starts in BuyProductAsync, comes back through
 * ProcessPurchase or OnPurchaseFailed, and is granted only after the OnPurchaseAccepted handlers
 * have agreed. The one operation being waited for sits in currentOperation; a result that does not
 * belong to it goes out through the non-requested events instead.
 */
#include "monetisation/store/PlatformPurchasingStore.h"

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Application.h"

#include <nlohmann/json.hpp>

using namespace Engine;

namespace Nimbrel::Store {

namespace Purchasing = Sdk::Purchasing;
using Purchasing::PurchaseProcessingResult;
using Purchasing::StoreController;

// The cast relies on both enums numbering these three types alike. A value outside the range is
// logged and becomes Unknown instead of being cast.
Purchasing::ProductType PlatformPurchasingStore::GetPlatformProductType(ProductType type) {
  if (type >= ProductType::Consumable && type <= ProductType::Subscription)
    return static_cast<Purchasing::ProductType>(type);
  Log::Error("Unknown product type {}", EnumName(type));
  return Purchasing::ProductType::Unknown;
}

StorePromise PlatformPurchasingStore::InitialiseStoreAsync(RuntimePlatform platform, ProductList declared) {
  // Failed is -1 and NotInitialized is 0, so both get past this test: a failed start can be tried
  // again, while a running or finished one throws.
  if (state > InitialisationState::NotInitialized)
    throw InvalidOperationException(
        fmt::format("{} can't initialize as it's state is already {}", ClassName, EnumName(state)));
  state = InitialisationState::Initializing;

  std::vector<Purchasing::ProductDefinition> definitions;
  for (const ProductPtr& product : declared)
    definitions.push_back({product->GetProductIdForPlatform(platform), GetPlatformProductType(product->ProductType())});

  // The caller gets this promise and not the one in currentOperation. It settles only after
  // Finalise has run, so by then the products are filled in and the state is final.
  const StorePromise initialised;
  currentOperation = Operation();
  WhenSettled(currentOperation->promise, {this, [=, this](const Outcome& outcome) {
                                            Finalise(platform, declared);
                                            outcome.Settle(initialised);
                                          }});
  StoreController::Instance().Initialize(this, std::move(definitions));
  return initialised;
}

void PlatformPurchasingStore::OnInitialized() {
  // Must be set before the operation completes, because Finalise fills the products only in this
  // state.
  state = InitialisationState::Finalizing;
  if (const auto operation = TakeOperation())
    operation->Complete(true);
}

void PlatformPurchasingStore::OnInitializeFailed(Purchasing::InitializationFailureReason reason, std::string message) {
  // Set before the operation fails, so that Finalise, which runs then too, clears the products and
  // stops there.
  state = InitialisationState::Failed;
  const std::string text = fmt::format("{} failed to initialise due to {}: {}", ClassName, EnumName(reason), message);
  OnError(text);
  if (const auto operation = TakeOperation())
    operation->FailWithError(text);
}

void PlatformPurchasingStore::Finalise(RuntimePlatform platform, const ProductList& declared) {
  products.Clear();
  if (state != InitialisationState::Finalizing)
    return;
  for (const ProductPtr& product : declared) {
    // A declared product that the platform does not offer is left out of products, and
    // BuyProductAsync later refuses it.
    const auto offer = StoreController::Instance().FindProduct(product->GetProductIdForPlatform(platform));
    if (!offer)
      continue;
    // No icon comes with the offer, so filling in keeps the present one, as it does for any text
    // the offer leaves blank.
    product->SetOverrideMetaData({.title = offer->title,
                                  .description = offer->description,
                                  .currencyCode = offer->currency,
                                  .price = static_cast<float>(offer->price),
                                  .priceString = offer->priceString},
                                 true);
    products.AddProduct(product, offer->id);
  }
  state = InitialisationState::Initialized;
}

// The two refusals return promises that have already failed and leave currentOperation as it was.
StorePromise PlatformPurchasingStore::BuyProductAsync(const ProductPtr& product) {
  const auto id = products.GetProductId(product);
  if (!id)
    return RefusePurchase(product, "No available item in store to purchase");
  const auto offer = StoreController::Instance().FindProduct(*id);
  if (!offer)
    return RefusePurchase(product, "The matching product is not available in the platform's product collection");

  const StorePromise bought;
  // Set before the SDK is called, since its callbacks find the waiting promise by this id.
  currentOperation = Operation{bought, *id};
  try {
    StoreController::Instance().InitiatePurchase(*offer);
  } catch (...) {
    // This takes the operation just stored and fails it, so the caller receives a failed promise
    // and not an exception.
    RaisePurchaseFailure(*id, "Unknown error occurred when starting purchase process, " + Error::Current().ToString());
  }
  return bought;
}

// Complete tells the SDK that the order is finished; Pending keeps it open until
// ConfirmPendingPurchase is called.
PurchaseProcessingResult PlatformPurchasingStore::ProcessPurchase(std::optional<Purchasing::Product> purchased) {
  if (!purchased) {
    // The empty id matches whichever operation is waiting, so a buyer is not left without an
    // answer.
    RaisePurchaseFailure({}, "Tried to process the purchase of a null product");
    return PurchaseProcessingResult::Complete;
  }
  const ProductPtr product = products.GetProduct(purchased->id);
  if (!product) {
    RaisePurchaseFailure(purchased->id, "No matching product for the ID '" + purchased->id + "' could be found");
    return PurchaseProcessingResult::Complete;
  }
  // With no handler to ask, the purchase counts as accepted.
  if (OnPurchaseAccepted.IsEmpty()) {
    CompletePurchase(product, purchased->id);
    return PurchaseProcessingResult::Complete;
  }

  const StorePromise verdict = OnPurchaseAccepted.Ask({product, CreateStoreReceipt(*purchased, *product)});
  // Holding self keeps the store alive until the verdict arrives, which may be long after this
  // call. True grants the purchase and confirms it, false without an error fails it but still
  // confirms it, and an error fails it and leaves it unconfirmed.
  WhenSettled(verdict, [self = SharedAs<PlatformPurchasingStore>(), product, purchased](const Outcome& outcome) {
    if (outcome.result)
      self->CompletePurchase(product, purchased->id);
    else
      self->RaisePurchaseFailure(purchased->id, "The purchase was not accepted.\n" + outcome.error.value_or(""));
    // Without a verdict the order stays open and comes again; confirming it would lose the player's money.
    if (!outcome.error)
      StoreController::Instance().ConfirmPendingPurchase(*purchased);
  });
  // A verdict that is already there, even a refusal, closes the order at once. One that is still
  // awaited or ended in an error returns Pending.
  const bool decided = verdict.Completed() && !verdict.HadError();
  return decided ? PurchaseProcessingResult::Complete : PurchaseProcessingResult::Pending;
}

// An empty productId takes whatever is waiting; any other must match exactly. An order for "gems"
// that arrives while "coins" is being bought therefore gets nullopt, and the promise for "coins"
// stays in place.
std::optional<StorePromise> PlatformPurchasingStore::TakeOperation(const std::string& productId) {
  if (!currentOperation || (!productId.empty() && productId != currentOperation->productId))
    return std::nullopt;
  // The slot is emptied before the caller settles the promise, so a handler that starts another
  // purchase in response does not have its new operation wiped.
  return std::exchange(currentOperation, std::nullopt)->promise;
}

// An order that no buy call is waiting for, such as one left open earlier and delivered again,
// goes out as an event.
void PlatformPurchasingStore::CompletePurchase(const ProductPtr& product, const std::string& productId) {
  if (const auto operation = TakeOperation(productId))
    operation->Complete(true);
  else
    OnNonRequestedPurchase(product, productId);
}

void PlatformPurchasingStore::OnPurchaseFailed(const Purchasing::Product& product,
                                               Purchasing::PurchaseFailureReason reason) {
  RaisePurchaseFailure(product.id, "Store purchase failed due to " + EnumName(reason));
}

void PlatformPurchasingStore::OnPurchaseFailed(const Purchasing::Product& product,
                                               Purchasing::PurchaseFailureReason reason, const std::string& message) {
  RaisePurchaseFailure(product.id,
                       fmt::format("Store purchase failed due to reason: {} message: {}", EnumName(reason), message));
}

void PlatformPurchasingStore::RaisePurchaseFailure(const std::string& productId, const std::string& error) {
  // May be null for an unknown or empty id. The text then names no product, and listeners of the
  // failure event receive the null pointer.
  const ProductPtr product = products.GetProduct(productId);
  const std::string text = ReportFailure(product, error);
  if (const auto operation = TakeOperation(productId))
    operation->FailWithError(text);
  else
    OnNonRequestedPurchaseFailure(product, text);
}

// For purchases that never reached the SDK. It does not go through TakeOperation, so an operation
// already under way is not failed in its place.
StorePromise PlatformPurchasingStore::RefusePurchase(const ProductPtr& product, const std::string& error) const {
  return StorePromise::CreateAlreadyFailed(ReportFailure(product, error));
}

// Raises OnError and returns the same text, so listeners hear of the failure before the promise
// fails.
std::string PlatformPurchasingStore::ReportFailure(const ProductPtr& product, const std::string& error) const {
  std::string text =
      product ? fmt::format("{} failed to purchase the product {}. ERROR: {}", ClassName, product->ToString(), error)
              : fmt::format("{} encountered an error when processing a purchase. ERROR: {}", ClassName, error);
  OnError(text);
  return text;
}

// Does not let an Exception out: unreadable data gives the error receipt, which ProcessPurchase
// still passes to the handlers. They have to recognise it by its "ERROR" fields or its price of
// -1.
StoreReceipt PlatformPurchasingStore::CreateStoreReceipt(const Purchasing::Product& purchased,
                                                         const IAPProduct& product) const {
  StoreReceipt receipt{.packageName = App().Settings().Options<ScreenOptions>().title,
                       .productId = purchased.id,
                       .rawReceipt = purchased.receipt};
  try {
    // With a blank receipt the order id stays empty and the product id remains the store's, but
    // the price is still filled in.
    if (!IsBlank(purchased.receipt)) {
      const auto payload = Purchasing::ReceiptPayload::FromReceipt(purchased.receipt);
      const auto data = FromJsonText<Purchasing::PurchaseData>(payload.json);
      receipt.orderId = data.orderId;
      receipt.productId = data.productId;
      receipt.orderDate = DateTime::FromUnixMilliseconds(data.purchaseTime);
      // The parsed value is not kept, yet an Exception thrown here discards the whole receipt like
      // any other.
      ParseJson(At(payload.skuDetails, 0));
    }
    TryProcessPriceData(product, receipt);
  } catch (const Exception&) {
    // Replaces everything, so that no half-filled receipt mixes real fields with missing ones. The
    // raw text is kept inside the message.
    receipt = StoreReceipt::Error();
    receipt.rawReceipt = fmt::format("{} failed to process the receipt data of a purchase into a usable receipt "
                                     "format. ERROR: {}, raw receipt: {}",
                                     ClassName, Error::Current().ToString(), purchased.receipt);
    OnError(receipt.rawReceipt);
  }
  return receipt;
}

// Counts the decimals in the price's text to find the power of ten. For "4.99" the point is at 1
// and the length is 4, so there are 4 - 1 - 1 = 2 decimals and the result is 499; "5" has no point
// and stays 5.
void PlatformPurchasingStore::TryProcessPriceData(const IAPProduct& product, StoreReceipt& receipt) {
  const IAPProduct::ProductMetaData& data = product.GetOverridableMetaData();
  const std::string price = FormatNumber(data.price);
  const std::size_t point = price.find('.');
  const std::size_t decimals = point == std::string::npos ? 0 : price.size() - point - 1;
  receipt.priceCurrencyCode = data.currencyCode;
  // Rounding is needed because a float holds 4.99 as slightly less, about 4.9899998; cutting off
  // the fraction after multiplying by 100 would give 498.
  receipt.priceAmountMicros = std::llrint(static_cast<double>(data.price) * std::pow(10.0, decimals));
}

// Reports the error and fails at once, without touching the state or an operation under way.
StorePromise PlatformPurchasingStore::RestorePurchasesAsync() {
  const std::string text = "Unable to restore purchases on the current platform";
  OnError(text);
  return StorePromise::CreateAlreadyFailed(text);
}

} // namespace Nimbrel::Store
