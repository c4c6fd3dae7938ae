#pragma once

#include "engine/reflect/Record.h"

namespace Sdk::Purchasing {

struct PurchaseData {
  std::string orderId;
  std::string productId;
  /// Milliseconds since 1970.
  std::int64_t purchaseTime = 0;

  ENGINE_RECORD((orderId, "orderId", Engine::Required), (productId, "productId", Engine::Required),
                (purchaseTime, "purchaseTime", Engine::Required));
};

/// What a receipt holds. Each layer of a receipt is JSON text inside the one around it.
struct ReceiptPayload {
  /// A `PurchaseData`, as the text that the signature covers.
  std::string json;
  std::string signature;
  std::vector<std::string> skuDetails;

  /// Throws `JsonException` for a text that is no receipt.
  static ReceiptPayload FromReceipt(std::string_view receipt);
  std::string ToReceipt() const;

  ENGINE_RECORD((json, "json", Engine::Required), signature, skuDetails);
};

} // namespace Sdk::Purchasing
