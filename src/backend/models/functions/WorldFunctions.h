/*
 * Describes the two calls that move a player through the world: completing an area and buying an
 * item within one. Both address their target by ids, from the environment inwards, and both answer
 * with the whole progress tree, not just the changed node.
 */
#pragma once

#include "backend/models/WorldPlayerData.h"
#include "backend/models/functions/ServerFunction.h"

namespace Kivo4 {

struct CompleteArea : ServerFunction<CompleteArea> {
  static constexpr const char* FunctionName = "CompleteArea";
  struct Request : AzureRequestCommon {
    std::string EnvironmentId;
    std::string AreaId;
    ENGINE_DERIVED_RECORD(AzureRequestCommon, EnvironmentId, AreaId);
  };
  struct Response : AzureResponseCommon {
    Kivo4::WorldPlayerData WorldPlayerData;
    ENGINE_DERIVED_RECORD(AzureResponseCommon, WorldPlayerData);
  };
};

struct PurchaseAreaItem : ServerFunction<PurchaseAreaItem> {
  static constexpr const char* FunctionName = "PurchaseAreaItem";
  struct Request : AzureRequestCommon {
    std::string EnvironmentId;
    std::string AreaId;
    std::string AreaItemId;
    ENGINE_DERIVED_RECORD(AzureRequestCommon, EnvironmentId, AreaId, AreaItemId);
  };
  struct Response : AzureResponseCommon {
    bool PurchaseSuccessful = false;
    // The type is qualified because the member has the same name. A refused purchase can be told
    // from `PurchaseSuccessful`, which starts as false.
    Kivo4::WorldPlayerData WorldPlayerData;
    ENGINE_DERIVED_RECORD(AzureResponseCommon, PurchaseSuccessful, WorldPlayerData);
  };
};

} // namespace Kivo4
