/*
 * Simulates a store from a price list asset and a JSON file of open orders. `Connect` loads the
 * products asked for, reports to the listener and then delivers what the file still holds, while
 * `Purchase` records a new order before delivering it. `Deliver` builds the receipt and closes the
 * order once the listener answers `Complete`; otherwise it stays on file until
 * `ConfirmPendingPurchase` is called with its transaction id. `Initialize` has to come first,
 * since there is no listener or product before it.
 */
#include "sdk/purchasing/StoreController.h"

#include "engine/base/Crypto.h"
#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/content/Assets.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"
#include "engine/storage/Files.h"
#include "engine/tasks/Wait.h"
#include "sdk/dialog/SimulatedDialog.h"

namespace Sdk::Purchasing {

using namespace Engine;

namespace {

constexpr const char* PriceListKey = "title/StorePrices";

const PurchasingOptions& Options() {
  return App().Settings().Options<PurchasingOptions>();
}

std::filesystem::path OrdersFile() {
  return DataFolder() / "simulated-store-orders.json";
}

std::vector<Product> PriceList() {
  const CatalogueEntry* file = Assets::GetCatalogue().Find(PriceListKey, ".json");
  // An empty list makes `Connect` report a failed initialisation.
  if (!file)
    return {};
  auto list = FromJsonText<std::vector<Product>>(Assets::ReadBytes(*file), {.source = PriceListKey});
  // The store speaks the phone's language, whatever the game's.
  const std::string& language = App().Settings().Options<PlatformOptions>().language;
  for (Product& product : list) {
    if (const auto title = product.titles.find(language); title != product.titles.end())
      product.title = title->second;
    const std::string amount = FormatNumber(product.price, "F2");
    // A price of 4.99 becomes "$4.99" for USD and "4.99 EUR" for EUR.
    product.priceString = product.currency == "USD" ? "$" + amount : amount + " " + product.currency;
  }
  return list;
}

} // namespace

ENGINE_REGISTER(StoreController, type) {
  type.Base<System>();
}

StoreController& StoreController::Instance() {
  return App().Get<StoreController>();
}

void StoreController::Initialize(Ref<IStoreListener> newListener, std::vector<ProductDefinition> definitions) {
  listener = std::move(newListener);
  Connect(std::move(definitions)).Detach();
}

Task<> StoreController::Connect(std::vector<ProductDefinition> definitions) {
  co_await NextFrame();
  products = PriceList();
  std::erase_if(products, [&](const Product& product) {
    return std::ranges::find(definitions, product.id, &ProductDefinition::id) == definitions.end();
  });
  if (!Options().available || products.empty()) {
    using enum InitializationFailureReason;
    // A store that is switched off is reported as such even when the list is empty too.
    const auto reason = Options().available ? NoProductsAvailable : PurchasingUnavailable;
    Notify([&](IStoreListener& to) { to.OnInitializeFailed(reason, "The simulated store has nothing to sell."); });
    co_return;
  }
  Notify([](IStoreListener& to) { to.OnInitialized(); });

  co_await NextFrame();
  // The loop runs over its own copy, so `Deliver` may rewrite the file meanwhile. Orders for
  // products not on offer are skipped and stay on file.
  for (const PurchaseData& order : OpenOrders())
    if (const auto product = FindProduct(order.productId))
      Deliver(*product, order);
}

std::optional<Product> StoreController::FindProduct(const std::string& id) const {
  const auto found = std::ranges::find(products, id, &Product::id);
  return found == products.end() ? std::nullopt : std::optional(*found);
}

void StoreController::InitiatePurchase(const Product& product) {
  Purchase(product).Detach();
}

// Takes the product by value because the task outlives the caller's reference.
Task<> StoreController::Purchase(Product product) {
  using enum PurchasingOptions::Outcome;
  co_await NextFrame();
  // An open order is delivered in place of a new one, before any dialog appears or the scripted
  // outcome is read.
  for (const PurchaseData& order : OpenOrders())
    if (order.productId == product.id)
      co_return Deliver(product, order);

  auto outcome = Options().outcome;
  if (outcome == AskPlayer) {
    const std::string offer = product.title + "\n" + product.priceString;
    outcome = co_await SimulatedDialog::Ask("SimulatedPurchase", offer) ? Buy : Cancel;
  }

  const PurchaseData order{"SIM." + NewGuid(), product.id, DateTime::UtcNow().ToUnixMilliseconds()};
  if (outcome == Buy) {
    try {
      // Read only now, since the file may have changed while the dialog was open.
      Orders orders = OpenOrders();
      orders.push_back(order);
      Store(orders);
    } catch (const IOException&) {
      Log::Exception(Error::Current(), "The simulated store cannot record an order");
      // An order that is not on disk must not be delivered, as it would be lost if the game
      // stopped before confirming it.
      outcome = Decline;
    }
  }
  if (outcome == Buy)
    co_return Deliver(product, order);
  const auto reason = outcome == Cancel ? PurchaseFailureReason::UserCancelled : PurchaseFailureReason::PaymentDeclined;
  Notify([&](IStoreListener& to) { to.OnPurchaseFailed(product, reason); });
}

void StoreController::Deliver(Product product, const PurchaseData& order) {
  product.transactionId = order.orderId;
  // The product's JSON leaves out the transaction id and receipt, which are not in its record.
  product.receipt = ReceiptPayload{ToJsonText(order), "simulated", {ToJsonText(product)}}.ToReceipt();
  Notify([&](IStoreListener& to) {
    // If the game stops before this point the order is still on file and comes again, so a
    // listener must expect the same order id twice.
    if (to.ProcessPurchase(product) == PurchaseProcessingResult::Complete)
      ConfirmPendingPurchase(product);
  });
}

void StoreController::ConfirmPendingPurchase(const Product& product) {
  Orders orders = OpenOrders();
  if (std::erase_if(orders, [&](const PurchaseData& order) { return order.orderId == product.transactionId; }) > 0)
    Store(orders);
}

void StoreController::Notify(FunctionRef<void(IStoreListener&)> call) const {
  if (!listener)
    return;
  // The callback may replace or drop the listener; this reference keeps the object alive until the
  // call returns.
  const std::shared_ptr<Object> kept = listener.Watcher().Get()->shared_from_this();
  call(*listener);
}

StoreController::Orders StoreController::OpenOrders() {
  try {
    // With no file there are no open orders.
    return FromJsonText<Orders>(Files::TryRead(OrdersFile()).value_or("[]"));
  } catch (const JsonException& problem) {
    // Set aside so that the next `Store` does not write over the unreadable text.
    Files::SetAside(OrdersFile(), problem.what());
    return {};
  }
}

void StoreController::Store(const Orders& orders) {
  Files::Write(OrdersFile(), ToJsonText(orders));
}

} // namespace Sdk::Purchasing
