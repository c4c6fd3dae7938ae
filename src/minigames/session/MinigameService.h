#pragma once

#include "backend/models/ServerSettings.h"
#include "backend/models/functions/MinigameFunctions.h"
#include "engine/content/ContentDownload.h"
#include "engine/scene/Component.h"
#include "framework/services/IService.h"
#include "minigames/records/MinigameModifier.h"
#include "minigames/records/MinigameOutcomeRecap.h"

namespace Engine {
class Scene;
}

namespace Kivo4 {

namespace Events {
struct LoadedAreaAssetEvent;
}

/// Runs sessions of minigames: their playlist, lives, difficulty, score and pause. `FSM_Minigame` runs the rounds.
/// Its sources are split by topic: the session's rules, its content, its adverts and its reports to the back end.
class MinigameService : public Engine::Component,
                        public Nimbrel::GameFramework::IServiceAsync,
                        public Nimbrel::GameFramework::IServiceLoadingMessage {
public:
  using Minigame = std::shared_ptr<MinigameData>;
  using Playlist = std::shared_ptr<MGPlaylistSettings>;
  using Recap = std::shared_ptr<MinigameOutcomeRecap>;

  struct Catalogue {
    std::string PrimaryKey;
    std::string InternalId;
  };

  static constexpr int PointsRequiredForCoin = 10;

  Engine::Task<> InitEssentials() override;
  std::string EssentialsLoadingMessage() const override { return "Pumping Balloons..."; }

  // The session

  /// Takes those of the playlist's minigames that are loaded and allowed. It is refused while another session runs, and
  /// if that leaves none.
  void StartMinigamesSession(Playlist playlist, EPlaylistModes playlistMode, bool randomise);
  /// A challenge, in which both players meet the minigames in the same order.
  void StartMinigamesSession(std::string opponentPlayfabMasterId, bool userIsAttacker);
  /// The score, the lives and the mode can still be read afterwards.
  Engine::Task<> EndMinigamesSession(bool backToHub);
  bool MinigamesSessionRunning() const { return sessionRunning; }
  EPlaylistModes PlaylistMode() const { return playlistMode; }
  int PreSessionHighScore() const { return preSessionHighScore; }

  /// Throws when the session has none.
  Minigame PickMinigame();
  bool HasMinigamesToPick() const { return !sessionMinigames.empty(); }
  void AddMinigameToRotation(const std::string& minigameId);
  /// For one that cannot be played.
  void DropMinigameFromRotation(const Minigame& minigame);

  /// Records a round and settles the lives. It then tells the HUD to go on, or offers a revive.
  Engine::Task<> MinigameCompleted(std::string minigameId, Recap outcomeRecap, EMinigameRating playerRating);
  int Lives() const { return lives; }
  void SetLives(int value) { lives = value; }
  void AddMinigameLives(int livesToAdd) { lives += livesToAdd; }
  /// Whether a lost round may be saved by the bean's power, and the last life revived: not in a challenge, nor in the
  /// tutorial's first rounds.
  bool AllowsSecondChances() const;

  /// Oldest first.
  const std::vector<Recap>& OutcomesHistory() const { return outcomesHistory; }
  int SessionMinigamesPlayed() const { return static_cast<int>(outcomesHistory.size()); }
  int WinsInARow() const;
  int SessionAccruedScore() const;
  /// For display: the back end works out what it pays.
  int SessionCoinsEarned() const;
  const Kivo4::MinigameScoreVariables& MinigameScoreVariables() const { return *minigameScoreVariables; }
  /// The regular one, in every mode.
  const std::shared_ptr<MinigamePlaylistModifiers>& GetModifierPlaylistType() const { return regularModifierPlaylist; }

  // Difficulty

  int CalculateDifficultyLevel() const;
  bool IsMaximumDifficulty() const;
  float DifficultyModifier() const { return difficultyModifier; }
  void IncreaseDifficultyModifier(float modifier);
  void ResetDifficultyModifier();
  /// It is stored for anybody, and takes effect only for developers.
  void OverrideDifficulty(bool isOverridden, int difficulty);
  bool DifficultyOverridden() const;

  // Pause

  bool MinigamePaused() const { return minigamePaused; }
  /// Stops and starts game time. Does nothing while the simulator records or replays.
  void TogglePauseGame();
  /// These two act only while a round is in play.
  void TogglePauseIfInMinigame();
  void PauseGame();

  // Content

  std::vector<Playlist> GetAllPlaylists() const;
  /// Throws when there is no playlist at all.
  Playlist FindPlaylistOrFirst(const std::string& playlistId) const;
  /// Those whose records are loaded, in the order they were.
  const std::vector<Minigame>& GetAllMinigames() const { return minigames; }
  std::vector<Minigame> GetAllMinigames(const MGPlaylistSettings& playlist) const;
  std::vector<std::string> GetAllMinigameIds() const;
  const Catalogue& ContentCatalogue() const { return contentCatalogue; }

  /// Loads every playlist's records and downloads the scenes of the shown area's playlist, giving up on earlier
  /// downloads.
  Engine::Task<> DownloadMinigamePlaylistDependencies();
  const std::vector<Engine::ContentDownload>& PendingDownloads() const { return pendingDownloads; }
  /// An unknown id means the first playlist.
  Engine::Task<> DownloadSpecificPlaylist(std::string playlistIDToDownload);
  /// Null, after an error in the log, when it cannot be loaded.
  Engine::Task<Minigame> GetMinigameDataById(std::string id);
  static bool IsKeyFullyCached(const std::string& key);

  /// Beside the active scene. Throws when the minigame has none.
  Engine::Task<> LoadMinigameScene(Minigame minigameData);
  /// Ends once the scene of the last minigame is gone, which is on a later frame.
  Engine::Task<> UnloadActiveMinigame();

  // Adverts

  /// Holds the game paused while it shows.
  Engine::Task<> TryShowInterstitialAdMinigameRound();
  Engine::Task<> TryShowInterstitialAdMinigameQuit(bool quitFromPauseMenu);

  // The back end. None of these fails: the player must be able to leave without a connection.

  /// Only records the round; sessions are reported whole.
  Engine::Task<> SendMinigameResultToBackend(std::string minigameId, Recap outcomeRecap, EMinigameRating playerRating);
  /// Once for each session: a second call waits for the first.
  Engine::Task<> SendMinigameSessionToBackend();
  /// A defender's score decides the challenge, so the defender claims the reward too.
  Engine::Task<> SendOneVsOneResultToBackend();
  Engine::Task<> AwardOneVsOneAward(bool isWinner);

private:
  struct SessionEntry {
    Minigame minigame;
    bool played = false;
  };

  void OnUpdate() override;
  void OnPause(bool paused) override;
  void OnFocus(bool focused) override;

  void PreparePlaylists();
  Engine::Task<> ReportSession();
  Engine::Task<> OnReFetch();
  void OnAreaLoaded(const Events::LoadedAreaAssetEvent&);
  Minigame FindLoaded(const std::string& id) const;
  Engine::Task<> DownloadPlaylist(Playlist playlist);
  bool IsAllowed(const MinigameData& minigame) const;
  /// True if the player may buy another.
  bool LoseLife();

  std::shared_ptr<Kivo4::MinigameScoreVariables> minigameScoreVariables;
  std::shared_ptr<MinigamePlaylistModifiers> regularModifierPlaylist;
  std::shared_ptr<MinigamePlaylistModifiers> limitedTimeEventModifierPlaylist;
  int startingDifficulty = 0;

  std::vector<Minigame> minigames;
  /// Every id that a playlist has ever listed.
  std::vector<std::string> minigameIds;
  std::vector<Engine::ContentDownload> pendingDownloads;
  Engine::Ref<Engine::Scene> loadedScene;
  Engine::Task<> sceneUnloaded;
  Catalogue contentCatalogue;

  std::vector<SessionEntry> sessionMinigames;
  std::vector<Recap> outcomesHistory;
  Engine::Task<> sessionSent;
  bool randomMinigamesCycle = false;
  std::string opponentPlayfabMasterId;
  bool userIsAttacker = false;
  /// `Null` until the first session.
  EPlaylistModes playlistMode = EPlaylistModes::Null;
  bool sessionRunning = false;
  int lives = 0;
  int preSessionHighScore = 0;
  float difficultyModifier = 0;
  bool minigamePaused = false;

  ENGINE_TYPE(MinigameService);
};

/// Seeds the game's generator with the clock's millisecond, as is done before each of a session's rolls.
void ReseedFromClock();

} // namespace Kivo4
