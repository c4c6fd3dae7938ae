#pragma once

#include "backend/models/UserSecondaryData.h"
#include "backend/models/functions/SocialFunctions.h"
#include "framework/services/IService.h"
#include "sdk/playfab/PlayerCalls.h"

namespace Kivo4 {

/// Friends, names, gifts and challenges, all of which live on the back end. What runs a server function does not fail:
/// it gives the fallback that its comment names.
class SocialService : public Engine::Object,
                      public Nimbrel::GameFramework::IServiceAsync,
                      public Nimbrel::GameFramework::IServiceLoadingMessage {
public:
  using Friends = std::vector<Sdk::PlayFab::FriendInfo>;
  /// By the opponent's player id.
  using Challenges = Engine::OrderedMap<std::string, OneVsOneTagData>;

  struct NameResult {
    bool Accepted = false;
    /// The new display name, or what to tell the player.
    std::string Text;
  };

  /// Friends and invitations sent count towards it. Invitations received are held apart, so that strangers cannot
  /// fill it.
  static constexpr int FriendsCap = 20;

  Engine::Task<> InitEssentials() override { return Engine::CompletedTask(); }
  std::string EssentialsLoadingMessage() const override { return "Crossing Wires..."; }

  /// Empty when the back end reports an error.
  Engine::Task<Friends> GetAllFriends();
  /// On the player's own list `Requesting` is an incoming request and `Receiving` an outgoing one.
  static Friends FilterFriends(const Friends& friends, EFriendTag tag);
  /// The player id, or empty.
  Engine::Task<std::string> SearchForUser(std::string displayName);
  /// The default bean after a failure; empty after a refusal.
  Engine::Task<std::string> GetUserEquippedBean(std::string userDisplayName);
  /// False after a failure or a refusal.
  Engine::Task<bool> SendFriendRequest(std::string friendDisplayName, EFriendTag requestType);
  /// Adds "#" and three random digits to a name that does not end so.
  Engine::Task<NameResult> TrySaveCharacterName(std::string chosenDisplayName);

  /// A default response after a failure.
  Engine::Task<GiftUser::Response> SendGift(std::string userDisplayName, EReward giftType, int giftAmount);
  std::optional<FriendshipData> GetFriendshipData(const std::string& friendPlayfabTitleId) const;

  /// None after a failure or a refusal.
  Engine::Task<std::optional<Challenges>> GetAllActiveOneOnOnes();
  /// Tells the back end and, unless the role is to cancel, starts the session. False if either was refused or failed.
  Engine::Task<bool> StartOneVsOneMinigamesSession(std::string friendPlayfabMasterId, EOneVsOneRoleTag role);
  Engine::Task<> CancelOneVsOneChallenge(std::string friendPlayfabMasterId);

private:
  ENGINE_TYPE(SocialService);
};

} // namespace Kivo4
