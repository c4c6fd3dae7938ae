#pragma once

#include "engine/scene/Component.h"
#include "minigames/simulator/InputsRecorderSession.h"

namespace Kivo4 {

struct MGPlaylistSettings;

ENGINE_DEFINE_ENUM(EMinigameSimMode, Idle, RecordSession, SimulateSession);

/// For developers: records the input of each round to a file, and replays such files to see whether the rounds still
/// end as they did. While it is not idle there are no modifiers and no pausing. Its mode outlasts the session.
class MinigameSimulator : public Engine::Component {
public:
  using Playlist = std::shared_ptr<MGPlaylistSettings>;

  struct LastSessions {
    std::optional<InputsRecorderSession> Loss;
    std::optional<InputsRecorderSession> Win;
  };

  static Engine::Ref<MinigameSimulator> Instance();
  /// Also when there is no simulator.
  static bool IsIdle();

  EMinigameSimMode SimulationMode() const { return mode; }
  /// A round is being recorded or replayed right now.
  bool MinigameSimulationRunning() const { return running; }
  const InputsRecorderSession& Session() const { return session; }
  void ResetSimulatorValues();

  /// These start a session at difficulty 0, and give `playlist` 999 lives. A replay also cuts it down to what has been
  /// recorded, and throws for a recording that cannot be read.
  void StartRecordingThroughDebugPanel(const Playlist& playlist);
  void StartSimulator(const Playlist& playlist);
  void SetupRecorder();

  /// For the controller and the inputs. The stops do nothing in another mode.
  void StartRecording();
  void AddNewInputToCurrentSession(const Engine::Touch& touch, const Engine::Vec3& gyroAcceleration, int frameCount);
  void StopRecording(const std::string& minigameId, EMinigameOutcome outcome);
  void StartInputsInjection(const std::string& minigameId);
  void StopSimulation(const std::string& minigameId, EMinigameOutcome outcome);
  /// The player quit in mid-round, so nothing is written or compared.
  void AbandonRound() { running = false; }

  /// The earliest recording of each outcome.
  static LastSessions GetLastSessionsForMinigame(const std::string& minigameId);
  static void DeleteMGSessions(const std::string& minigameId);

  void SpawnDebugPressObject(const Engine::Vec3& screenPosition);
  void DestroyAllDebugPressObjects();

  bool ShouldShowDebugInput = false;

private:
  struct Replay {
    std::string minigameId;
    InputsRecorderSession recording;
  };

  void OnCreate() override;
  /// False for a playlist without minigames.
  bool Prepare(const Playlist& playlist, EMinigameSimMode newMode);

  Engine::Ref<Engine::GameObject> debugTouchObject;

  EMinigameSimMode mode = EMinigameSimMode::Idle;
  bool running = false;
  InputsRecorderSession session;
  Engine::DateTime reportStartTime;
  std::vector<Replay> replaysLeft;
  std::vector<Engine::Ref<Engine::GameObject>> debugTouchLocations;

  ENGINE_TYPE(MinigameSimulator);
};

} // namespace Kivo4
