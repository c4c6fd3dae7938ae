#pragma once

#include "backend/interfaces/ITitleDataInterface.h"

#include <nlohmann/json.hpp>

namespace Nimbrel::LocalServer {

/// For each version, an object with a member for each entry.
using TitleDataByVersion = Engine::OrderedMap<Kivo4::Version, Engine::Json>;

/// Title data that is held in memory. A version is found only by an equal one.
class LocalTitleDataAdapter final : public Kivo4::ITitleDataInterface {
  using Token = Engine::CancellationToken;

public:
  LocalTitleDataAdapter(TitleDataByVersion titleData, float simulatedDelay);

  Engine::Task<Engine::Json> LoadAsync(std::string key, Kivo4::Version version = {}, Token token = {}) override;
  Engine::Task<std::string> LoadRawAsync(std::string key, Kivo4::Version version = {}, Token token = {}) override;
  Engine::Task<Engine::Json> LoadAllAsync(Kivo4::Version version = {}, Token token = {}) override;
  Engine::Task<RawEntries> LoadAllRawAsync(Kivo4::Version version = {}, Token token = {}) override;

private:
  std::shared_ptr<const TitleDataByVersion> titleData;
  float simulatedDelay;
};

} // namespace Nimbrel::LocalServer
