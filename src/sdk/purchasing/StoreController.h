#pragma once

#include "engine/scene/System.h"
#include "engine/tasks/Task.h"
#include "sdk/purchasing/Receipt.h"

#include <map>

namespace Sdk::Purchasing {

enum class ProductType { Unknown = -1, Consumable, NonConsumable, Subscription };
enum class PurchaseProcessingResult { Complete, Pending };
ENGINE_DEFINE_ENUM(InitializationFailureReason, PurchasingUnavailable, NoProductsAvailable);
ENGINE_DEFINE_ENUM(PurchaseFailureReason, ProductUnavailable, UserCancelled, PaymentDeclined);

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
};

struct Product {
  std::string id;
  /// In English, and in `titles` under the codes of the phone's other languages.
  std::string title;
  std::map<std::string, std::string> titles;
  std::string description;
  double price = 0;
  std::string currency;
  std::string priceString;
  /// These two are set on a product that is delivered.
  std::string transactionId;
  std::string receipt;

  ENGINE_RECORD(id, title, titles, description, price, currency);
};

class IStoreListener {
public:
  virtual ~IStoreListener() = default;

  virtual void OnInitialized() = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason, std::string message) = 0;
  /// An order that is answered `Pending` stays open until it is confirmed.
  virtual PurchaseProcessingResult ProcessPurchase(std::optional<Product> purchased) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

/// Scripts the store for unattended runs. Set through `ApplicationSettings::Options`.
struct PurchasingOptions {
  enum class Outcome { AskPlayer, Buy, Cancel, Decline };

  bool available = true;
  Outcome outcome = Outcome::AskPlayer;
};

/// In-app purchasing, simulated: it sells content/title/StorePrices.json for no money. It calls back on a later frame,
/// and keeps the listener alive during a call. An order is on disk before it is delivered, and while it is open it is
/// delivered again after each initialisation and in place of a new purchase of its product.
class StoreController final : public Engine::System {
public:
  static StoreController& Instance();

  /// May be repeated with another listener.
  void Initialize(Engine::Ref<IStoreListener> newListener, std::vector<ProductDefinition> definitions);
  /// None for one that was not asked for or is not on sale.
  std::optional<Product> FindProduct(const std::string& id) const;
  void InitiatePurchase(const Product& product);
  /// Harmless for an order that is closed.
  void ConfirmPendingPurchase(const Product& product);

private:
  using Orders = std::vector<PurchaseData>;

  Engine::Task<> Connect(std::vector<ProductDefinition> definitions);
  Engine::Task<> Purchase(Product product);
  void Deliver(Product product, const PurchaseData& order);
  void Notify(Engine::FunctionRef<void(IStoreListener&)> call) const;
  static Orders OpenOrders();
  static void Store(const Orders& orders);

  Engine::Ref<IStoreListener> listener;
  std::vector<Product> products;

  ENGINE_TYPE(StoreController);
};

} // namespace Sdk::Purchasing
