/*
 * Keeps the player's records in PlayFab entity files and reads them back. An upload has three
 * stages that must run in order: Initiate asks PlayFab for an address per file, UploadFile sends
 * the contents there, and one finalise request for all names closes it. Abort clears uploads that
 * were begun and not finalised, so that their names can be initiated again. Loading first asks for
 * the list of files and then downloads from the addresses in it.
 */
#include "backend/playfab/PlayFabEntityFiles.h"

#include "backend/playfab/PlayFabServerAdapter.h"
#include "engine/net/Http.h"
#include "framework/NbLog.h"

#include <fmt/core.h>

namespace Kivo4::PlayFabEntityFiles {

using namespace Engine;
using namespace Sdk::PlayFab;
namespace NbLog = Nimbrel::NbLog;

namespace {

constexpr const char* LogSource = "PlayFab";
constexpr float PutTimeoutSeconds = 14;

EntityKey Player() {
  return PlayFabAuthenticationAdapter::PlayerEntity();
}

// The answer is not examined, so a refusal by PlayFab goes unreported and the caller carries on
// with its next step.
Task<> Abort(std::vector<std::string> names) {
  co_await PlayFabServerAdapter::DataAPI().Call(AbortFileUploadsRequest{.Entity = Player(), .FileNames = names});
}

Task<InitiateFileUploadsResult> Initiate(std::vector<std::string> names) {
  return CallPlayFab(InitiateFileUploadsRequest{.Entity = Player(), .FileNames = std::move(names)});
}

Task<InitiateFileUploadsResult> InitiateDespiteTransportError(std::vector<std::string> names,
                                                              UserDataStorageType storageType) {
  const auto first = Initiate(names);
  const Error error = co_await first.Settled();
  // Success and other kinds of error leave through Result(). A transport error gets the abort and
  // a second try, since the request may have reached PlayFab although its answer was lost.
  if (!error.As<HttpRequestException>())
    co_return first.Result();
  co_await Abort(names);
  NbLog::Warning(fmt::format("Save user data {} failed with 400 error, retrying a second time\n{}",
                             EnumName(storageType), error.ToString()),
                 LogSource);
  co_return co_await Initiate(names);
}

Task<> UploadFile(std::string name, std::string address, Json value) {
  if (co_await Put(address, JsonText(value)))
    co_return;
  co_await Abort({name});
  throw InvalidOperationException("Failed to upload PlayFab entity file '" + name + "'");
}

Task<HttpResponse> SendPut(std::string address, std::string content) {
  HttpRequest request = HttpRequest::Put(std::move(address), std::move(content));
  request.headers.Set("Content-Type", "application/json");
  request.timeoutSeconds = PutTimeoutSeconds;
  HttpResponse response = co_await Http::Send(std::move(request));
  // Status 0 means that no HTTP answer came. A time-out is thrown here and so escapes the second
  // try in Put, which sees other connection failures as status 0.
  if (response.status == 0 && response.failure == ConnectionFailure::TimedOut)
    throw TimeoutException("A task was canceled: " + response.connectionError);
  co_return response;
}

Task<Json> Download(FileMetadata file) {
  co_return ParseJson(co_await DownloadTextFile(file.DownloadUrl), file.FileName);
}

} // namespace

Task<> Upload(std::vector<std::string> names, Json records, UserDataStorageType storageType) {
  auto initiation = InitiateDespiteTransportError(names, storageType);
  if (const Error error = co_await initiation.Settled()) {
    NbLog::Warning("Init file upload failed, attempting to abort upload first, error: " + error.ToString(), LogSource);
    for (const std::string& name : names)
      co_await Abort({name});
    // Not settled here, so a failure of this last try reaches the caller at the co_await below.
    // With the two tries possible above, up to three initiations are sent.
    initiation = Initiate(names);
  }

  const InitiateFileUploadsResult initiated = co_await initiation;
  for (const auto& [name, address] : initiated.UploadDetails) {
    // Checked first because operator[] on a JSON object adds a missing key as null, and that null
    // would be uploaded.
    if (!records.contains(name))
      throw KeyNotFoundException("The back end asks for a file that is not being saved: " + name);
    co_await UploadFile(name, address, records[name]);
  }
  co_await CallPlayFab(FinalizeFileUploadsRequest{.Entity = Player(), .FileNames = names});
}

Task<Json> Load(std::string key, UserDataStorageType storageType) {
  const GetFilesResult files = co_await CallPlayFab(GetFilesRequest{.Entity = Player()});
  if (!files.Metadata.contains(key))
    throw KeyNotFoundException(fmt::format("Key '{}' was not found in user storage '{}'", key, EnumName(storageType)));
  co_return co_await Download(files.Metadata.at(key));
}

Task<Json> LoadAll() {
  const GetFilesResult files = co_await CallPlayFab(GetFilesRequest{.Entity = Player()});
  std::vector<Task<Json>> downloads;
  for (const auto& [name, file] : files.Metadata)
    downloads.push_back(Download(file));
  const std::vector<Json> values = co_await WhenAll(downloads);

  Json records = Json::object();
  // The map is walked in the same order as when the downloads were listed, so the n-th value
  // belongs to the n-th file.
  for (auto value = values.begin(); const auto& [name, file] : files.Metadata)
    records[file.FileName] = *value++;
  co_return records;
}

Task<bool> Put(std::string address, std::string content) {
  HttpResponse response = co_await SendPut(address, content);
  if (response.status == 0) {
    NbLog::Warning("Failed to upload entity file, retrying\n" + response.ErrorText(), LogSource);
    response = co_await SendPut(address, content);
  }
  co_return response.status == 200 || response.status == 201;
}

Task<std::string> DownloadTextFile(std::string address) {
  const HttpResponse response = co_await Http::Send(HttpRequest::Get(address));
  // A second request follows any unsuccessful answer, a 500 as much as a lost connection; Put
  // tries again for status 0 alone.
  if (response.Succeeded())
    co_return response.body;
  NbLog::Warning("Failed to download file, retrying request\n" + response.ErrorText(), LogSource);
  co_return co_await Http::Fetch(HttpRequest::Get(address));
}

} // namespace Kivo4::PlayFabEntityFiles
