#pragma once

#include <utility>

namespace Engine {

/// Runs an action when its scope ends, however that comes about. The action must not throw. In a task it also runs if
/// the application ends first, so it should check that what it touches still exists.
template <class Action> class [[nodiscard]] ScopeExit {
public:
  explicit ScopeExit(Action action) : action(std::move(action)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() { action(); }

private:
  Action action;
};

} // namespace Engine
