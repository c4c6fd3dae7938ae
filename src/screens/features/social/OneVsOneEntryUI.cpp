/*
 * Draws one challenge as a row and runs the requests behind its buttons. Bind stores the friend
 * and the record, works out which side the user is on, and picks an open or a decided look from
 * the two scores. OnUpdate then drives the countdown from the stored record and the showTimer
 * flag, so Bind has to come first. Playing and cancelling both go through SocialService, while
 * claiming goes to the server directly and passes the reward to the popup as an event.
 */
#include "screens/features/social/OneVsOneEntryUI.h"

#include "backend/ServerService.h"
#include "backend/SwallowedFailure.h"
#include "core/settings/Kivo4ServerSettings.h"
#include "engine/base/Log.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/reflect/Register.h"
#include "events/EventManager.h"
#include "events/StoreEvents.h"
#include "framework/services/Service.h"
#include "player/SocialService.h"
#include "screens/features/social/PNL_Social.h"
#include "ui/labels/UILocLabelBase.h"

using namespace Engine;
using namespace Kivo4::Events;
using namespace Nimbrel::Localisation;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {
namespace {

constexpr std::string_view UnknownScore = "???";

} // namespace

ENGINE_REGISTER(OneVsOneEntryUI, type) {
  type.Base<Component>()
      .Field("userIcon", &OneVsOneEntryUI::userIcon)
      .Field("userNameBg", &OneVsOneEntryUI::userNameBg)
      .Field("bg", &OneVsOneEntryUI::bg)
      .Field("displayNamelabel", &OneVsOneEntryUI::displayNamelabel)
      .Field("stateLabel", &OneVsOneEntryUI::stateLabel)
      .Field("scoreLabel", &OneVsOneEntryUI::scoreLabel)
      .Field("timerLabel", &OneVsOneEntryUI::timerLabel)
      .Field("prizeClaimButton", &OneVsOneEntryUI::prizeClaimButton)
      .Field("challengeButton", &OneVsOneEntryUI::challengeButton)
      .Field("timer", &OneVsOneEntryUI::timer)
      .Field("defaultBgColor", &OneVsOneEntryUI::defaultBgColor)
      .Field("defaultNameBgColor", &OneVsOneEntryUI::defaultNameBgColor)
      .Field("winBgColor", &OneVsOneEntryUI::winBgColor)
      .Field("winNameBgColor", &OneVsOneEntryUI::winNameBgColor)
      .Field("loseBgColor", &OneVsOneEntryUI::loseBgColor)
      .Field("loseNameBgColor", &OneVsOneEntryUI::loseNameBgColor)
      .Field("defaultStateTextColor", &OneVsOneEntryUI::defaultStateTextColor)
      .Field("otherStateTextColor", &OneVsOneEntryUI::otherStateTextColor)
      .Method("UI_RespondToChallenge", &OneVsOneEntryUI::UI_RespondToChallenge)
      .Method("UI_ChallengeFriend", &OneVsOneEntryUI::UI_ChallengeFriend)
      .Method("UI_CancelChallenge", &OneVsOneEntryUI::UI_CancelChallenge)
      .Method("UI_ClaimReward", &OneVsOneEntryUI::UI_ClaimReward);
}

// Takes copies of both arguments, because OnUpdate and the button tasks read them long after the
// caller's list is gone.
void OneVsOneEntryUI::Bind(const Sdk::PlayFab::FriendInfo& entry, const Kivo4::OneVsOneTagData& record) {
  friendInfo = entry;
  challenge = record;
  // Clears what an earlier binding may have left. If the tags are empty, the method ends after
  // setting the name, and the state, score, colours and buttons stay as they were.
  showTimer = false;
  timer->SetActive(false);
  displayNamelabel->SetText(entry.TitleDisplayName);
  if (entry.Tags.empty())
    return;

  // A score of 0 has not been played, and a negative attack is still being played.
  const int attack = record.AttScore;
  const int defence = record.DefScore;
  // The record names only the attacker, so the user's side is inferred: if the friend is not the
  // attacker, the user is.
  const bool userIsAttacker = entry.FriendPlayFabId != record.AttMasterId;
  if (attack != 0 && defence != 0) {
    // Both sides have a score here. With attack 120 and defence 90, a defending user gets false ==
    // true, so won is false, the friend's score is 120, the user's is 90, and the label reads
    // 90/120.
    const bool attackerWon = attack >= defence;
    SetAsDecided(userIsAttacker == attackerWon, userIsAttacker ? defence : attack, userIsAttacker ? attack : defence);
  } else if (userIsAttacker) {
    if (defence <= 0)
      SetAsWaiting(attack, true);
  } else if (attack < 0) {
    // The friend's attack is still running, so there is no score to show yet and the label is
    // hidden.
    SetAsWaiting(defence, false);
  } else {
    SetAsYourTurn(attack);
  }
}

void OneVsOneEntryUI::SetAsYourTurn(int friendScore) {
  SetAsOpen(true, fmt::format("{}/{}", UnknownScore, friendScore));
}

void OneVsOneEntryUI::SetAsWaiting(int userScore, bool userIsAttacker) {
  SetAsOpen(false, userIsAttacker ? fmt::format("{}/{}", userScore, UnknownScore) : "");
}

// Shared by both undecided states. The challenge button appears only on the user's turn, and the
// timer object is left to OnUpdate, which showTimer switches to the countdown.
void OneVsOneEntryUI::SetAsOpen(bool usersTurn, std::string score) {
  prizeClaimButton->Owner().SetActive(false);
  challengeButton->Owner().SetActive(usersTurn);
  ShowState(usersTurn ? "Duel_YourTurn"_loc : "Duel_TheirTurn"_loc, std::move(score), defaultStateTextColor);
  userNameBg->SetColor(defaultNameBgColor);
  bg->SetColor(defaultBgColor);
  showTimer = true;
}

void OneVsOneEntryUI::SetAsDecided(bool won, int friendScore, int userScore) {
  // Kept for UI_ClaimReward, which picks the reward by it when the button is pressed later.
  isWinner = won;
  prizeClaimButton->Owner().SetActive(won);
  challengeButton->Owner().SetActive(false);
  timer->SetActive(false);
  ShowState(won ? "Duel_Won"_loc : "Duel_Lost"_loc, fmt::format("{}/{}", userScore, friendScore), otherStateTextColor);
  userNameBg->SetColor(won ? winNameBgColor : loseNameBgColor);
  bg->SetColor(won ? winBgColor : loseBgColor);
  showTimer = false;
}

void OneVsOneEntryUI::ShowState(LocID state, std::string score, Color textColor) {
  stateLabel->Set(state);
  stateLabel->GetComponent<Text>()->SetColor(textColor);
  // Has to test the score before the next line moves it away, since a moved-from string has no
  // dependable content.
  scoreLabel->Owner().SetActive(!score.empty());
  scoreLabel->SetText(std::move(score));
  scoreLabel->SetColor(textColor);
}

void OneVsOneEntryUI::OnUpdate() {
  // Without the countdown the timer shows only while a score is 0, so a decided row, whose scores
  // are both nonzero, keeps it hidden.
  if (!showTimer)
    return timer->SetActive(challenge.AttScore == 0 || challenge.DefScore == 0);
  // The challenge runs for 24 hours from AttUTC, measured against the server's time. With AttUTC
  // at 10:00:00 and a server time of 18:30:15 that day, the label reads 15H :29M :45S. At zero or
  // below the timer is hidden and its text left alone.
  const TimeSpan left = challenge.AttUTC.AddHours(24) - ServerService::Server()->ServerTimeUTCNow();
  timer->SetActive(left > TimeSpan::Zero());
  if (left > TimeSpan::Zero())
    timerLabel->SetText(fmt::format("{:02}H :{:02}M :{:02}S", left.Hours(), left.Minutes(), left.Seconds()));
}

// The request goes out only after the whole countdown. The overlay is still up at that point, and
// StartChallenge either closes the screen or lowers the overlay.
Task<> OneVsOneEntryUI::CountDownAndPlay(EOneVsOneRoleTag role) {
  const auto social = PNL_Social::Get();
  co_await social->ShowLoadingChallengeOverlay();
  co_await social->StartChallenge(friendInfo.FriendPlayFabId, role);
}

Task<> OneVsOneEntryUI::UI_CancelChallenge() {
  // Hides the row before the request so that it can't be pressed again during the wait. The result
  // is not examined: the list is rebuilt either way, and shows whatever challenges are then
  // active.
  Owner().SetActive(false);
  co_await Service::Get<SocialService>()->StartOneVsOneMinigamesSession(friendInfo.FriendPlayFabId,
                                                                        EOneVsOneRoleTag::Kivo4CancelTag);
  PNL_Social::Get()->RefreshOneVsOneList();
}

Task<> OneVsOneEntryUI::UI_ClaimReward() {
  // Blocks a second claim while the first is under way.
  prizeClaimButton->SetInteractable(false);
  // The list may be rebuilt, and this row destroyed, before the answer comes.
  const auto social = PNL_Social::Get();
  try {
    const auto settings = Kivo4ServerSettings::Settings();
    // A reference into the settings, used again after the wait for the event, so settings has to
    // stay in scope until then.
    const auto& rewards = isWinner ? settings->Shared.OneVsOneWinnerReward : settings->Shared.OneVsOneLoserReward;
    const auto response = co_await ServerService::Execute<ClaimOneVsOneReward>(
        {.Reward = rewards, .IsAttacker = true, .OpponentPlayfabMasterId = friendInfo.FriendPlayFabId});
    // The panel is named as the sender in place of this row, which may no longer exist. The event
    // opens the reward popup.
    if (response.RewardGranted)
      EventManager::Fire(&*social, ShowRewardGainedScreenEvent{rewards, "Reward_ChallengeWon"});
    ServerService::User()->UpdateAllData(response.Raw);
    co_await ServerService::User()->FetchInventory();
    Log::Info("ClaimReward Response: {}", JsonText(response.Raw));
  } catch (...) {
    // A failed claim ends here without a popup, and the steps below still run: the button goes and
    // the user's data is fetched again.
    LogSwallowedFailure("ClaimOneVsOneReward");
  }
  // The button may have been destroyed along with its row during the waits, so the Ref is tested
  // first.
  if (prizeClaimButton)
    prizeClaimButton->Owner().SetActive(false);
  co_await ServerService::User()->FetchFastUserDataAsync();
}

} // namespace Kivo4
