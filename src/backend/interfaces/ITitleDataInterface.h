#pragma once

#include "backend/models/Version.h"
#include "engine/base/Json.h"
#include "engine/base/OrderedMap.h"
#include "engine/tasks/Task.h"

#include <nlohmann/json.hpp>

namespace Kivo4 {

/// What the designers publish for all players. The default version is the one that serves this version of the game.
class ITitleDataInterface {
public:
  using RawEntries = Engine::OrderedMap<std::string, std::string>;

  virtual ~ITitleDataInterface() = default;

  virtual Engine::Task<Engine::Json> LoadAsync(std::string key, Version version = {},
                                               Engine::CancellationToken token = {}) = 0;
  virtual Engine::Task<std::string> LoadRawAsync(std::string key, Version version = {},
                                                 Engine::CancellationToken token = {}) = 0;
  /// An object with a member for each entry.
  virtual Engine::Task<Engine::Json> LoadAllAsync(Version version = {}, Engine::CancellationToken token = {}) = 0;
  virtual Engine::Task<RawEntries> LoadAllRawAsync(Version version = {}, Engine::CancellationToken token = {}) = 0;
};

} // namespace Kivo4
