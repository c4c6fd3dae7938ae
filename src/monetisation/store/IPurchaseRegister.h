#pragma once

#include "engine/storage/Preferences.h"
#include "monetisation/store/IAPProduct.h"

namespace Nimbrel::Store {

/// The record of which products the player owns. `productId` is the platform store's.
class IPurchaseRegister {
public:
  virtual ~IPurchaseRegister() = default;

  virtual bool HasProductBeenBought(const IAPProduct& product, const std::string& productId) const = 0;
  virtual void SetProductBought(const IAPProduct& product, const std::string& productId, bool bought) = 0;
};

/// Keeps the record on this device.
class PreferencesPurchaseRegister final : public IPurchaseRegister {
public:
  bool HasProductBeenBought(const IAPProduct&, const std::string& productId) const override {
    return Engine::Preferences::GetInt(KeyPrefix + productId) == 1;
  }
  void SetProductBought(const IAPProduct&, const std::string& productId, bool bought) override {
    Engine::Preferences::SetInt(KeyPrefix + productId, bought ? 1 : 0);
  }

private:
  static constexpr const char* KeyPrefix = "store_manager_";
};

} // namespace Nimbrel::Store
