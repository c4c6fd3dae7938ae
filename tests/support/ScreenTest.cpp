/*
 * Puts one panel over real player services and a test host, and gives tests short ways to play
 * through it. The constructor empties the title's minigames, prepares the account and then starts
 * the services; `Relaunch` repeats only that last part after a restart. The minigame ids are kept
 * for this, because each start supplies their assets again. Popup results and reward titles arrive
 * through callbacks and collect in `result` and `rewardsShown`.
 */
#include "support/ScreenTest.h"

#include "backend/platform/AppReviewService.h"
#include "engine/content/Assets.h"
#include "events/EventManager.h"
#include "events/StoreEvents.h"
#include "framework/GameFSM.h"
#include "framework/fsm/StateMachine.h"
#include "framework/services/Service.h"
#include "player/CollectablesService.h"
#include "player/DailyQuestsService.h"
#include "player/LTEService.h"
#include "player/SocialService.h"
#include "ui/localisation/LocManager.h"

using namespace Engine;
using namespace Kivo4;
using namespace Nimbrel::GameFramework;
using namespace Nimbrel::UIPanels;
using Nimbrel::Events::EventManager;

namespace Testing {
namespace {

// Changes its argument and returns it: the constructor passes the result to its base and
// afterwards reads the same changed playlists from `title`.
const Host::Title& WithEmptyMinigames(Host::Title& title) {
  for (auto& playlist : title.settings.MinigamesPlaylistSettings) {
    const std::string id = playlist->PlaylistId;
    playlist = std::make_shared<MGPlaylistSettings>(MGPlaylistSettings{id, {id + "1", id + "2", id + "3"}});
  }
  return title;
}

} // namespace

ScreenTest::ScreenTest(std::string panelKey, AccountSetup account, Host::Title title)
    : OnlineGame({}, {}, WithEmptyMinigames(title)) {
  for (const auto& playlist : title.settings.MinigamesPlaylistSettings)
    minigameIds.insert(minigameIds.end(), playlist->MinigameIds.begin(), playlist->MinigameIds.end());
  panels = {std::move(panelKey)};
  // The host gives this account to the next login it sees, so it has to be ready before the
  // services start.
  host->PrepareNextAccount(std::move(account));
  StartServices();
}

void ScreenTest::Relaunch() {
  Restart();
  StartServices();
}

template <class Event> void ScreenTest::NoteRewards() {
  EventManager::Listen<Event>(EventManager::RecordCallback<Event>([this](const Event& event) {
    using namespace Nimbrel::Localisation;
    // The event carries the id of a text, which is noted in English so that tests can compare
    // plain words.
    rewardsShown.push_back(LocManager::GetTextViaLocHashID(LocID(event.TitleString), LocLanguages::English));
  }));
}

void ScreenTest::StartServices() {
  for (const std::string& id : minigameIds) {
    // Each id needs its data and a scene: "OneVsOne1" gives "OneVsOne1.json" and
    // "SCN_OneVsOne1.json". The doubled braces are how `fmt` writes single ones.
    Assets::Supply(id + ".json", fmt::format(R"({{"type": "MinigameData", "id": "{}"}})", id));
    Assets::Supply("SCN_" + id + ".json", R"({"objects": []})");
  }
  GameFSM::SetGameFSM(std::make_shared<StateMachine>("Game"));
  Start({&TypeOf<SocialService>(), &TypeOf<LTEService>(), &TypeOf<MinigameService>(), &TypeOf<CollectablesService>(),
         &TypeOf<DailyQuestsService>(), &TypeOf<AppReviewService>()});
  Spawn(R"({"template": "MinigameSystems"})");
  NoteRewards<Events::ShowRewardGainedScreenEvent>();
  NoteRewards<Events::ShowDailyRewardGainedScreenEvent>();
}

void ScreenTest::Open(const PanelID& id) {
  // Cleared first, so that the text of an earlier popup can't pass for this one's.
  result.clear();
  UIPanel::PanelService().GetPanel(id)->ShowPopup([this](std::string text) { result = std::move(text); });
  RunFor(1);
}

void ScreenTest::Refuse(std::string function) {
  // Replaces the whole result, so nothing that the function returned reaches the client beside the
  // error.
  EditAnswers(std::move(function), [](Json& data) { data["FunctionResult"] = {{"BlunkError", 1}}; });
}

MinigameService& ScreenTest::Session() const {
  return *Service::Get<MinigameService>();
}

std::string ScreenTest::WinRound(int score) {
  const std::string id = Session().PickMinigame()->id;
  const auto recap =
      std::make_shared<MinigameOutcomeRecap>(EMinigameOutcome::Win, 0, MinigameScoreVariable{}, 0, false);
  // The recap takes the session's running total, not the round's own score: with 300 accrued,
  // `WinRound(50)` records 350.
  recap->TotalScore = Session().SessionAccruedScore() + score;
  Await(Session().MinigameCompleted(id, recap, EMinigameRating::None));
  return id;
}

} // namespace Testing
