/*
 * Describes the calls between players: looking somebody up, handling friendships, sending gifts,
 * and running one-versus-one matches up to the claiming of their rewards. Friends and gift
 * recipients are addressed by display name, whereas opponents in a match are addressed by their
 * master id, so the two kinds of string cannot be exchanged. The two tag enums say which step or
 * which side a request is about.
 */
#pragma once

#include "backend/models/UserSecondaryData.h"
#include "backend/models/functions/ServerFunction.h"

namespace Kivo4 {

/// As a request, what to do; on an entry of the friend list, what the other player is doing.
enum class EFriendTag { Null = -1, Requesting, Receiving, Accepting, Revoking };
// The names repeat those of the enum, so a new tag has to be added in both places.
ENGINE_ENUM(EFriendTag, Null, Requesting, Receiving, Accepting, Revoking);

// Null is -1, so the attacker is 0, the defender 1 and the cancel tag 2.
enum class EOneVsOneRoleTag { Null = -1, Kivo4AttackerTag, Kivo4DefenderTag, Kivo4CancelTag };
ENGINE_ENUM(EOneVsOneRoleTag, Null, Kivo4AttackerTag, Kivo4DefenderTag, Kivo4CancelTag);

struct GetUserInfo : ServerFunction<GetUserInfo> {
  static constexpr const char* FunctionName = "GetUserInfo";
  struct Request : AzureRequestCommon {
    std::string UserDisplayName;
    ENGINE_DERIVED_RECORD(AzureRequestCommon, UserDisplayName);
  };
  struct Response : AzureResponseCommon {
    std::string EquippedBeanName;
    ENGINE_DERIVED_RECORD(AzureResponseCommon, EquippedBeanName);
  };
};

struct FriendshipRequest : ServerFunction<FriendshipRequest> {
  static constexpr const char* FunctionName = "FriendshipRequest";
  struct Request : AzureRequestCommon {
    std::string FriendDisplayName;
    EFriendTag RequestType = EFriendTag::Null;
    ENGINE_DERIVED_RECORD(AzureRequestCommon, FriendDisplayName, RequestType);
  };
  struct Response : AzureResponseCommon {};
};

struct GiftUser : ServerFunction<GiftUser> {
  static constexpr const char* FunctionName = "GiftUser";
  struct Request : AzureRequestCommon {
    std::string FriendDisplayName;
    EReward GiftType = EReward::Null;
    int GiftAmount = 0;
    ENGINE_DERIVED_RECORD(AzureRequestCommon, FriendDisplayName, GiftType, GiftAmount);
  };
  struct Response : AzureResponseCommon {
    Engine::DateTime GiftTimeUTC;
    ENGINE_DERIVED_RECORD(AzureResponseCommon, GiftTimeUTC);
  };
};

struct GetAllOneVsOnes : ServerFunction<GetAllOneVsOnes> {
  static constexpr const char* FunctionName = "GetAllOneVsOnes";
  struct Request : AzureRequestCommon {};
  struct Response : AzureResponseCommon {
    Engine::OrderedMap<std::string, OneVsOneTagData> OneVsOneTags;
    // The text beside the member is its name in the record, which differs from the name used in
    // code. Renaming `OneVsOneTags` leaves the exchanged data as it is; changing the text does
    // not.
    ENGINE_DERIVED_RECORD(AzureResponseCommon, (OneVsOneTags, "OpponentPlayfabMasterId"));
  };
};

struct SetOneVsOneState : ServerFunction<SetOneVsOneState> {
  static constexpr const char* FunctionName = "SetOneVsOneState";
  struct Request : AzureRequestCommon {
    std::string OpponentPlayfabMasterId;
    EOneVsOneRoleTag OneVsOneTag = EOneVsOneRoleTag::Null;
    // Starts at -1 so that a score not set differs from a true score of 0.
    int AchievedScore = -1;
    ENGINE_DERIVED_RECORD(AzureRequestCommon, OpponentPlayfabMasterId, OneVsOneTag, AchievedScore);
  };
  struct Response : AzureResponseCommon {
    OneVsOneTagData TagData;
    // The whole `OneVsOneTagData` goes under the record name "AchievedScore". In the request that
    // name belongs to a plain number, so the two cannot be read alike.
    ENGINE_DERIVED_RECORD(AzureResponseCommon, (TagData, "AchievedScore"));
  };
};

struct ClaimOneVsOneReward : ServerFunction<ClaimOneVsOneReward> {
  static constexpr const char* FunctionName = "ClaimOneVsOneReward";
  struct Request : AzureRequestCommon {
    std::vector<Kivo4::Reward> Reward;
    // The side is a plain flag here, not an `EOneVsOneRoleTag`; false stands for the defender.
    bool IsAttacker = false;
    std::string OpponentPlayfabMasterId;
    ENGINE_DERIVED_RECORD(AzureRequestCommon, Reward, IsAttacker, OpponentPlayfabMasterId);
  };
  struct Response : AzureResponseCommon {
    bool RewardGranted = false;
    bool OneVsOneEnded = false;
    ENGINE_DERIVED_RECORD(AzureResponseCommon, RewardGranted, OneVsOneEnded);
  };
};

} // namespace Kivo4
