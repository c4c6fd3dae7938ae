#pragma once

#include "backend/interfaces/IUserDataInterface.h"
#include "backend/playfab/PlayFabAdapterPart.h"

namespace Kivo4 {

/// `SmallAndFast` records are entity objects and `LargeAndSlow` ones entity files. `Medium` ones are read from player
/// data, which only the back end writes: saving one stores a file. Saves hold the data lock and heed the rate limiter.
class PlayFabUserDataAdapter final : public PlayFabAdapterPart, public IUserDataInterface {
public:
  using PlayFabAdapterPart::PlayFabAdapterPart;

  Engine::Task<> SaveAsync(std::string key, Engine::Json data, UserDataStorageType storageType, std::string saveReason,
                           Engine::CancellationToken) override;
  using IUserDataInterface::SaveAllAsync;
  Engine::Task<> SaveAllAsync(RecordsCopy records, UserDataStorageType storageType, std::string saveReason,
                              Engine::CancellationToken) override;
  /// Only player data may lack the key. One that is no object is looked for among the files, and is an error there.
  Engine::Task<std::optional<Engine::Json>>
  LoadAsync(bool fromLoginResult, std::string key, UserDataStorageType storageType, Engine::CancellationToken) override;
  Engine::Task<Engine::Json> LoadAllAsync(Engine::CancellationToken token) override;
  Engine::Task<Engine::Json> LoadAllAsync(bool fromLoginResult, UserDataStorageType storageType,
                                          Engine::CancellationToken) override;
  Engine::Task<int> GetStatisticValue(bool fromLoginResult, std::string statisticName) override;

  Engine::Task<> SaveRawAsync(std::string, std::string, UserDataStorageType, Engine::CancellationToken) override {
    throw Engine::NotImplementedException();
  }
  Engine::Task<std::string> LoadRawAsync(std::string, UserDataStorageType, Engine::CancellationToken) override {
    throw Engine::NotImplementedException();
  }
  Engine::Task<RawRecords> LoadAllRawAsync(Engine::CancellationToken) override {
    throw Engine::NotImplementedException();
  }
  Engine::Task<RawRecords> LoadAllRawAsync(UserDataStorageType, Engine::CancellationToken) override {
    throw Engine::NotImplementedException();
  }

private:
  Engine::Task<> Save(RecordsCopy records, UserDataStorageType storageType, std::string lockReason);
  /// The text of each record; of all of them unless `key` is given.
  Engine::Task<RawRecords> LoadPlayerData(bool fromLoginResult, std::optional<std::string> key);
};

} // namespace Kivo4
