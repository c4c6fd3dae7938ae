#pragma once

#include "engine/scene/Component.h"

namespace Nimbrel::GameFramework {

/// Hosts routines for code without a scene object, on a persistent object that is made when it is needed.
class GlobalCoroutine : public Engine::Component {
public:
  static Engine::RoutineHandle StartGlobalCoroutine(Engine::Routine routine);
  static void StopGlobalCoroutine(const Engine::RoutineHandle& handle);

private:
  static GlobalCoroutine& Instance();

  ENGINE_TYPE(GlobalCoroutine);
};

} // namespace Nimbrel::GameFramework
