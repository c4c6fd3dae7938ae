#pragma once

#include "backend/interfaces/IUserDataInterface.h"

namespace Nimbrel::LocalServer {

/// Keeps each record as a file named by its key, in a folder for each storage type. Loading finds a file by its name
/// without the extension, so a key with a "." is known by what comes before it. No statistics are kept.
class LocalUserDataAdapter final : public Kivo4::IUserDataInterface {
  using Token = Engine::CancellationToken;
  using StorageType = Kivo4::UserDataStorageType;

public:
  static constexpr const char* UserDataFolderName = "UserData";

  explicit LocalUserDataAdapter(float simulatedDelay) : simulatedDelay(simulatedDelay) {}

  static std::string GetUserDataFolder(StorageType storageType);

  Engine::Task<> SaveAsync(std::string key, Engine::Json data, StorageType storageType, std::string saveReason,
                           Token token = {}) override;
  /// One after another, each with its own delay. What was written before a failure stays.
  using IUserDataInterface::SaveAllAsync;
  Engine::Task<> SaveAllAsync(RecordsCopy records, StorageType storageType, std::string saveReason,
                              Token token = {}) override;
  Engine::Task<> SaveRawAsync(std::string key, std::string bytes, StorageType storageType, Token token = {}) override;

  /// These two search the folders of all storage types. The first wants a large record's whole file name.
  Engine::Task<Engine::Json> LoadAsync(std::string key, StorageType storageType, Token token = {});
  Engine::Task<std::string> LoadRawAsync(std::string key, StorageType storageType, Token token = {}) override;

  /// These fail when two files have the same key.
  Engine::Task<Engine::Json> LoadAllAsync(Token token = {}) override;
  Engine::Task<Engine::Json> LoadAllAsync(StorageType storageType, Token token = {});
  Engine::Task<RawRecords> LoadAllRawAsync(Token token = {}) override;
  Engine::Task<RawRecords> LoadAllRawAsync(StorageType storageType, Token token = {}) override;

  Engine::Task<int> GetStatisticValue(const std::string&) const { return Engine::TaskFromResult(0); }

  // Nothing comes with a local login.
  Engine::Task<std::optional<Engine::Json>> LoadAsync(bool, std::string, StorageType, Token = {}) override;
  Engine::Task<Engine::Json> LoadAllAsync(bool, StorageType, Token = {}) override;
  Engine::Task<int> GetStatisticValue(bool, std::string) override { throw Engine::NotImplementedException(); }

private:
  float simulatedDelay;
};

} // namespace Nimbrel::LocalServer
