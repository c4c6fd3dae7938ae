#pragma once

#include "engine/base/Delegate.h"
#include "engine/reflect/Type.h"
#include "engine/scene/System.h"
#include "engine/tasks/Task.h"

#include <filesystem>
#include <map>
#include <typeindex>

namespace Engine {

class Clock;

/// Everything outside the game. Tests hand in others, so game code needs no test switches.
class ApplicationSettings {
public:
  /// The system's unless given.
  std::shared_ptr<Clock> clock;
  std::uint64_t seed = 1;
  std::filesystem::path dataFolder;
  /// Catalogue files; a key in a later one hides the same key in an earlier.
  std::vector<std::filesystem::path> catalogues;
  /// The global one unless given.
  const TypeRegistry* types = nullptr;
  int framesPerSecond = 60;

  /// Hands in a transport, a device or a system's options, which their user asks for by the same `T`.
  template <class T> void Provide(std::shared_ptr<T> value) { provided[typeid(T)] = std::move(value); }
  template <class T> std::shared_ptr<T> Find() const {
    const auto found = provided.find(typeid(T));
    return found == provided.end() ? nullptr : std::static_pointer_cast<T>(found->second);
  }
  /// An options record, with its defaults until somebody changes it: `settings.Options<WindowOptions>().width = 540`.
  template <class T> T& Options() {
    if (!Find<T>())
      Provide(std::make_shared<T>());
    return *Find<T>();
  }

private:
  std::map<std::type_index, std::shared_ptr<void>> provided;
};

/// The folder of the running program, where the build leaves "catalogue.json".
std::filesystem::path ProgramFolder();

/// The frame loop and the owner of all systems. One exists at a time; another may be made after it.
class Application {
public:
  explicit Application(ApplicationSettings settings = {});
  Application(const Application&) = delete;
  /// Announces the quit, destroys the scenes, frees waiting tasks and statics, and then the systems.
  ~Application();

  static bool Exists();

  ApplicationSettings& Settings() { return settings; }
  const TypeRegistry& Types() const;

  template <class T> T& Get() { return static_cast<T&>(Get(TypeOf<T>())); }

  /// Sleeps until the next frame is due, and runs it.
  void RunFrame();
  /// Runs frames until `HasQuit`, and gives the status of the quit.
  int Run();

  /// Takes effect at the end of this frame, or once the work handed to `FinishBeforeQuit` has ended.
  void Quit(int status = 0);
  bool QuitRequested() const { return quitStatus.has_value(); }
  /// A quit was asked for, and nothing is left to wait for.
  bool HasQuit();
  /// The quit waits for `work`, but no longer than `MostSecondsBeforeQuit` from the moment it was asked for.
  void FinishBeforeQuit(TaskBase work);
  static constexpr double MostSecondsBeforeQuit = 5;

  /// For the platform: tells components and listeners.
  void SetFocused(bool value);
  void SetPaused(bool value);
  bool IsFocused() const { return focused; }

  Event<bool> OnFocusChanged;
  Event<bool> OnPauseChanged;
  /// Raised by the first `Quit`, while frames still run: the time to hand over what must end before the application.
  Event<> OnQuitRequested;
  /// After the components' `OnQuit`, before anything is destroyed.
  Event<> OnQuitting;

private:
  System& Get(const Type& type);
  void CallSystems(void (System::*phase)());
  void Dismantle();

  ApplicationSettings settings;
  /// In the order of their making, and of their calls.
  std::vector<std::pair<const Type*, std::shared_ptr<Object>>> systems;
  std::vector<System*> callOrder;
  double nextFrameDue = 0;
  double unsimulatedTime = 0;
  std::optional<int> quitStatus;
  double quitRequestedAt = 0;
  std::vector<TaskBase> finishingBeforeQuit;
  bool focused = true;
  bool paused = false;
};

/// The running application; throws when there is none.
Application& App();

} // namespace Engine
