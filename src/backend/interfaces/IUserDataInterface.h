#pragma once

#include "engine/base/Json.h"
#include "engine/base/OrderedMap.h"
#include "engine/reflect/Enum.h"
#include "engine/tasks/Task.h"

#include <functional>
#include <nlohmann/json.hpp>

namespace Kivo4 {

ENGINE_DEFINE_ENUM(UserDataStorageType, SmallAndFast, LargeAndSlow, Medium);

/// The player's saved records and statistics. Several records travel as the members of one JSON object, and bytes as
/// text. `fromLoginResult` accepts what was delivered with the login instead of asking again.
class IUserDataInterface {
public:
  using RawRecords = Engine::OrderedMap<std::string, std::string>;
  /// Gives the records to save as they are at that moment. A save asks for them only once its turn at the data has
  /// come, so that a save queued behind a server function writes what the function left, not a copy from before it.
  using RecordsCopy = std::function<Engine::Json()>;

  virtual ~IUserDataInterface() = default;

  virtual Engine::Task<> SaveAsync(std::string key, Engine::Json data, UserDataStorageType storageType,
                                   std::string saveReason, Engine::CancellationToken token = {}) = 0;
  virtual Engine::Task<> SaveAllAsync(RecordsCopy records, UserDataStorageType storageType, std::string saveReason,
                                      Engine::CancellationToken token = {}) = 0;
  /// Saves records that have been copied already.
  Engine::Task<> SaveAllAsync(Engine::Json records, UserDataStorageType storageType, std::string saveReason,
                              Engine::CancellationToken token = {}) {
    return SaveAllAsync(RecordsCopy([records = std::move(records)] { return records; }), storageType,
                        std::move(saveReason), std::move(token));
  }
  virtual Engine::Task<> SaveRawAsync(std::string key, std::string bytes, UserDataStorageType storageType,
                                      Engine::CancellationToken token = {}) = 0;

  virtual Engine::Task<std::optional<Engine::Json>> LoadAsync(bool fromLoginResult, std::string key,
                                                              UserDataStorageType storageType,
                                                              Engine::CancellationToken token = {}) = 0;
  virtual Engine::Task<std::string> LoadRawAsync(std::string key, UserDataStorageType storageType,
                                                 Engine::CancellationToken token = {}) = 0;
  /// The small and the large records together.
  virtual Engine::Task<Engine::Json> LoadAllAsync(Engine::CancellationToken token = {}) = 0;
  virtual Engine::Task<Engine::Json> LoadAllAsync(bool fromLoginResult, UserDataStorageType storageType,
                                                  Engine::CancellationToken token = {}) = 0;
  virtual Engine::Task<RawRecords> LoadAllRawAsync(Engine::CancellationToken token = {}) = 0;
  virtual Engine::Task<RawRecords> LoadAllRawAsync(UserDataStorageType storageType,
                                                   Engine::CancellationToken token = {}) = 0;

  /// 0 for one that the player does not have.
  virtual Engine::Task<int> GetStatisticValue(bool fromLoginResult, std::string statisticName) = 0;
};

} // namespace Kivo4
