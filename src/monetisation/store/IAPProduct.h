/*
 * Declares a store product as an asset that joins authored data with what the platform's store
 * reports at run time. The store implementation asks it for a platform id, hands back title and
 * price through SetOverrideMetaData, and readers get the merged result from
 * GetOverridableMetaData. Once a purchase is to be granted or taken back, ApplyProduct and
 * RescindProduct run through the rewards and settle a promise with the overall result.
 */
#pragma once

#include "engine/render/Sprite.h"
#include "foundation/environment/PlatformFlags.h"
#include "foundation/objects/GenericMapping.h"
#include "monetisation/store/RewardBase.h"

namespace Nimbrel::Store {

// PlatformPurchasingStore casts these to the SDK's type by number and takes the first and last as
// the valid range, so the order matters.
ENGINE_DEFINE_ENUM(ProductType, Consumable, NonConsumable, Subscription);

/// One thing that the platform's store sells.
class IAPProduct : public Engine::Asset {
public:
  struct ProductMetaData {
    std::shared_ptr<Engine::Sprite> icon;
    std::string title;
    std::string description;
    std::string currencyCode;
    float price = 0;
    std::string priceString;

    ENGINE_RECORD(icon, title, description, currencyCode, price, priceString);
  };
  using PlatformProductID = Objects::GenericMapping<Management::PlatformFlags, std::string>;
  using RewardList = std::vector<std::shared_ptr<RewardBase>>;

  bool Enabled() const { return enabled; }
  void SetEnabled(bool value) { enabled = value; }
  Management::PlatformFlags SupportedPlatforms() const { return supportedPlatforms; }
  void SetSupportedPlatforms(Management::PlatformFlags value) { supportedPlatforms = value; }
  const std::string& GeneralProductId() const { return generalProductId; }
  void SetGeneralProductId(std::string value) { generalProductId = std::move(value); }
  Store::ProductType ProductType() const { return productType; }
  void SetProductType(Store::ProductType value) { productType = value; }
  // The authored data alone, even after the store has supplied its own.
  const ProductMetaData& MetaData() const { return metaData; }
  void SetMetaData(ProductMetaData value) { metaData = std::move(value); }
  const RewardList& Rewards() const { return rewards; }
  void SetRewards(RewardList value) { rewards = std::move(value); }

  // Needs both the enabled switch and the platform's flag; it does not tell whether the store has
  // the product on offer.
  virtual bool IsProductEnabledForPlatform(Engine::RuntimePlatform platform) const;
  virtual std::string GetProductIdForPlatform(Engine::RuntimePlatform platform) const;
  /// An empty id brings back the general one.
  void SetProductIdForPlatform(Engine::RuntimePlatform platform, std::string id);

  /// What the store supplied, or else what was authored.
  const ProductMetaData& GetOverridableMetaData() const { return overrideMetaData ? *overrideMetaData : metaData; }
  /// With `fillIn`, what `data` lacks stays as it is. The price is always replaced.
  void SetOverrideMetaData(ProductMetaData data, bool fillIn);
  // Drops what the store supplied, so GetOverridableMetaData returns the authored data again.
  virtual void ResetData() { overrideMetaData.reset(); }

  /// A reward that answers false makes the result false, but does not stop the others.
  virtual StorePromise ApplyProduct();
  virtual StorePromise RescindProduct();

  virtual std::string ToString() const;

  // Raised after the last reward and before the promise settles, and only if no reward answered
  // false.
  Engine::Event<IAPProduct&> OnProductApplied;
  Engine::Event<IAPProduct&> OnProductRescinded;

private:
  enum class Direction { Apply, Rescind };
  Engine::Task<bool> VisitRewards(Direction direction);

  bool enabled = true;
  // -1 sets all the bits, so a new product supports every platform until it is narrowed down.
  Management::PlatformFlags supportedPlatforms = -1;
  std::string generalProductId;
  // Exceptions to generalProductId; one entry can cover several platforms.
  std::vector<PlatformProductID> platformProductId;
  Store::ProductType productType = Store::ProductType::Consumable;
  ProductMetaData metaData;
  RewardList rewards;
  // Not registered as a field, unlike metaData. Empty until the store supplies something.
  std::optional<ProductMetaData> overrideMetaData;

  ENGINE_TYPE(IAPProduct);
};

using ProductPtr = std::shared_ptr<IAPProduct>;
using ProductList = std::vector<ProductPtr>;

} // namespace Nimbrel::Store
