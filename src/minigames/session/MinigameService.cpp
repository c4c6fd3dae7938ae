/*
 * Holds the rules of a session: which minigames enter the rotation, what a lost round costs, how
 * hard the rounds are and when game time stops. A start filters the playlist into entries, resets
 * the history and moves the game on; `PickMinigame` then supplies the rounds and
 * `MinigameCompleted` settles each one. Streak, score and used revives are all derived from the
 * outcome history instead of being counted separately. Ending empties the rotation and resets the
 * difficulty, but leaves the history until the next start.
 */
#include "minigames/session/MinigameService.h"

#include "backend/ServerService.h"
#include "core/GameLogger.h"
#include "core/constants/FTUESectionId.h"
#include "core/constants/GameConstants.h"
#include "core/constants/UIPanelIds.h"
#include "core/scene/PlatformSpecificControls.h"
#include "core/settings/Kivo4ServerSettings.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/storage/Preferences.h"
#include "events/EventManager.h"
#include "events/MinigameEvents.h"
#include "framework/GameFSM.h"
#include "framework/fsm/StateMachine.h"
#include "framework/services/DeclareService.h"
#include "framework/services/Service.h"
#include "minigames/round/BeanPowerEffectSystem.h"
#include "minigames/round/MinigameController.h"
#include "minigames/round/MinigameModifierSystem.h"
#include "minigames/simulator/MinigameSimulator.h"
#include "player/PlayerSettingsService.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;
using namespace Kivo4::Events;
using namespace Nimbrel::GameFramework;
using Nimbrel::Events::EventManager;

namespace Kivo4 {

ENGINE_REGISTER(MinigameService, type) {
  type.Base<Component>()
      .Field("minigameScoreVariables", &MinigameService::minigameScoreVariables)
      .Field("regularModifierPlaylist", &MinigameService::regularModifierPlaylist)
      .Field("limitedTimeEventModifierPlaylist", &MinigameService::limitedTimeEventModifierPlaylist)
      .Field("startingDifficulty", &MinigameService::startingDifficulty);
  DeclareService(type).DependsOn<ServerService>();
}

// Two calls within the same millisecond restart the same sequence.
void ReseedFromClock() {
  Random::Seed(static_cast<std::uint64_t>(DateTime::UtcNow().Millisecond()));
}

// Starting and ending

void MinigameService::StartMinigamesSession(std::string opponentId, bool isAttacker) {
  // Checked first because `FindPlaylistOrFirst` throws when there is no playlist.
  if (GetAllPlaylists().empty())
    return GameLogger::Log("No playlists found in Server Settings.", Severity::Error);
  const bool wasRunning = sessionRunning;
  StartMinigamesSession(FindPlaylistOrFirst(GameConstants::OneVsOnePlaylistId), EPlaylistModes::OneVsOne, false);
  // The call above may refuse without telling. Only a session that was not running before and is
  // now was started here; without this check, a refused request would overwrite the running
  // session's opponent.
  if (sessionRunning && !wasRunning) {
    opponentPlayfabMasterId = std::move(opponentId);
    userIsAttacker = isAttacker;
  }
}

void MinigameService::StartMinigamesSession(Playlist playlist, EPlaylistModes mode, bool randomise) {
  if (sessionRunning)
    return GameLogger::Log("You cannot request to start a minigame session while another is already running.");

  // Gathered apart from `sessionMinigames`, so that a refused start leaves the last session's
  // results as they were.
  std::vector<SessionEntry> entries;
  for (const std::string& id : playlist->MinigameIds) {
    Log::Info("Trying to add minigame: {}", id);
    if (const Minigame minigame = FindLoaded(id); !minigame) {
      Log::Info("No data was found");
    } else if (IsAllowed(*minigame)) {
      Log::Info("Adding minigame to the session minigames: {}", minigame->Name());
      entries.push_back({minigame});
    }
  }
  if (entries.empty())
    return Log::Error("The playlist {} has no minigame that can be played.", playlist->PlaylistId);

  // While the simulator is at work, these two systems are left as they are; `OnPreMinigame`
  // fetches the playlist itself if it still has none.
  if (MinigameSimulator::IsIdle()) {
    MinigameModifierSystem::Instance()->Init();
    BeanPowerEffectSystem::Instance()->Init();
  }
  playlistMode = mode;
  lives = playlist->PlayerLives;
  // Fired once the new mode and lives are set, but before the old outcomes are cleared and the
  // session counts as running. A listener must not rely on the history here.
  EventManager::Fire<MinigameSessionStartedEvent>(this);

  sessionRunning = true;
  preSessionHighScore = ServerService::User()->CoreData()->CurrentScore;
  randomMinigamesCycle = randomise;
  outcomesHistory.clear();
  // Forgets the last session's report, so that this session can be reported in its turn.
  sessionSent = {};
  Log::Info("Creating a new outcome");
  sessionMinigames = std::move(entries);

  StateMachine& game = GameFSM::FSM();
  // From `Minigame` the state is requested again for the new session. In a state other than these
  // three the session starts, but the game stays where it is.
  if (game.IsInState("HubWorld") || game.IsInState("MainMenu") || game.IsInState("Minigame"))
    game.ChangeState("Minigame");
}

Task<> MinigameService::EndMinigamesSession(bool) {
  sessionRunning = false;
  // From here on `PickMinigame` throws until another session starts or a minigame is added.
  sessionMinigames.clear();
  opponentPlayfabMasterId.clear();
  EventManager::Fire<MinigameSessionEndedEvent>(this);
  ResetDifficultyModifier();
  co_return;
}

// The rotation

bool MinigameService::IsAllowed(const MinigameData& minigame) const {
  return !minigame.requiresGyroscope || Service::Get<PlayerSettingsService>()->GyroMinigamesEnabled();
}

MinigameService::Minigame MinigameService::PickMinigame() {
  if (sessionMinigames.empty())
    throw InvalidOperationException("Session dictionary does not contains any Minigame to pick from.");
  // Starts a new cycle once each entry has had its turn. This also guarantees an unplayed entry
  // below: without one, the search would yield the end of the vector and the random loop would
  // never finish. In order, entries A, B and C come as A, B, C, A.
  if (std::ranges::all_of(sessionMinigames, &SessionEntry::played))
    for (SessionEntry& entry : sessionMinigames)
      entry.played = false;

  SessionEntry* picked = &*std::ranges::find(sessionMinigames, false, &SessionEntry::played);
  if (randomMinigamesCycle) {
    // Draws again until it hits an unplayed entry, so nothing repeats within a cycle, though the
    // last of one cycle may open the next.
    do
      picked = &Random::Pick(sessionMinigames);
    while (picked->played);
  }
  picked->played = true;
  return picked->minigame;
}

void MinigameService::AddMinigameToRotation(const std::string& minigameId) {
  const Minigame minigame = FindLoaded(minigameId);
  if (!minigame || !IsAllowed(*minigame))
    return Log::Info("failed to add new minigame to playlist: {}", minigameId);
  Log::Info("Added new minigame to playlist: {}", minigameId);
  // The new entry is unplayed and so belongs to the current cycle. A minigame that is already in
  // the rotation gets a second entry and comes up twice per cycle.
  sessionMinigames.push_back({minigame});
}

void MinigameService::DropMinigameFromRotation(const Minigame& minigame) {
  // Removes each entry that shares this record, duplicates included, whether played or not.
  std::erase_if(sessionMinigames, [&minigame](const SessionEntry& entry) { return entry.minigame == minigame; });
}

// Lives and score

Task<> MinigameService::MinigameCompleted(std::string minigameId, Recap outcomeRecap, EMinigameRating playerRating) {
  // Awaited first, so that the round is recorded before `LoseLife` looks through the history for
  // used revives.
  co_await SendMinigameResultToBackend(std::move(minigameId), outcomeRecap, playerRating);
  ReseedFromClock();
  // A win never reaches `LoseLife`, so it changes neither the lives nor the bean's flag. The
  // second event follows a win, a saved life and a loss without a revive to offer alike.
  if (!outcomeRecap->IsWin() && LoseLife())
    EventManager::Fire<ShowNoMoreLivesScreenEvent>(this);
  else
    EventManager::Fire<ContinueMinigameFlowNoLifePopup>(this);
}

bool MinigameService::LoseLife() {
  const auto powers = BeanPowerEffectSystem::Instance();
  const bool saved = powers->DidSaveLife();
  // Cleared even when the save does not count, or it would carry over to a later lost round.
  powers->ResetDidSaveLife();

  const bool isMerciful = AllowsSecondChances();
  if (isMerciful && saved) {
    GameLogger::Log("Bean power saved the life");
    return false;
  }
  --lives;
  if (isMerciful)
    GameLogger::Log(fmt::format("1 Life lost, remaining {} lives.", lives));
  // Each recap counts at most once. With a limit of 2 and one recap marked, 1 < 2 still offers a
  // revive; with two marked, the loss of the last life is final.
  const auto revives = std::ranges::count(outcomesHistory, true, &MinigameOutcomeRecap::RevivesUsed);
  return isMerciful && lives == 0 && revives < Kivo4ServerSettings::Settings()->Shared.NumLivesPruchaseable;
}

bool MinigameService::AllowsSecondChances() const {
  return playlistMode != EPlaylistModes::OneVsOne &&
         TutorialAllowsSecondChances(ServerService::User()->SecondaryData()->NextFTUEStep);
}

int MinigameService::WinsInARow() const {
  // Searches from the newest outcome backwards; the distance to the first loss is the streak. Win,
  // loss, win, win gives 2, a history without losses gives its full length, and an empty one gives
  // 0.
  const auto lastLoss = std::find_if(outcomesHistory.rbegin(), outcomesHistory.rend(),
                                     [](const Recap& recap) { return !recap->IsWin(); });
  return static_cast<int>(lastLoss - outcomesHistory.rbegin());
}

int MinigameService::SessionAccruedScore() const {
  // The newest recap's total stands for the whole session, so the recaps are not summed. A
  // negative total reads as 0.
  return outcomesHistory.empty() ? 0 : std::max(outcomesHistory.back()->TotalScore, 0);
}

int MinigameService::SessionCoinsEarned() const {
  // Division drops the remainder: 87 points make 8 coins. 4 points would make 0 and are raised to
  // 1, the least once a mode has been set.
  return playlistMode == EPlaylistModes::Null ? 0 : std::max(SessionAccruedScore() / PointsRequiredForCoin, 1);
}

// Difficulty

int MinigameService::CalculateDifficultyLevel() const {
  if (ServerService::User()->IsDevUser() && DifficultyOverridden()) {
    const int level = Preferences::GetInt(GameConstants::Debug_DifficultyOverridePPKey);
    GameLogger::Log(fmt::format("OVERRIDDEN difficulty Level: {}", level));
    return level;
  }
  // Halves round away from zero: a start of 2 with a modifier of 0.5 gives 3. The result is not
  // capped.
  return static_cast<int>(std::lround(static_cast<float>(startingDifficulty) + difficultyModifier));
}

bool MinigameService::IsMaximumDifficulty() const {
  // The level can pass the maximum, hence the comparison by range. A developer's override counts
  // here too.
  return CalculateDifficultyLevel() >= Kivo4ServerSettings::Settings()->Shared.MaxDifficulty;
}

void MinigameService::IncreaseDifficultyModifier(float modifier) {
  difficultyModifier += modifier;
  GameLogger::Log(fmt::format("Increased Difficulty Modifier by {} to {}", modifier, difficultyModifier));
}

void MinigameService::ResetDifficultyModifier() {
  difficultyModifier = 0;
  GameLogger::Log("Reset Difficulty Modifier");
}

void MinigameService::OverrideDifficulty(bool isOverridden, int difficulty) {
  if (isOverridden) {
    Preferences::SetInt(GameConstants::Debug_DifficultyOverridePPKey, difficulty);
    GameLogger::Log(fmt::format("Overriding difficulty to: {}", difficulty));
  } else {
    Preferences::DeleteKey(GameConstants::Debug_DifficultyOverridePPKey);
    GameLogger::Log("Difficulty override disabled");
  }
}

bool MinigameService::DifficultyOverridden() const {
  // The key's presence is the switch, so a stored level of 0 is an override as well. Being a
  // preference, it outlasts the session.
  return Preferences::HasKey(GameConstants::Debug_DifficultyOverridePPKey);
}

// Pause

void MinigameService::TogglePauseGame() {
  if (!MinigameSimulator::IsIdle())
    return;
  // Changed before the calls below, so that whatever they reach already reads the new state.
  minigamePaused = !minigamePaused;
  MinigameModifierSystem::Instance()->TogglePause(minigamePaused);
  // Resuming sets the scale to 1, whatever it was before the pause.
  Time::SetScale(minigamePaused ? 0 : 1);
  EventManager::Fire(this, MinigamePauseToggleEvent{minigamePaused});
}

void MinigameService::TogglePauseIfInMinigame() {
  if (const auto controller = MinigameController::Instance(); controller && controller->MinigameRunning())
    TogglePauseGame();
}

void MinigameService::PauseGame() {
  // Leaving the app can bring both a pause and a loss of focus. Without this check, the second of
  // them would toggle the game back into motion.
  if (!minigamePaused)
    TogglePauseIfInMinigame();
}

// The key toggles, so it can also resume a paused round. Without a panel service it is not read.
void MinigameService::OnUpdate() {
  // The round's HUD shows the pause, so the back key pauses only while no screen or popup lies over the HUD.
  if (Service::TryGet<Nimbrel::UIPanels::UIPanelService>() &&
      PlatformSpecificControls::AndroidBackButtonPressed(UIPanelIds::Minigame))
    TogglePauseIfInMinigame();
}

void MinigameService::OnPause(bool paused) {
  // Coming back does not resume the round; it stays paused until something toggles it. The same
  // holds for regained focus.
  if (paused)
    PauseGame();
}

void MinigameService::OnFocus(bool focused) {
  if (!focused)
    PauseGame();
}

} // namespace Kivo4
