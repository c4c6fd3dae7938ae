/*
 * Describes the calls that change what a player owns: buying, granting and revoking items,
 * granting currency, counting watched ads, and claiming or expiring the daily gift. Several of the
 * answers have no members of their own, so after those calls a caller learns of a refusal from the
 * common `BlunkError` and finds no new amounts among the response's members.
 */
#pragma once

#include "backend/models/functions/ServerFunction.h"

namespace Kivo4 {

struct PurchaseCatalogueItem : ServerFunction<PurchaseCatalogueItem> {
  static constexpr const char* FunctionName = "PurchaseCatalogueItem";
  struct Request : AzureRequestCommon {
    std::string ItemId;
    // Starts at 0, so the caller has to set an amount even for a single item.
    int Amount = 0;
    ENGINE_DERIVED_RECORD(AzureRequestCommon, ItemId, Amount);
  };
  struct Response : AzureResponseCommon {};
};

struct GrantItem : ServerFunction<GrantItem> {
  static constexpr const char* FunctionName = "GrantItem";
  struct Request : AzureRequestCommon {
    std::string ItemId;
    int Amount = 0;
    ENGINE_DERIVED_RECORD(AzureRequestCommon, ItemId, Amount);
  };
  struct Response : AzureResponseCommon {};
};

struct GrantCurrency : ServerFunction<GrantCurrency> {
  static constexpr const char* FunctionName = "GrantCurrency";
  struct Request : AzureRequestCommon {
    std::string CurrencyName;
    int Amount = 0;
    ENGINE_DERIVED_RECORD(AzureRequestCommon, CurrencyName, Amount);
  };
  struct Response : AzureResponseCommon {
    // Optional, so an answer without an amount stays distinct from a balance of 0.
    std::optional<int> NewCurrencyAmount;
    ENGINE_DERIVED_RECORD(AzureResponseCommon, NewCurrencyAmount);
  };
};

struct RevokeItems : ServerFunction<RevokeItems> {
  static constexpr const char* FunctionName = "RevokeItems";
  struct Request : AzureRequestCommon {
    // Keyed by text, so one call can cover several items, but the same key cannot appear twice
    // with separate numbers.
    Engine::OrderedMap<std::string, int> Items;
    ENGINE_DERIVED_RECORD(AzureRequestCommon, Items);
  };
  struct Response : AzureResponseCommon {};
};

struct WatchedAdForBeanReward : ServerFunction<WatchedAdForBeanReward> {
  static constexpr const char* FunctionName = "WatchedAdForBeanReward";
  struct Request : AzureRequestCommon {
    std::string BeanID;
    ENGINE_DERIVED_RECORD(AzureRequestCommon, BeanID);
  };
  struct Response : AzureResponseCommon {
    int NumWatched = 0;
    ENGINE_DERIVED_RECORD(AzureResponseCommon, NumWatched);
  };
};

struct ClaimStoreDailyGift : ServerFunction<ClaimStoreDailyGift> {
  static constexpr const char* FunctionName = "ClaimStoreDailyGift";
  struct Request : AzureRequestCommon {};
  struct Response : AzureResponseCommon {
    int NumClaimed = 0;
    // Separate from the count, since `NumClaimed` alone does not say whether this very call made a
    // claim.
    bool Claimed = false;
    ENGINE_DERIVED_RECORD(AzureResponseCommon, NumClaimed, Claimed);
  };
};

struct ExpireStoreDailyGift : ServerFunction<ExpireStoreDailyGift> {
  static constexpr const char* FunctionName = "ExpireStoreDailyGift";
  struct Request : AzureRequestCommon {};
  struct Response : AzureResponseCommon {};
};

} // namespace Kivo4
