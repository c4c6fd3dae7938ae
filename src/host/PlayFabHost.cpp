/*
 * Turns one request into one response inside one database transaction. Handle splits the URL, and
 * Administer takes the lock, fixes the time and opens the transaction in which Serve picks either
 * a file transfer or an entry of the CallTable. A refusal travels as an exception out of the
 * transaction and becomes an error response only afterwards. Title and settings stay constant, so
 * the lock guards the database and the growth counts.
 */
#include "host/PlayFabHost.h"

#include "engine/base/Log.h"
#include "engine/storage/Files.h"
#include "host/calls/CallTable.h"
#include "host/calls/FileTransfer.h"
#include "host/rules/SimulatedPlayers.h"
#include "host/store/Schema.h"

using namespace Engine;

namespace Kivo4::Host {

namespace {

constexpr int64_t TicksPerMicrosecond = TimeSpan::TicksPerMillisecond / 1000;

std::filesystem::path DatabaseFile(const HostSettings& settings) {
  if (settings.dataFolder.empty())
    return {};
  Files::RequireWritableFolder(settings.dataFolder);
  return settings.dataFolder / "host.sqlite";
}

// Runs among the member initialisers, so that a bad title throws before the database is opened.
Title Checked(Title title) {
  title.Check();
  return title;
}

struct Address {
  std::string origin;
  std::string path;
};

Address SplitAddress(const std::string& url) {
  const size_t scheme = url.find("://");
  const size_t path = std::min(url.find('/', scheme == std::string::npos ? 0 : scheme + 3), url.size());
  return {url.substr(0, path), url.substr(path, url.find('?', path) - path)};
}

HttpResponse JsonResponse(int status, const Json& body) {
  return {.status = status, .headers = {{"Content-Type", "application/json"}}, .body = JsonText(body)};
}

std::pair<int, const char*> HttpStatusOf(ErrorCode code) {
  switch (code) {
  case ErrorCode::NotAuthenticated:
  case ErrorCode::InvalidSessionTicket:
  case ErrorCode::EntityTokenMissing:
  case ErrorCode::EntityTokenInvalid:
  case ErrorCode::EntityTokenExpired: return {401, "Unauthorized"};
  case ErrorCode::NotAuthorized: return {403, "Forbidden"};
  case ErrorCode::APIClientRequestRateLimitExceeded: return {429, "TooManyRequests"};
  case ErrorCode::InternalServerError: return {500, "InternalServerError"};
  default: return {400, "BadRequest"};
  }
}

HttpResponse ErrorResponse(const CallError& error) {
  const auto [status, statusName] = HttpStatusOf(error.code);
  // The error is caught by reference, so its derived type survives and the wait can be found here.
  // It is told twice, in the body and in the Retry-After header.
  const auto* throttled = dynamic_cast<const Throttled*>(&error);
  const std::optional<int> wait = throttled ? std::optional(throttled->retryAfterSeconds) : std::nullopt;
  HttpResponse response = JsonResponse(status, ToJson(PlayFab::PlayFabError{.HttpCode = status,
                                                                            .HttpStatus = statusName,
                                                                            .ErrorName = EnumName(error.code),
                                                                            .Error = error.code,
                                                                            .ErrorMessage = error.what(),
                                                                            .RetryAfterSeconds = wait}));
  if (wait)
    response.headers.Set("Retry-After", std::to_string(*wait));
  return response;
}

void RequireAtMost(const HttpRequest& request, size_t bytes) {
  if (request.body.size() > bytes)
    throw CallError(ErrorCode::InvalidParams, fmt::format("The body is larger than {} bytes", bytes));
}

HttpResponse Serve(const Context& context, const std::string& path, const HttpRequest& request) {
  // Files come first because they have their own size limit, and their answers are raw bytes
  // rather than a JSON envelope.
  if (path.starts_with(FileTransferPath)) {
    RequireAtMost(request, LargestFile);
    return TransferFile(context, path.substr(FileTransferPath.size()), request);
  }
  RequireAtMost(request, LargestCall);
  Json envelope{{"code", 200}, {"status", "OK"}};
  envelope["data"] = CallTable::Serve(context, path, request);
  return JsonResponse(200, envelope);
}

} // namespace

// The database file is worked out from the member `settings`, as the parameter has been moved from
// by then. This relies on `settings` being declared before `database`.
PlayFabHost::PlayFabHost(HostSettings hostSettings, Title hostTitle)
    : settings(std::move(hostSettings)), title(Checked(std::move(hostTitle))),
      database(DatabaseFile(settings), Schema, SchemaUpgrades) {
  Administer([](const Context& context) { SettleSimulatedPlayers(context); });
}

HttpResponse PlayFabHost::Handle(const HttpRequest& request, const std::string& peer) {
  try {
    const Address address = SplitAddress(request.url);
    HttpResponse response;
    // Takes the context by value, as Administer hands out a constant one without origin or peer.
    Administer([&](Context context) {
      context.origin = address.origin;
      context.peer = peer;
      response = Serve(context, address.path, request);
    });
    // Reached only when the transaction has ended without an exception, so no success is reported
    // for work that was not stored.
    return response;
  } catch (const CallError& error) {
    return ErrorResponse(error);
  } catch (const std::exception&) {
    // The details go to the log, while the caller gets a fixed text.
    Log::Exception(Error::Current(), "The host could not serve a call");
    return ErrorResponse({ErrorCode::InternalServerError, "The host could not serve the call"});
  }
}

void PlayFabHost::Administer(FunctionRef<void(const Context&)> work) {
  // The mutex is not recursive: `work` must not call Handle or Administer again, or it would
  // deadlock.
  const std::scoped_lock lock(turn);
  // Read once the lock is held, and the same for the whole call, so every row and expiry it writes
  // agrees on the time.
  const DateTime now = DateTime::UnixEpoch() + TimeSpan(settings.clock->UnixMicroseconds() * TicksPerMicrosecond);
  database.Transaction([&] { work(Context{settings, title, database, growth, now}); });
}

} // namespace Kivo4::Host
