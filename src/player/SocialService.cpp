/*
 * Covers friends, gifts, display names and one-on-one challenges. Friend lists and account
 * searches go to PlayFab through CallAsPlayer, while the other requests run server functions
 * through TryExecute, which turns exceptions into an empty result. Callers therefore get a
 * fallback value from those and not an exception: false, a default bean, an empty response or
 * none. Starting a challenge also hands over to MinigameService, which downloads the playlist and
 * runs the session.
 */
#include "player/SocialService.h"

#include "backend/ServerService.h"
#include "backend/SwallowedFailure.h"
#include "backend/playfab/CallAsPlayer.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/content/Assets.h"
#include "framework/services/DeclareService.h"
#include "framework/services/Service.h"
#include "minigames/session/MinigameService.h"
#include "player/ProfanityFilter.h"
#include "ui/localisation/LocManager.h"

using namespace Engine;
using namespace Nimbrel::GameFramework;
using namespace Nimbrel::Localisation;

namespace Kivo4 {
namespace {

bool IsNamed(const std::string& displayName) {
  if (displayName.empty())
    GameLogger::Log("User display name is null or empty", Severity::Error);
  return !displayName.empty();
}

// Accepts names ending in "#" and a three-character number, with at least one character before it.
// "Bo#123" has 6 characters, so position 2 is "#" and "123" is parsed. "#123" has only 4 and is
// turned down by the length test, which also keeps the offsets from going negative.
bool HasNumberSuffix(const std::string& name) {
  const std::size_t length = CharacterCount(name);
  return length >= 5 && Substring(name, length - 4, 1) == "#" && TryParseInt(Substring(name, length - 3));
}

/// Runs a server function and logs its answer under `operation`. None after a failure.
template <class Function>
Task<std::optional<typename Function::Response>> TryExecute(std::string operation, typename Function::Request request) {
  // None stands only for an exception. A refusal by the server comes back as a normal response, so
  // callers have to test IsRefusal or BlunkError themselves.
  try {
    const auto response = co_await ServerService::Execute<Function>(std::move(request));
    // The answers name other players by their account ids.
    Log::Info("{} Response received", operation);
    co_return response;
  } catch (...) {
    LogSwallowedFailure(operation);
  }
  co_return std::nullopt;
}

Task<bool> SetChallengeState(std::string operation, std::string opponentId, EOneVsOneRoleTag role) {
  SetOneVsOneState::Request request;
  request.OpponentPlayfabMasterId = std::move(opponentId);
  request.OneVsOneTag = role;
  const auto response = co_await TryExecute<SetOneVsOneState>(std::move(operation), request);
  // No answer and a refusal both count as failure.
  co_return response && !response->IsRefusal();
}

} // namespace

ENGINE_REGISTER(SocialService, type) {
  DeclareService(type);
}

Task<SocialService::Friends> SocialService::GetAllFriends() {
  const auto answer = co_await CallAsPlayer(Sdk::PlayFab::GetFriendsListRequest{});
  // A call without a result gives an empty list, which callers cannot tell from having no friends.
  if (!answer.Result)
    co_return {};
  GameLogger::Log(fmt::format("Total friends found {}", answer.Result->Friends.size()));
  co_return answer.Result->Friends;
}

SocialService::Friends SocialService::FilterFriends(const Friends& friends, EFriendTag tag) {
  const std::string name = EnumName(tag);
  // Filtering works on a copy, so the caller can run the same list through several tags. Tags are
  // compared as text with the enumerator's name, and a friend with two tags appears under both.
  Friends tagged = friends;
  std::erase_if(tagged, [&name](const auto& entry) { return std::ranges::count(entry.Tags, name) == 0; });
  if (!tagged.empty())
    GameLogger::Log(fmt::format("Filtered Friends {} found {}", name, tagged.size()));
  return tagged;
}

Task<std::string> SocialService::SearchForUser(std::string displayName) {
  const Sdk::PlayFab::GetAccountInfoRequest request{.TitleDisplayName = std::move(displayName)};
  const auto answer = co_await CallAsPlayer(request);
  // An empty string means that no account was found or the call gave no result.
  co_return answer.Result ? answer.Result->AccountInfo.PlayFabId : "";
}

Task<std::string> SocialService::GetUserEquippedBean(std::string userDisplayName) {
  // An unnamed user and a failed request both end in the default bean, so there is a bean name to
  // show either way.
  if (!IsNamed(userDisplayName))
    co_return DefaultPlayerValues::DefaultBeanName;
  GetUserInfo::Request request;
  request.UserDisplayName = std::move(userDisplayName);
  const auto response = co_await TryExecute<GetUserInfo>("GetUserInfo", request);
  co_return response ? response->EquippedBeanName : DefaultPlayerValues::DefaultBeanName;
}

Task<bool> SocialService::SendFriendRequest(std::string friendDisplayName, EFriendTag requestType) {
  if (!IsNamed(friendDisplayName))
    co_return false;
  FriendshipRequest::Request request;
  request.FriendDisplayName = std::move(friendDisplayName);
  request.RequestType = requestType;
  const auto response = co_await TryExecute<FriendshipRequest>("SendFriendRequest", request);
  co_return response && !response->IsRefusal();
}

Task<SocialService::NameResult> SocialService::TrySaveCharacterName(std::string chosenDisplayName) {
  const auto filter = Assets::TryLoad<ProfanityFilter>("ProfanityFilter");
  if (!HasHiddenCharacters(chosenDisplayName) && (!filter || !filter->ContainsProfanity(chosenDisplayName))) {
    // The suffix is added after the profanity check, so its digits are not read as letters: "#417"
    // would normalise to "ait". "Bo" may become "Bo#417", and saving that name again leaves it
    // unchanged because HasNumberSuffix recognises it.
    if (!HasNumberSuffix(chosenDisplayName))
      chosenDisplayName += fmt::format("#{}", Random::Range(100, 1000));
    if (co_await ServerService::User()->UpdatePlayfabUserDisplayName(chosenDisplayName))
      co_return {true, chosenDisplayName};
  }
  // The second value depends on the first: the saved name on success, a localised message on
  // failure. A forbidden name and a failed update give the same message.
  co_return {false, LocManager::GetTextViaLocHashID("Popups_NameNotAllowed"_loc)};
}

Task<GiftUser::Response> SocialService::SendGift(std::string userDisplayName, EReward giftType, int giftAmount) {
  if (!IsNamed(userDisplayName))
    co_return {};
  GiftUser::Request request;
  request.FriendDisplayName = std::move(userDisplayName);
  request.GiftType = giftType;
  request.GiftAmount = giftAmount;
  // After a failure the caller gets a default-constructed response, the same as for an unnamed
  // user.
  co_return (co_await TryExecute<GiftUser>("GiftUser", request)).value_or(GiftUser::Response{});
}

std::optional<FriendshipData> SocialService::GetFriendshipData(const std::string& friendPlayfabTitleId) const {
  const auto record = ServerService::User()->SecondaryData();
  const auto found =
      std::ranges::find(record->Friendships, friendPlayfabTitleId, &FriendshipData::FriendPlayfabTitleId);
  // Returns a copy, so the result stays valid when the user's records are replaced.
  return found != record->Friendships.end() ? std::optional(*found) : std::nullopt;
}

Task<std::optional<SocialService::Challenges>> SocialService::GetAllActiveOneOnOnes() {
  const auto response = co_await TryExecute<GetAllOneVsOnes>("GetAllActiveOneOnOnes", {});
  // None means that the request failed or reported an error; an empty collection means that no
  // challenges are running.
  if (!response || response->BlunkError != EBlunkError::None)
    co_return std::nullopt;
  co_return response->OneVsOneTags;
}

Task<bool> SocialService::StartOneVsOneMinigamesSession(std::string friendPlayfabMasterId, EOneVsOneRoleTag role) {
  // The server must accept the new state before any session starts. The id is copied and not moved
  // here because StartMinigamesSession needs it again below.
  if (!co_await SetChallengeState("ChallengeUser", friendPlayfabMasterId, role))
    co_return false;
  // A cancel is complete once the server has taken it; there is no session to start.
  if (role == EOneVsOneRoleTag::Kivo4CancelTag)
    co_return true;
  try {
    const auto minigames = Service::Get<MinigameService>();
    // The playlist is awaited before the session starts, so its download has finished by then.
    co_await minigames->DownloadSpecificPlaylist("OneVsOne");
    minigames->StartMinigamesSession(friendPlayfabMasterId, role == EOneVsOneRoleTag::Kivo4AttackerTag);
    // Asks the service whether a session is actually running, so true means more than that the
    // start was requested.
    co_return minigames->MinigamesSessionRunning();
  } catch (...) {
    LogSwallowedFailure("ChallengeUser");
  }
  co_return false;
}

Task<> SocialService::CancelOneVsOneChallenge(std::string friendPlayfabMasterId) {
  // The id can be moved here, since nothing uses it afterwards.
  co_await SetChallengeState("CancelOneVsOneChallenge", std::move(friendPlayfabMasterId),
                             EOneVsOneRoleTag::Kivo4CancelTag);
}

} // namespace Kivo4
