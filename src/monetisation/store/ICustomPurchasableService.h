#pragma once

#include "monetisation/store/IAPProduct.h"

namespace Kivo4 {

/// A service that sells a product of its own, outside the back end's catalogue.
class ICustomPurchasableService {
public:
  virtual ~ICustomPurchasableService() = default;

  virtual std::string ProductId() const = 0;
  virtual Nimbrel::Store::ProductType ProductType() const = 0;
  /// Grants it once it is paid for; false refuses the purchase.
  virtual Engine::Task<bool> ClaimProduct() = 0;
};

} // namespace Kivo4
