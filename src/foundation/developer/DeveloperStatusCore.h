#pragma once

#include "engine/reflect/Type.h"

namespace Nimbrel::DeveloperStatus {

class ILogger {
public:
  virtual ~ILogger() = default;

  virtual void Log(std::string_view callerName, std::string_view message) = 0;
  virtual void LogWarning(std::string_view callerName, std::string_view message) = 0;

  /// Under the full name of the caller's class.
  template <class T>
  void Log(const T* caller, std::string_view message)
    requires std::is_class_v<T>
  {
    Log(NameOf(caller), message);
  }
  template <class T>
  void LogWarning(const T* caller, std::string_view message)
    requires std::is_class_v<T>
  {
    LogWarning(NameOf(caller), message);
  }

private:
  template <class T> static const std::string& NameOf(const T*) { return Engine::TypeOf<T>().FullName(); }
};

namespace DeveloperStatusCore {

/// Every line of this library goes through it. It writes to the engine's log unless another was set.
ILogger& Logger();
void SetLogger(std::shared_ptr<ILogger> logger);

} // namespace DeveloperStatusCore

} // namespace Nimbrel::DeveloperStatus
