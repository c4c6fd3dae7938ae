#pragma once

#include "backend/interfaces/ITitleDataInterface.h"
#include "backend/playfab/PlayFabAdapterPart.h"

namespace Kivo4 {

/// The back end stores each entry under its version, "_" and its name, which ends at any further "_".
class PlayFabTitleDataAdapter final : public PlayFabAdapterPart, public ITitleDataInterface {
public:
  using PlayFabAdapterPart::PlayFabAdapterPart;

  Engine::Task<Engine::Json> LoadAsync(std::string key, Version version, Engine::CancellationToken) override;
  Engine::Task<std::string> LoadRawAsync(std::string key, Version version, Engine::CancellationToken) override;
  /// Alone of the four, this one takes what the latest login delivered.
  Engine::Task<Engine::Json> LoadAllAsync(Version version, Engine::CancellationToken) override;
  Engine::Task<RawEntries> LoadAllRawAsync(Version version, Engine::CancellationToken) override;
};

} // namespace Kivo4
