#pragma once

#include "engine/base/Object.h"

namespace Nimbrel::GameFramework {
class StateMachine;
class StateMachineConstructor;
} // namespace Nimbrel::GameFramework

namespace Kivo4 {

class MinigameData;

/// The states of one round, in their order.
namespace RoundState {
inline constexpr char Load[] = "Load";
inline constexpr char Intro[] = "Intro";
inline constexpr char Play[] = "Play";
inline constexpr char Outro[] = "Outro";
inline constexpr char Unload[] = "Unload";
} // namespace RoundState

/// The root state "Minigame", which is itself a machine that goes round once for each minigame. It moves only when
/// asked: "Load" goes on by itself, the controller ends "Play", and the HUD does the rest.
class FSM_Minigame {
public:
  static void ConstructMinigameFSM(Nimbrel::GameFramework::StateMachineConstructor& root);

  /// Throws until the root machine has been built.
  static Nimbrel::GameFramework::StateMachine& FSM();
  static bool Initialised();
  /// False whenever no round is running.
  static bool IsInState(std::string_view state);

  /// From "Load" to "Unload"; otherwise null.
  static std::shared_ptr<MinigameData> ActiveMinigame();

  static bool ExitKeyPressed();

private:
  ENGINE_TYPE(FSM_Minigame);
};

} // namespace Kivo4
