#include "engine/scene/Application.h"

#include "engine/base/AppStatic.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/content/Assets.h"
#include "engine/reflect/Register.h"
#include "engine/scene/ComponentLoop.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Scheduler.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Engine {
namespace {

Application* current = nullptr;

#ifdef __GLIBC__
/// How often the frame loop gives freed memory back, and how much of the frame must be left to do so.
constexpr double secondsBetweenTrims = 10;
constexpr double spareSecondsToTrim = 0.004;

AppStatic<double> lastTrim;
#endif

void RunStartUpFunctions(const TypeRegistry& registry) {
  for (const Type* type : registry.Types())
    for (const MarkedFunction& marked : type->MarkedFunctions())
      if (std::any_cast<OnStartUp>(&marked.declaration))
        std::any_cast<void (*)()>(marked.function)();
}

} // namespace

ENGINE_REGISTER(System, type) {
  type.Base<Object>();
}

std::filesystem::path ProgramFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

Application& App() {
  if (!current)
    throw InvalidOperationException("No application is running.");
  return *current;
}

bool Application::Exists() {
  return current != nullptr;
}

Application::Application(ApplicationSettings given) : settings(std::move(given)) {
  if (current)
    throw InvalidOperationException("Another application is still running.");
  ResetAppStatics();
  if (!settings.clock)
    settings.clock = std::make_shared<SystemClock>();
  current = this;
#ifdef __GLIBC__
  // A block of 1 MiB or more, such as a raster on its way to the device, always comes from the system and goes back
  // to it when freed. Left to itself, the allocator raises that bound to the largest block freed so far, and then
  // keeps what later large blocks leave behind.
  mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
  Clock::SetCurrent(settings.clock.get());
  Time::Reset();
  Random::Seed(settings.seed);
  nextFrameDue = settings.clock->Seconds() + 1.0 / settings.framesPerSecond;

  try {
    // The core's own are made first, so that they are there for as long as any other system is.
    Get<ComponentLoop>();
    Get<Scenes>();
    Get<Assets>();
    for (const Type* type : TypeRegistry::Global().Types())
      if (type->Base() && type->Base()->Is<System>() && !type->IsAbstract())
        callOrder.push_back(&Get(*type));
    std::ranges::stable_sort(callOrder, {}, [](const System* system) { return UpdateOrderOf(*system); });
    RunStartUpFunctions(Types());
  } catch (...) {
    Dismantle();
    throw;
  }
}

Application::~Application() {
  ComponentLoop::AnnounceQuit();
  Guarded([this] { OnQuitting(); });
  Guarded([this] { Get<Assets>().AnnounceUnloading(); });
  Get<Scenes>().DestroyEverything();
  Get<ComponentLoop>().EndFrame();
  Dismantle();
}

void Application::Dismantle() {
  const auto freeLeftovers = [] {
    Scheduler::FreeAll();
    ResetAppStatics();
    Scheduler::FreeAll();
  };
  freeLeftovers();
  CallSystems(&System::ShutDown);
  freeLeftovers();

  callOrder.clear();
  while (!systems.empty()) {
    const std::shared_ptr<Object> last = std::move(systems.back().second);
    systems.pop_back();
  }
  freeLeftovers();
  Clock::SetCurrent(nullptr);
  current = nullptr;
}

const TypeRegistry& Application::Types() const {
  return settings.types ? *settings.types : TypeRegistry::Global();
}

System& Application::Get(const Type& type) {
  for (const auto& [systemType, system] : systems)
    if (systemType == &type)
      return static_cast<System&>(*system);
  // Its constructor may ask for others, which must come before it in the list.
  std::shared_ptr<Object> made = type.Create();
  return static_cast<System&>(*systems.emplace_back(&type, std::move(made)).second);
}

void Application::CallSystems(void (System::*phase)()) {
  for (System* system : callOrder)
    Guarded([system, phase] { (system->*phase)(); });
}

void Application::RunFrame() {
#ifdef __GLIBC__
  // The software rasteriser takes and frees blocks of many sizes in every frame, and what the game keeps settles in the
  // gaps, so the free stretches of the heap grow in number as play goes on, and the allocator keeps their pages until
  // told otherwise. Told in the spare time of a frame, every few seconds, it gives the whole free pages back; that
  // takes about half a millisecond, a little more on a busy machine.
  if (const double now = settings.clock->Seconds();
      now - *lastTrim >= secondsBetweenTrims && nextFrameDue - now >= spareSecondsToTrim) {
    malloc_trim(0);
    *lastTrim = now;
  }
#endif
  settings.clock->SleepUntil(nextFrameDue);
  const double interval = 1.0 / settings.framesPerSecond;
  const double now = settings.clock->Seconds();
  nextFrameDue = (now - nextFrameDue < interval ? nextFrameDue : now) + interval;
  Time::BeginFrame();

  ComponentLoop& components = Get<ComponentLoop>();
  CallSystems(&System::BeginFrame);
  for (unsimulatedTime += Time::Delta(); unsimulatedTime >= Time::FixedDelta; unsimulatedTime -= Time::FixedDelta) {
    components.RunFixedUpdates();
    CallSystems(&System::FixedStep);
  }
  components.RunUpdates();
  Scheduler::ResumeFrameWaits();
  CallSystems(&System::AfterUpdate);
  components.RunLateUpdates();
  CallSystems(&System::AfterLateUpdate);
  CallSystems(&System::Draw);
  Scheduler::ResumeFrameEndWaits();
  components.EndFrame();
  Scheduler::ReapRoutines();
}

int Application::Run() {
  while (!HasQuit())
    RunFrame();
  return *quitStatus;
}

void Application::Quit(int status) {
  if (quitStatus)
    return;
  quitStatus = status;
  quitRequestedAt = settings.clock->Seconds();
  Guarded([this] { OnQuitRequested(); });
}

bool Application::HasQuit() {
  std::erase_if(finishingBeforeQuit, &TaskBase::IsDone);
  return quitStatus &&
         (finishingBeforeQuit.empty() || settings.clock->Seconds() - quitRequestedAt >= MostSecondsBeforeQuit);
}

void Application::FinishBeforeQuit(TaskBase work) {
  finishingBeforeQuit.push_back(std::move(work));
}

void Application::SetFocused(bool value) {
  if (std::exchange(focused, value) == value)
    return;
  ComponentLoop::AnnounceFocus(value);
  Guarded([this, value] { OnFocusChanged(value); });
}

void Application::SetPaused(bool value) {
  if (std::exchange(paused, value) == value)
    return;
  ComponentLoop::AnnouncePause(value);
  Guarded([this, value] { OnPauseChanged(value); });
}

} // namespace Engine
