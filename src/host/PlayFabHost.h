#pragma once

#include "engine/base/FunctionRef.h"
#include "engine/net/HttpTransport.h"
#include "host/Context.h"
#include "host/rules/Growth.h"

#include <mutex>

namespace Kivo4::Host {

/// The stand-in for PlayFab: turns a request into a response, however they travel. Any thread may call it; calls are
/// served one at a time, and each is stored whole before it is answered, or not at all.
class PlayFabHost {
public:
  /// Throws when the title contradicts itself or the database cannot be used.
  PlayFabHost(HostSettings settings, Title title);

  /// Every failure is an error answer. `peer` is the caller's network address, or empty for a caller in this process.
  Engine::HttpResponse Handle(const Engine::HttpRequest& request, const std::string& peer = {});

  /// Runs `work` on the host's state as one transaction, with the rights of its operator.
  void Administer(Engine::FunctionRef<void(const Context&)> work);

  const HostSettings& Settings() const { return settings; }

private:
  const HostSettings settings;
  const Title title;
  std::mutex turn;
  Database database;
  GrowthGuard growth{settings.growth};
};

} // namespace Kivo4::Host
