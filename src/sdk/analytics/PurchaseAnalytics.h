/*
 * Gathers user properties for one start of the service and writes them out together on a sync.
 */
#pragma once

#include "engine/reflect/Record.h"
#include "sdk/analytics/EventFile.h"
#include "sdk/consent/Consent.h"

namespace Sdk::Analytics {

ENGINE_DEFINE_ENUM(UserPropertyKey, CustomUserId, AdjustAdId, FirebaseAppInstanceId);

/// One start of the simulated purchase-analytics service.
struct PurchaseAnalytics {
  // The key is stored under its enum name, in the same map as custom properties, so a custom
  // "CustomUserId" would replace this one.
  void SetUserProperty(UserPropertyKey key, std::string value) {
    properties[std::string(Engine::EnumName(key))] = std::move(value);
  }
  void SetCustomUserProperty(const std::string& key, std::string value) { properties[key] = std::move(value); }
  void CollectAdvertisingId() { collectsAdvertisingId = true; }
  // Each sync records the whole set, not just what changed, and without consent it records
  // nothing.
  void SyncPurchases() const {
    if (Consent::MayCollect())
      Record("purchases", "sync", properties);
  }

  bool sandbox = false;
  bool collectsAdvertisingId = false;
  Parameters properties;
};

} // namespace Sdk::Analytics
