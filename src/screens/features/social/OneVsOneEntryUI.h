/*
 * Declares a list row that holds its own copy of a friend and a challenge record. Bind chooses
 * among the SetAs states, which all end in SetAsOpen or SetAsDecided, and these two set the flags
 * that OnUpdate and UI_ClaimReward read later. The UI_ methods are tasks registered by name in the
 * source file.
 */
#pragma once

#include "backend/models/functions/SocialFunctions.h"
#include "engine/scene/Component.h"
#include "sdk/playfab/PlayerCalls.h"
#include "ui/localisation/LocID.h"

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

namespace Nimbrel::Localisation {
class UILocLabelBase;
}

namespace Kivo4 {

/// The row of one challenge: whose turn it is and for how long, or who won. The attacker wins a tie.
class OneVsOneEntryUI : public Engine::Component {
public:
  const Sdk::PlayFab::FriendInfo& FriendInfo() const { return friendInfo; }
  const Kivo4::OneVsOneTagData& OneVsOneTagData() const { return challenge; }
  void Bind(const Sdk::PlayFab::FriendInfo& entry, const Kivo4::OneVsOneTagData& record);

  // The SetAs methods change only the look and the flags, not the stored record, so OnUpdate still
  // counts from the record given to Bind.
  void SetAsYourTurn(int friendScore);
  void SetAsWaiting(int userScore, bool userIsAttacker);
  // Note the order of the arguments: the friend's score comes first here, but the user's comes
  // first on the label.
  void SetAsUserWon(int friendScore, int userScore) { SetAsDecided(true, friendScore, userScore); }
  void SetAsUserLost(int friendScore, int userScore) { SetAsDecided(false, friendScore, userScore); }

  // Differs from UI_ChallengeFriend only in the role sent to the server. Both run the countdown
  // first.
  Engine::Task<> UI_RespondToChallenge() { return CountDownAndPlay(EOneVsOneRoleTag::Kivo4DefenderTag); }
  Engine::Task<> UI_ChallengeFriend() { return CountDownAndPlay(EOneVsOneRoleTag::Kivo4AttackerTag); }
  Engine::Task<> UI_CancelChallenge();
  Engine::Task<> UI_ClaimReward();

private:
  void OnUpdate() override;

  void SetAsOpen(bool usersTurn, std::string score);
  void SetAsDecided(bool won, int friendScore, int userScore);
  /// An empty score hides its label.
  void ShowState(Nimbrel::Localisation::LocID state, std::string score, Engine::Color textColor);
  Engine::Task<> CountDownAndPlay(EOneVsOneRoleTag role);

  Engine::Ref<Engine::Image> userIcon;
  Engine::Ref<Engine::Image> userNameBg;
  Engine::Ref<Engine::Image> bg;
  Engine::Ref<Engine::Text> displayNamelabel;
  Engine::Ref<Nimbrel::Localisation::UILocLabelBase> stateLabel;
  Engine::Ref<Engine::Text> scoreLabel;
  Engine::Ref<Engine::Text> timerLabel;
  Engine::Ref<Engine::Button> prizeClaimButton;
  Engine::Ref<Engine::Button> challengeButton;
  Engine::Ref<Engine::GameObject> timer;
  Engine::Color defaultBgColor;
  Engine::Color defaultNameBgColor;
  Engine::Color winBgColor;
  Engine::Color winNameBgColor;
  Engine::Color loseBgColor;
  Engine::Color loseNameBgColor;
  Engine::Color defaultStateTextColor;
  Engine::Color otherStateTextColor;

  Sdk::PlayFab::FriendInfo friendInfo;
  Kivo4::OneVsOneTagData challenge;
  // True only in the undecided states, where OnUpdate shows the time left.
  bool showTimer = false;
  // Meaningful once SetAsDecided has run; until then it is false, which would select the loser's
  // reward.
  bool isWinner = false;

  ENGINE_TYPE(OneVsOneEntryUI);
};

} // namespace Kivo4
