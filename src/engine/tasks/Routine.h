#pragma once

#include "engine/tasks/Wait.h"

namespace Engine {

/// A coroutine that can be stopped. Unlike a task it does nothing until it is started, usually by
/// `Component::StartRoutine`, and once stopped it never resumes; its locals are destroyed at the frame's end.
/// It may wait for anything that a task can, and `co_await Other()` runs another routine as part of this one.
class [[nodiscard]] Routine {
public:
  class promise_type : public CoroutineFrame {
  public:
    using CoroutineFrame::CoroutineFrame;

    /// Goes back to the enclosing routine, or ends the run.
    struct Ending {
      bool await_ready() const noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> ended) const noexcept;
      void await_resume() const noexcept {}
    };

    Routine get_return_object();
    std::suspend_always initial_suspend() const noexcept { return {}; }
    Ending final_suspend() const noexcept { return {}; }
    void return_void() const {}
    void unhandled_exception() { error = Error::Current(); }

    std::coroutine_handle<> enclosing;
    Error error;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}
  Routine& operator=(Routine other) noexcept {
    std::swap(frame, other.frame);
    return *this;
  }
  ~Routine();

  explicit operator bool() const { return frame != nullptr; }

  bool await_ready() const { return !frame; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> enclosing) const;
  void await_resume() const;

private:
  friend class RoutineHandle;

  std::coroutine_handle<promise_type> frame;
};

/// One run of a routine, or none.
class RoutineHandle {
public:
  RoutineHandle() = default;

  /// Runs `routine` up to its first wait. `prepare` is handed the run before that, so that its owner can stop it from
  /// within its first step.
  static RoutineHandle Start(Routine routine, const Delegate<void(RoutineHandle)>& prepare = {});

  explicit operator bool() const { return state != nullptr; }
  bool operator==(const RoutineHandle&) const = default;

  bool IsRunning() const;
  /// Harmless when it has ended. A routine that stops itself runs on to its next wait.
  void Stop() const;
  /// Ends with the run: failed if it threw (logged unless somebody looks), cancelled if it was stopped.
  Task<> Completion() const;

private:
  std::shared_ptr<RoutineState> state;
};

} // namespace Engine
