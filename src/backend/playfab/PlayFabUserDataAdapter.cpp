/*
 * Saves and loads the player's records, choosing entity objects, entity files or player data by
 * storage type. Both kinds of save meet in `Save`, which takes the data lock, copies the records,
 * waits for the rate limiter and then writes. Loads return parsed JSON, and those of player data
 * can be served from the login's answer without a new request. The load without a storage type
 * merges objects and files into one set.
 */
#include "backend/playfab/PlayFabUserDataAdapter.h"

#include "backend/playfab/PlayFabEntityFiles.h"
#include "backend/playfab/PlayFabRateLimiter.h"
#include "backend/playfab/PlayFabServerAdapter.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "framework/NbLog.h"

namespace Kivo4 {

using namespace Engine;
using namespace Sdk::PlayFab;
namespace NbLog = Nimbrel::NbLog;

namespace {

constexpr const char* LogSource = "PlayFab";

// Writes all records in one request, and a second time if the first try fails on the connection.
// Repeating is harmless even if the first try arrived, because it sets the same objects to the
// same values.
Task<> SaveObjects(Json records) {
  SetObjectsRequest request{.Entity = PlayFabAuthenticationAdapter::PlayerEntity()};
  for (const auto& [key, value] : records.items())
    request.Objects.push_back({.ObjectName = key, .DataObject = value});

  const Error error = co_await CallPlayFab(request).Settled();
  if (!error)
    co_return;
  // Any other error, such as a refusal by PlayFab, is thrown at once, without a second try.
  if (!error.As<HttpRequestException>())
    error.Throw();
  NbLog::Warning("Save user data SmallAndFast failed with exception, retrying a second time.\n" + error.ToString(),
                 LogSource);
  co_await CallPlayFab(request);
}

Task<Json> GetObjects(bool logError) {
  const auto answer = co_await PlayFabServerAdapter::DataAPI().Call(
      GetObjectsRequest{.Entity = PlayFabAuthenticationAdapter::PlayerEntity()});
  PlayFabServerAdapter::VerifyPlayFabError(answer, logError);
  Json records = Json::object();
  for (const auto& [name, object] : answer.Result->Objects)
    records[name] = object.DataObject;
  co_return records;
}

// Reading changes nothing, so any error earns a second try here. The first try runs with
// `logError` off and its failure is noted as an ordinary message; only the second logs an error
// and throws.
Task<Json> GetObjectsWithRetry() {
  const Task<Json> first = GetObjects(false);
  const Error error = co_await first.Settled();
  if (!error)
    co_return first.Result();
  NbLog::Log("Failed to load user objects, trying a second time\n" + error.ToString(), LogSource);
  co_return co_await GetObjects(true);
}

} // namespace

Task<> PlayFabUserDataAdapter::SaveAsync(std::string key, Json data, UserDataStorageType storageType,
                                         std::string saveReason, CancellationToken) {
  // The value is fixed at the time of this call, since the lambda owns its copy. `SaveAllAsync`
  // passes on the caller's function instead, which reads the records when `Save` calls it.
  Json records;
  records[key] = std::move(data);
  return Save([records = std::move(records)] { return records; }, storageType, "Save " + key + " for " + saveReason);
}

Task<> PlayFabUserDataAdapter::SaveAllAsync(RecordsCopy records, UserDataStorageType storageType,
                                            std::string saveReason, CancellationToken) {
  return Save(std::move(records), storageType, fmt::format("Save all {} for {}", EnumName(storageType), saveReason));
}

Task<> PlayFabUserDataAdapter::Save(RecordsCopy copyRecords, UserDataStorageType storageType, std::string lockReason) {
  co_await serverAdapter.VerifyLoggedIn();
  const auto held = co_await PlayFabServerAdapter::UpdatePlayFabDataLock().Lock(lockReason);
  // Copying only once the lock is held means that the save writes the records as they are now,
  // including changes made while it waited.
  Json records = copyRecords();
  // Leaving before the rate limiter spares an empty save that wait.
  if (records.empty())
    co_return;
  co_await PlayFabRateLimiter::WaitPlayFabReadyAsync(PlayFabRateLimiter::ApiCallType::EntityProfileUpdate);
  // The login may have expired during those two waits.
  co_await serverAdapter.VerifyLoggedIn();

  std::vector<std::string> keys;
  // The names are gathered first because `records` is moved away below, and both the log and the
  // upload need them.
  for (const auto& record : records.items())
    keys.push_back(record.key());
  NbLog::Log(fmt::format("Saving PlayFab data: {} ({})", Join(keys, ", "), EnumName(storageType)), LogSource);
  if (storageType == UserDataStorageType::SmallAndFast)
    co_await SaveObjects(std::move(records));
  else
    co_await PlayFabEntityFiles::Upload(std::move(keys), std::move(records), storageType);
}

// `fromLoginResult` matters only for `Medium`, as objects and files are always requested afresh.
Task<std::optional<Json>> PlayFabUserDataAdapter::LoadAsync(bool fromLoginResult, std::string key,
                                                            UserDataStorageType storageType, CancellationToken) {
  co_await serverAdapter.VerifyLoggedIn();
  std::optional<Json> record;
  // Player data is the one source without a fallback: a missing key gives an empty optional, and
  // the files are not searched.
  if (storageType == UserDataStorageType::Medium) {
    if (const RawRecords texts = co_await LoadPlayerData(fromLoginResult, key); texts.contains(key))
      record.emplace(ParseJson(texts.at(key), key));
    co_return record;
  }
  if (storageType == UserDataStorageType::SmallAndFast)
    if (const Json objects = co_await GetObjects(true); objects.contains(key))
      record.emplace(objects[key]);
  // Reached empty by a `LargeAndSlow` record, which is always a file, and by a `SmallAndFast` one
  // that has no object.
  if (!record)
    record.emplace(co_await PlayFabEntityFiles::Load(key, storageType));
  co_return record;
}

Task<Json> PlayFabUserDataAdapter::LoadAllAsync(bool fromLoginResult, UserDataStorageType storageType,
                                                CancellationToken) {
  try {
    co_await serverAdapter.VerifyLoggedIn();
    if (storageType == UserDataStorageType::SmallAndFast) {
      // A caller that loads the records again after a server function does so at once, before a save that waits for
      // the data can copy the records from before the function and write them back over what it wrote.
      const auto held = co_await PlayFabServerAdapter::UpdatePlayFabDataLock().Lock("Load all SmallAndFast");
      co_return co_await GetObjectsWithRetry();
    }
    if (storageType != UserDataStorageType::Medium)
      co_return co_await PlayFabEntityFiles::LoadAll();
    Json records = Json::object();
    for (const auto& [key, text] : co_await LoadPlayerData(fromLoginResult, std::nullopt))
      records[key] = ParseJson(text, key);
    co_return records;
  } catch (...) {
    Log::Error("ERROR PlayFabUserDataAdapter at LoadAllAsync 2: {}", Error::Current().ToString());
    throw;
  }
}

// Builds the full set from objects and files, without the `Medium` player data. A failure in
// either load is logged by the overload above and again here before it reaches the caller.
Task<Json> PlayFabUserDataAdapter::LoadAllAsync(CancellationToken token) {
  try {
    Log::Info("Load all async is called: check login");
    co_await serverAdapter.VerifyLoggedIn();
    Log::Info("login verified");
    Json records = co_await LoadAllAsync(false, UserDataStorageType::SmallAndFast, token);
    // The records name friends and opponents by their account ids, so only their keys are logged.
    Log::Info("Result has been calculated: " + MemberNames(records));
    // Cancellation is looked at only here, between the two loads. Once the files are requested,
    // the load runs to its end.
    if (token.IsCancelled()) {
      Log::Info("Cancellation token requested");
      throw InvalidOperationException("Operation canceled");
    }

    Log::Info("Getting the file results");
    const Json files = co_await LoadAllAsync(false, UserDataStorageType::LargeAndSlow, token);
    Log::Info("File results have been calculated");
    // Files win over objects. Objects {A: 1, B: 2} and files {B: 3, C: 4} give {A: 1, B: 3, C: 4}.
    for (const auto& [key, value] : files.items()) {
      Log::Info(key + (records.contains(key) ? " is replaced by its file" : " comes from its file"));
      records[key] = value;
    }
    co_return records;
  } catch (...) {
    Log::Error("ERROR PlayFabUserDataAdapter at LoadAllAsync 1: {}", Error::Current().ToString());
    throw;
  }
}

Task<IUserDataInterface::RawRecords> PlayFabUserDataAdapter::LoadPlayerData(bool fromLoginResult,
                                                                            std::optional<std::string> key) {
  std::optional<Map<UserDataRecord>> records;
  // The login's answer is as old as the login and ignores `key`: every record in it is returned.
  // Callers therefore have to look for their key in the result.
  if (fromLoginResult) {
    records = serverAdapter.Authentication().ActivePlayFabUser()->PlayFabLoginResponse().UserData;
  } else {
    GetUserDataRequest request;
    if (key)
      request.Keys = std::vector{*key};
    records = (co_await CallPlayFab(request)).Data;
  }
  if (!records)
    throw InvalidOperationException("The login delivered no player data");

  RawRecords texts;
  for (const auto& [name, record] : *records)
    texts[name] = record.Value;
  co_return texts;
}

// Both ways give 0 for a statistic that the player does not have. They differ on failure: a login
// answer without statistics throws, while an error answer to the request becomes 0.
Task<int> PlayFabUserDataAdapter::GetStatisticValue(bool fromLoginResult, std::string statisticName) {
  if (fromLoginResult) {
    const auto user = serverAdapter.Authentication().ActivePlayFabUser();
    const auto& statistics = user->PlayFabLoginResponse().PlayerStatistics;
    if (!statistics)
      throw InvalidOperationException("The login delivered no statistics");
    const auto found = std::ranges::find(*statistics, statisticName, &StatisticValue::StatisticName);
    co_return found == statistics->end() ? 0 : found->Value;
  }
  try {
    const auto result = co_await CallPlayFab(GetPlayerStatisticsRequest{.StatisticNames = std::vector{statisticName}});
    // At most one statistic was asked for, so the first is the one wanted.
    co_return result.Statistics.empty() ? 0 : result.Statistics.front().Value;
  } catch (const PlayFabAPIException&) {
    // `CallPlayFab` has already logged this error. Exceptions of other types still reach the
    // caller.
    co_return 0;
  }
}

} // namespace Kivo4
