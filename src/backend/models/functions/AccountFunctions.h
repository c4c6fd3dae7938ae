/*
 * Describes the back-end calls that concern accounts: setting up a new user, flagging a developer,
 * choosing the equipped bean, and creating or deleting test users. Each holder ties a function
 * name to a request and a response, and the record line names the members carried beside the
 * common ones. A request or response with an empty body adds nothing to its base.
 */
#pragma once

#include "backend/models/functions/ServerFunction.h"

namespace Kivo4 {

struct NewUserSetup : ServerFunction<NewUserSetup> {
  static constexpr const char* FunctionName = "NewUserSetup";
  struct Request : AzureRequestCommon {};
  struct Response : AzureResponseCommon {
    std::string UserTitleId;
    ENGINE_DERIVED_RECORD(AzureResponseCommon, UserTitleId);
  };
};

struct FlagAsDevUser : ServerFunction<FlagAsDevUser> {
  static constexpr const char* FunctionName = "FlagAsDevUser";
  struct Request : AzureRequestCommon {
    bool UserIsDeveloper = false;
    // Optional, so an id that was not given stays distinct from an empty one.
    std::optional<std::string> UserPlayfabMasterId;
    ENGINE_DERIVED_RECORD(AzureRequestCommon, UserIsDeveloper, UserPlayfabMasterId);
  };
  struct Response : AzureResponseCommon {
    std::optional<std::string> Result;
    ENGINE_DERIVED_RECORD(AzureResponseCommon, Result);
  };
};

struct SetUsersEquipedBean : ServerFunction<SetUsersEquipedBean> {
  static constexpr const char* FunctionName = "SetUsersEquipedBean";
  struct Request : AzureRequestCommon {
    std::string BeanID;
    ENGINE_DERIVED_RECORD(AzureRequestCommon, BeanID);
  };
  // With no members of its own, this answer can report a refusal only through the inherited
  // `BlunkError`.
  struct Response : AzureResponseCommon {};
};

struct CreateTestUser : ServerFunction<CreateTestUser> {
  static constexpr const char* FunctionName = "CreateTestUser";
  struct Request : AzureRequestCommon {
    std::string DeviceId;
    std::string FirstName;
    int Score = 0;
    ENGINE_DERIVED_RECORD(AzureRequestCommon, DeviceId, FirstName, Score);
  };
  struct Response : AzureResponseCommon {
    std::string UserTitleId;
    ENGINE_DERIVED_RECORD(AzureResponseCommon, UserTitleId);
  };
};

struct DeleteAllTestUsers : ServerFunction<DeleteAllTestUsers> {
  static constexpr const char* FunctionName = "DeleteAllTestUsers";
  struct Request : AzureRequestCommon {};
  struct Response : AzureResponseCommon {
    int DeletedCount = 0;
    ENGINE_DERIVED_RECORD(AzureResponseCommon, DeletedCount);
  };
};

} // namespace Kivo4
