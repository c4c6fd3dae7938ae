#pragma once

#include "engine/tasks/Routine.h"
#include "framework/fsm/BaseState.h"

namespace Nimbrel::GameFramework {

/// A state whose entry starts a task or a routine. In the first update after that work has ended, it changes its
/// machine to the follow-up state given to `AddAsyncState`. Work that fails leaves the state where it is.
class AsyncState : public BaseState {
public:
  /// The task runs on when the state is left, but completes only the visit that started it.
  AsyncState(std::string name, Engine::Delegate<Engine::Task<>()> onEnterAsync);
  /// The routine is stopped when the state is left.
  AsyncState(std::string name, Engine::Delegate<Engine::Routine()> onEnterCoroutine);

  /// The least real time from entry to completion, in seconds. Applies to a task only.
  void SetMinimumTime(float seconds) { minTime = seconds; }
  /// The task of the latest entry.
  const Engine::Task<>& OnEnterAsyncTask() const { return onEnterAsyncTask; }

protected:
  void OnEnter(const Payload& payload) override;
  void OnUpdate() override;
  void OnExit() override;

private:
  friend class StateMachine;

  Engine::Task<> RunTaskForm();
  Engine::Routine RunRoutineForm();

  float minTime = 0;
  Engine::Delegate<Engine::Task<>()> onEnterAsync;
  Engine::Delegate<Engine::Routine()> onEnterCoroutine;
  bool isComplete = false;
  unsigned visit = 0;
  Engine::Ref<BaseState> transitionOnComplete;
  Engine::RoutineHandle callbackCoroutine;
  Engine::Task<> onEnterAsyncTask;
};

} // namespace Nimbrel::GameFramework
