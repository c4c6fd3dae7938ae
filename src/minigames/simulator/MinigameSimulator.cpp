/*
 * Records the touches and gyro values of minigame rounds to JSON files, and replays such files to
 * compare each round's outcome with the recorded one. Two pieces of state steer it: `mode` lasts
 * over a whole session, and `running` covers a single round. Starting from a playlist goes through
 * Prepare, which sets the mode, and then opens a session with the minigame service. After that
 * each round is bracketed by a start and a stop call, and the stops act only if their own mode is
 * set and a round is running. `session` holds the round being written or the one being replayed,
 * never both.
 */
#include "minigames/simulator/MinigameSimulator.h"

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/Register.h"
#include "engine/render/Camera.h"
#include "engine/storage/Files.h"
#include "framework/services/Service.h"
#include "minigames/round/MinigameController.h"
#include "minigames/session/MinigameService.h"
#include "player/PlayerSettingsService.h"

using namespace Engine;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {
namespace {

AppStatic<Ref<MinigameSimulator>> instance;

// The id becomes a single folder name below the data folder, so an empty id, a leading dot and
// either kind of slash are refused by throwing: "abc" gives Kivo4Sim/abc, while "../abc" throws.
std::filesystem::path FolderOf(const std::string& minigameId, std::string_view below = "Kivo4Sim") {
  if (minigameId.empty() || minigameId.starts_with('.') || minigameId.find_first_of("/\\") != std::string::npos)
    throw ArgumentException(fmt::format("\"{}\" cannot name a folder of recordings.", minigameId));
  return DataFolder() / below / minigameId;
}

void StartSession(const MinigameSimulator::Playlist& playlist) {
  Service::Get<MinigameService>()->StartMinigamesSession(playlist, EPlaylistModes::Default, true);
}

} // namespace

ENGINE_REGISTER(MinigameSimulator, type) {
  type.Base<Component>().Field("debugTouchObject", &MinigameSimulator::debugTouchObject);
}

Ref<MinigameSimulator> MinigameSimulator::Instance() {
  return *instance;
}

bool MinigameSimulator::IsIdle() {
  return !Instance() || Instance()->mode == EMinigameSimMode::Idle;
}

void MinigameSimulator::OnCreate() {
  // The first simulator created stays the instance, and a later one destroys its own object.
  // Because the first is made persistent, loading a scene that contains another one leads here.
  if (*instance)
    return Owner().Destroy();
  *instance = this;
  Owner().MakePersistent();
}

// Clears the mode and the current recording only. `replaysLeft` and `running` keep their values.
void MinigameSimulator::ResetSimulatorValues() {
  mode = EMinigameSimMode::Idle;
  session = {};
}

bool MinigameSimulator::Prepare(const Playlist& playlist, EMinigameSimMode newMode) {
  // Resetting before the check means that a refused playlist leaves the simulator idle, even if it
  // was in another mode before.
  ResetSimulatorValues();
  if (!playlist || playlist->MinigameIds.empty()) {
    Log::Error("Minigames list provided for setup is null or empty. Simulator will remain Idle");
    return false;
  }
  mode = newMode;
  // Gyro minigames are switched on for recording and off for replaying.
  Service::Get<PlayerSettingsService>()->SetGyroMinigamesEnabled(mode == EMinigameSimMode::RecordSession);
  Service::Get<MinigameService>()->OverrideDifficulty(true, 0);
  playlist->PlayerLives = 999;
  Log::Info("Mode set as {}.", EnumName(mode));
  return true;
}

// Recording

void MinigameSimulator::SetupRecorder() {
  ResetSimulatorValues();
  mode = EMinigameSimMode::RecordSession;
}

void MinigameSimulator::StartRecordingThroughDebugPanel(const Playlist& playlist) {
  if (!Prepare(playlist, EMinigameSimMode::RecordSession))
    return;
  for (const std::string& id : playlist->MinigameIds)
    Log::Info("Remaining Minigames to simulate: {}.", id);
  StartSession(playlist);
}

void MinigameSimulator::StartRecording() {
  if (running)
    return Log::Error("MinigameSimulator - Simulator is already recording.");
  // This wipes the records of the previous round, which is why the test of `running` comes first:
  // a second start would otherwise discard the round in progress.
  SetupRecorder();
  running = true;
  Log::Info("MinigameSimulator - Begun inputs recording...");
  // Serves three purposes when the round stops: the duration is measured from it, it is stored as
  // the start time, and it forms part of the file name.
  reportStartTime = DateTime::Now();
}

void MinigameSimulator::AddNewInputToCurrentSession(const Touch& touch, const Vec3& gyroAcceleration, int frameCount) {
  // Only the mode is tested, so callers need not check it themselves: input arriving while idle or
  // replaying is dropped.
  if (mode != EMinigameSimMode::RecordSession)
    return;
  session.Records.push_back({frameCount, touch, gyroAcceleration});
  Log::Info("MinigameSimulator - Recorded input. FrameCount: {}, Touch Pos: ({}, {})", frameCount, touch.position.x,
            touch.position.y);
}

void MinigameSimulator::StopRecording(const std::string& minigameId, EMinigameOutcome outcome) {
  // The exchange tests and clears `running` in one step, so a repeated stop, or one after
  // AbandonRound, writes no file. In another mode it is not evaluated, and `running` is left for
  // StopSimulation.
  if (mode != EMinigameSimMode::RecordSession || !std::exchange(running, false))
    return;
  Log::Info("MinigameSimulator - Inputs recording stopped.");
  if (ShouldShowDebugInput)
    DestroyAllDebugPressObjects();

  session.Difficulty = Service::Get<MinigameService>()->CalculateDifficultyLevel();
  session.DurationInSeconds = (DateTime::Now() - reportStartTime).TotalSeconds();
  session.MinigameOutcome = outcome;
  session.SessionStartTime = reportStartTime;
  // Built last because it uses the difficulty set above. For minigame abc at difficulty 0 and a
  // win, the name begins with SimSession_abc_D0_ and ends with _Win.txt. The start time between
  // them, exact to the second, keeps recordings of the same minigame apart.
  session.FileName = fmt::format("SimSession_{}_D{}_{}_{}.txt", minigameId, session.Difficulty,
                                 reportStartTime.ToString("dd-MM-yyyy_HH-mm-ss"), EnumName(outcome));
  // FolderOf throws for an unusable id, so the path is built inside the guarded block together
  // with the writing.
  Guarded([&] {
    const std::filesystem::path file = FolderOf(minigameId) / session.FileName;
    Files::Write(file, ToJsonText(session, 2));
    Platform::Reveal(file);
  });
}

// Replaying

auto MinigameSimulator::GetLastSessionsForMinigame(const std::string& minigameId) -> LastSessions {
  LastSessions earliest;
  for (const std::filesystem::path& file : Files::List(FolderOf(minigameId), ".txt")) {
    auto recording = FromJsonText<InputsRecorderSession>(Files::Read(file), {.source = file.native()});
    // Every outcome other than Win goes to the loss slot. Within a slot a recording replaces the
    // kept one only if it started strictly earlier, so of two losses from 10:00 and 09:00 the
    // latter stays, and on a tie the first one listed does.
    auto& kept = recording.MinigameOutcome == EMinigameOutcome::Win ? earliest.Win : earliest.Loss;
    if (!kept || recording.SessionStartTime < kept->SessionStartTime)
      kept = std::move(recording);
  }
  if (!earliest.Loss && !earliest.Win)
    Log::Info("MinigameSimulator - No Session Resource found for MG {}.", minigameId);
  return earliest;
}

void MinigameSimulator::StartSimulator(const Playlist& playlist) {
  // The recordings are read into a local list before Prepare changes anything, so an unreadable
  // file throws while the mode and the playlist are still untouched. A null playlist counts as
  // empty here and is refused by Prepare.
  std::vector<Replay> replays;
  for (const std::string& id : playlist ? playlist->MinigameIds : std::vector<std::string>()) {
    const LastSessions found = GetLastSessionsForMinigame(id);
    // The loss goes in before the win, and each becomes a round of its own: if a has both and b
    // only a win, the session plays a, a, b.
    for (const auto& recording : {found.Loss, found.Win}) {
      if (!recording)
        continue;
      replays.push_back({id, *recording});
      Log::Info("Added Minigame to simulate: {} {}.", id, EnumName(recording->MinigameOutcome));
    }
  }
  if (!Prepare(playlist, EMinigameSimMode::SimulateSession))
    return;

  replaysLeft = std::move(replays);
  // The playlist is rebuilt from the replays, so that the session has one round for each recording
  // and skips minigames that have none.
  playlist->MinigameIds.clear();
  for (const Replay& replay : replaysLeft)
    playlist->MinigameIds.push_back(replay.minigameId);
  if (replaysLeft.empty())
    Log::Error("No Minigames Sim Files have been found for the selected minigames.");
  else
    StartSession(playlist);
}

void MinigameSimulator::StartInputsInjection(const std::string& minigameId) {
  // Tested before the mode, since this is how a replay session ends: the call after the last
  // recording was taken finds the list empty and returns the simulator to idle.
  if (replaysLeft.empty()) {
    Log::Info("MinigameSimulator - Simulator has completed all simulations. Exiting...");
    mode = EMinigameSimMode::Idle;
    return;
  }
  if (mode != EMinigameSimMode::SimulateSession || running)
    return Log::Error("MinigameSimulator - Cannot simulate if the Simulator is set to Idle.");
  // Takes the first replay left for this minigame. When both outcomes were queued, its first round
  // gets the loss and its second the win.
  const auto replay = std::ranges::find(replaysLeft, minigameId, &Replay::minigameId);
  if (replay == replaysLeft.end())
    return Log::Error("MinigameSimulator - Session Sim file for {} not found.", minigameId);

  // The recording has to be moved out before the erase destroys its entry. It stays in `session`
  // for the round, where StopSimulation finds the expected outcome.
  session = std::move(replay->recording);
  replaysLeft.erase(replay);
  Log::Info("MinigameSimulator - Starting Inputs injection for file {}.", session.FileName);
  Log::Info("MinigameSimulator - Remaining minigame runs {}.", replaysLeft.size());
  running = true;
}

void MinigameSimulator::StopSimulation(const std::string& minigameId, EMinigameOutcome outcome) {
  if (mode != EMinigameSimMode::SimulateSession || !std::exchange(running, false))
    return;
  Log::Info("MinigameSimulator - Sim for {}: Expected result {} - Actual result {}", minigameId,
            EnumName(session.MinigameOutcome), EnumName(outcome));
  // Only the outcome is compared; a different duration does not make the replay fail.
  if (outcome == session.MinigameOutcome)
    Log::Info("MinigameSimulator - Simulation SUCCESSFUL.");
  else
    Log::Error("MinigameSimulator - Simulation FAILED.");
}

// Tools

void MinigameSimulator::DeleteMGSessions(const std::string& minigameId) {
  const std::filesystem::path folder = FolderOf(minigameId, "Resources/MGSimRecordedSessions");
  if (!std::filesystem::is_directory(folder))
    return Log::Info("MinigameSimulator - No directory found for {}.", minigameId);
  Log::Info("MinigameSimulator - Deleting MG session files for {}.", minigameId);
  // The predicate does the deleting while the files are being counted, so the total covers only
  // those for which Delete returned true.
  const auto deleted = std::ranges::count_if(Files::List(folder), &Files::Delete);
  Log::Info("MinigameSimulator - Deleted {} MG session files for {}.", deleted, minigameId);
}

void MinigameSimulator::SpawnDebugPressObject(const Vec3& screenPosition) {
  if (!debugTouchObject)
    return;
  // The conversion uses the camera of the current minigame's controller, so a marker can be placed
  // only while that controller exists.
  const Vec3 position = MinigameController::Instance()->Camera()->ScreenToWorldPoint(screenPosition);
  debugTouchLocations.push_back(Instantiate(debugTouchObject, {}, {.position = position}));
}

void MinigameSimulator::DestroyAllDebugPressObjects() {
  // The list is emptied before the markers are destroyed. A marker may already be gone, for
  // instance with its scene, so each reference is tested first.
  for (const Ref<GameObject>& marker : std::exchange(debugTouchLocations, {}))
    if (marker)
      marker->Destroy();
}

} // namespace Kivo4
