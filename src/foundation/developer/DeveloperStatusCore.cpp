#include "foundation/developer/DeveloperStatusCore.h"

#include "engine/base/AppStatic.h"
#include "engine/base/Log.h"

namespace Nimbrel::DeveloperStatus {
namespace {

class DefaultLogger final : public ILogger {
  void Log(std::string_view callerName, std::string_view message) override {
    Engine::Log::Info("[{}] {}", callerName, message);
  }
  void LogWarning(std::string_view callerName, std::string_view message) override {
    Engine::Log::Warning("[{}] {}", callerName, message);
  }
};

Engine::AppStatic<DefaultLogger> defaultLogger;
Engine::AppStatic<std::shared_ptr<ILogger>> injectedLogger;

} // namespace

ILogger& DeveloperStatusCore::Logger() {
  return *injectedLogger ? **injectedLogger : *defaultLogger;
}

void DeveloperStatusCore::SetLogger(std::shared_ptr<ILogger> logger) {
  *injectedLogger = std::move(logger);
}

} // namespace Nimbrel::DeveloperStatus
