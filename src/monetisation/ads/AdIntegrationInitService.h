#pragma once
#include "engine/base/Object.h"
#include "engine/reflect/Register.h"
#include "framework/services/IService.h"
namespace Kivo4 {
class AdIntegrationInitService : public Engine::Object, public Nimbrel::GameFramework::IService {
public:
  void TryShowDebugger() {}

private:
  ENGINE_TYPE(AdIntegrationInitService);
};
} // namespace Kivo4
