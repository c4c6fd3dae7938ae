/*
 * Reads and writes user records as files, with the disk work passed to `AfterDelay` so that it
 * runs once the simulated wait is over. A JSON save becomes text and goes through the raw save.
 * Loads go through `ReadOne` for one record or `ReadAll` for a folder, and the JSON versions then
 * parse the bytes. Nothing is cached, so a load sees the files as they are after the wait.
 */
#include "backend/local/LocalUserDataAdapter.h"

#include "backend/local/FileUtilities.h"
#include "backend/local/SimulatedDelay.h"
#include "engine/base/Strings.h"
#include "engine/storage/Files.h"

#include <nlohmann/json.hpp>

using namespace Engine;
using namespace Kivo4;

namespace Nimbrel::LocalServer {
namespace {

// Cuts at the last dot, so "a.b.json" gives "a.b". Without a dot `rfind` returns `npos` and the
// whole name is the key.
std::string KeyOf(const std::filesystem::path& file) {
  const std::string name = file.filename();
  return name.substr(0, name.rfind('.'));
}

// The first match wins, so unlike `ReadAll` this does not notice a second file with the same key.
std::string ReadOne(const std::string& key, bool byWholeName) {
  for (const std::filesystem::path& file : FileUtilities::GetAllFiles(LocalUserDataAdapter::UserDataFolderName))
    if (key == (byWholeName ? file.filename().native() : KeyOf(file)))
      return Files::Read(file);
  throw KeyNotFoundException("No user data found with key: " + key);
}

IUserDataInterface::RawRecords ReadAll(const std::string& folder) {
  IUserDataInterface::RawRecords records;
  for (const std::filesystem::path& file : FileUtilities::GetAllFiles(folder)) {
    // "a.json" and "a.txt" both give the key "a"; without this check the later file would silently
    // replace the earlier one.
    if (records.contains(KeyOf(file)))
      throw ArgumentException("There are two records with the key " + KeyOf(file));
    records[KeyOf(file)] = Files::Read(file);
  }
  return records;
}

Json ParseAll(const std::string& folder) {
  // Starting from an object makes an empty folder load as {} and not as null.
  Json records = Json::object();
  for (const auto& [key, bytes] : ReadAll(folder))
    records[key] = ParseJson(DecodeText(bytes), key);
  return records;
}

} // namespace

std::string LocalUserDataAdapter::GetUserDataFolder(StorageType storageType) {
  return std::string(UserDataFolderName) + "/" + EnumName(storageType);
}

Task<> LocalUserDataAdapter::SaveAsync(std::string key, Json data, StorageType storageType, std::string, Token token) {
  return SaveRawAsync(std::move(key), JsonText(data, 2), storageType, std::move(token));
}

Task<> LocalUserDataAdapter::SaveAllAsync(RecordsCopy records, StorageType storageType, std::string saveReason,
                                          Token token) {
  // The saves go on even if this adapter does not.
  LocalUserDataAdapter saver = *this;
  // Taken before the first `co_await`, and kept in the coroutine's frame, so the loop's references
  // stay valid across the waits.
  const Json copy = records();
  for (const auto& [key, data] : copy.get_ref<const Json::object_t&>())
    co_await saver.SaveAsync(key, data, storageType, saveReason, token);
}

Task<> LocalUserDataAdapter::SaveRawAsync(std::string key, std::string bytes, StorageType storageType, Token token) {
  // The lambda owns copies of its values and does not capture `this`, because it may run long
  // after this call has returned.
  return AfterDelay(simulatedDelay, token, [key, bytes, storageType] {
    FileUtilities::SaveFileRaw(Files::Inside(GetUserDataFolder(storageType), key), bytes);
  });
}

Task<Json> LocalUserDataAdapter::LoadAsync(std::string key, StorageType storageType, Token token) {
  return AfterDelay(simulatedDelay, token, [key, storageType] {
    // The storage type picks how names are matched, not which folder is searched.
    return ParseJson(DecodeText(ReadOne(key, storageType == StorageType::LargeAndSlow)), key);
  });
}

Task<std::string> LocalUserDataAdapter::LoadRawAsync(std::string key, StorageType, Token token) {
  return AfterDelay(simulatedDelay, token, [key] { return ReadOne(key, false); });
}

Task<Json> LocalUserDataAdapter::LoadAllAsync(Token token) {
  return AfterDelay(simulatedDelay, token, [] { return ParseAll(UserDataFolderName); });
}

Task<Json> LocalUserDataAdapter::LoadAllAsync(StorageType storageType, Token token) {
  return AfterDelay(simulatedDelay, token, [storageType] { return ParseAll(GetUserDataFolder(storageType)); });
}

auto LocalUserDataAdapter::LoadAllRawAsync(Token token) -> Task<RawRecords> {
  return AfterDelay(simulatedDelay, token, [] { return ReadAll(UserDataFolderName); });
}

auto LocalUserDataAdapter::LoadAllRawAsync(StorageType storageType, Token token) -> Task<RawRecords> {
  return AfterDelay(simulatedDelay, token, [storageType] { return ReadAll(GetUserDataFolder(storageType)); });
}

Task<std::optional<Json>> LocalUserDataAdapter::LoadAsync(bool, std::string, StorageType, Token) {
  // This is no coroutine, so the exception leaves the call itself and not the returned task.
  throw NotImplementedException();
}

Task<Json> LocalUserDataAdapter::LoadAllAsync(bool, StorageType, Token) {
  throw NotImplementedException();
}

} // namespace Nimbrel::LocalServer
