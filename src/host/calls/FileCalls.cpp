// A file is announced, sent to the address that this gives, and then finalised. Until then the old one stands.
#include "engine/base/Crypto.h"
#include "host/calls/CallTable.h"
#include "host/calls/FileTransfer.h"
#include "host/rules/Growth.h"
#include "host/store/Passes.h"
#include "sdk/playfab/EntityCalls.h"

namespace Kivo4::Host {

using namespace PlayFab;

namespace {

// Counts stored files and announced uploads together, by distinct name.
constexpr int MostFiles = 32;
constexpr Engine::TimeSpan AddressLife{0, 15, 0};

/// A download address is given again while it lives, so that listing the files adds no rows.
std::string NewAddress(const Player& player, PassKind kind, const std::string& name) {
  // The pass is tied to the file's name, which TransferFile later reads from it, so the address
  // needs to carry only the secret.
  return fmt::format("{}{}{}", player.context.origin, FileTransferPath,
                     kind == PassKind::Download ? IssueLastingPass(player, kind, AddressLife, name)
                                                : IssuePass(player, kind, player.context.now + AddressLife, name));
}

// The passes go together with the row; otherwise an old address could still write into a later
// upload of the same name. For a name with no upload nothing happens.
void EndUpload(const Player& player, const std::string& name) {
  player.context.database.Run("DELETE FROM uploads WHERE player = ? AND name = ?", player.id, name);
  WithdrawPasses(player, PassKind::Upload, name);
}

// Each name must have a stored file, as a missing row makes `value` throw. GetFiles takes its
// names from the table, and FinalizeFileUploads has just written them.
GetFilesResult Describe(const Player& player, const std::vector<std::string>& names) {
  GetFilesResult result{.Entity = EntityOf(player), .ProfileVersion = player.ProfileVersion()};
  for (const std::string& name : names) {
    const auto [checksum, size, modified] =
        player.context.database
            .First<std::string, int, int64_t>(
                "SELECT checksum, size, modified FROM files WHERE player = ? AND name = ?", player.id, name)
            .value();
    result.Metadata[name] = {name, NewAddress(player, PassKind::Download, name), checksum, size, StoredTime(modified)};
  }
  return result;
}

GetFilesResult GetFiles(const Player& player, const GetFilesRequest&) {
  return Describe(player,
                  player.context.database.All<std::string>("SELECT name FROM files WHERE player = ?", player.id));
}

/// Uploads are announced by everyone and finished by few, so those left too long are dropped, whoever began them.
void DropForgottenUploads(const Context& context) {
  context.database.Run("DELETE FROM uploads WHERE expires <= ?", context.now.Ticks());
}

/// What the player's files and unfinished uploads hold, but for the upload of `name`.
int64_t StoredBytes(const Player& player, const std::string& name) {
  // The named upload is left out because its bytes are about to be replaced, while a stored file
  // of that name still counts, as it stands until finalised. With a limit of 64 MiB, files of 61
  // and another upload of 1 leave room for a body of 2. The sums turn null into 0 for a player who
  // has nothing.
  return player.context.database
      .First<int64_t>("SELECT (SELECT coalesce(sum(size), 0) FROM files WHERE player = ?1)"
                      " + (SELECT coalesce(sum(length(bytes)), 0) FROM uploads WHERE player = ?1 AND name <> ?2)",
                      player.id, name)
      .value();
}

InitiateFileUploadsResult InitiateFileUploads(const Player& player, const InitiateFileUploadsRequest& request) {
  const Context& context = player.context;
  // Has to come before the insert below, or an expired row would still block its name.
  DropForgottenUploads(context);
  context.growth.RequireRoom(context, 0, "uploads");
  InitiateFileUploadsResult result{.Entity = EntityOf(player), .ProfileVersion = player.ProfileVersion()};
  for (const std::string& name : request.FileNames) {
    RequirePlainName(name);
    // The NULL marks an upload announced but not yet sent. A name already pending, or given twice
    // in one request, inserts nothing and refuses the whole request. By default the row lives an
    // hour and the address 15 minutes: after an announcement at 12:00, a new one at 12:20 is
    // refused unless the first was aborted or finalised.
    if (!context.database.Run("INSERT OR IGNORE INTO uploads VALUES (?, ?, ?, NULL)", player.id, name,
                              (context.now + context.settings.growth.pendingUploadLife).Ticks()))
      throw CallError(ErrorCode::EntityFileOperationPending, "An upload of " + name + " is under way");
    // Counted after the insert, hence "greater than". UNION merges equal names, so a player with
    // 32 files may replace one, which still counts 32, but a new name makes 33 and is refused.
    if (context.database.First<int>("SELECT count(*) FROM (SELECT name FROM files WHERE player = ?1"
                                    " UNION SELECT name FROM uploads WHERE player = ?1)",
                                    player.id) > MostFiles)
      throw CallError(ErrorCode::InvalidParams, fmt::format("An entity holds {} files at most", MostFiles));
    result.UploadDetails.push_back({name, NewAddress(player, PassKind::Upload, name)});
  }
  return result;
}

GetFilesResult FinalizeFileUploads(const Player& player, const FinalizeFileUploadsRequest& request) {
  Database& database = player.context.database;
  DropForgottenUploads(player.context);
  for (const std::string& name : request.FileNames) {
    // An upload announced but never sent is treated like one that does not exist.
    const auto bytes = database.First<std::string>(
        "SELECT bytes FROM uploads WHERE player = ? AND name = ? AND bytes IS NOT NULL", player.id, name);
    if (!bytes)
      throw CallError(ErrorCode::InvalidParams, "A file to finalise has not been uploaded");
    // Replaces the old file in one step. The cast stores the bytes as a blob, so that SQLite's
    // `length` and `sum` go by bytes and not by characters.
    database.Run("INSERT OR REPLACE INTO files VALUES (?, ?, ?, ?, ?, CAST(? AS BLOB))", player.id, name,
                 Engine::ToBase64(Engine::Md5(*bytes)), std::ssize(*bytes), player.context.now.Ticks(), *bytes);
    // A name listed twice finds no upload the second time, which refuses the request and undoes
    // the first.
    EndUpload(player, name);
  }
  // Once per call, however many files, and before Describe, so that the answer carries the new
  // version.
  player.CountProfileChange();
  return Describe(player, request.FileNames);
}

AbortFileUploadsResult AbortFileUploads(const Player& player, const AbortFileUploadsRequest& request) {
  for (const std::string& name : request.FileNames)
    EndUpload(player, name);
  return {EntityOf(player), player.ProfileVersion()};
}

const CallTable calls(GetFiles, InitiateFileUploads, FinalizeFileUploads, AbortFileUploads);

} // namespace

Engine::HttpResponse TransferFile(const Context& context, const std::string& secret,
                                  const Engine::HttpRequest& request) {
  const bool isUpload = request.method == "PUT";
  const auto pass = FindPass(context, isUpload ? PassKind::Upload : PassKind::Download, secret);
  // Unknown, expired and wrongly used addresses get the same answer. Methods other than PUT are
  // looked up as downloads, and those that are not GET are refused here.
  if (!pass || pass->expired || (!isUpload && request.method != "GET"))
    throw CallError(ErrorCode::NotAuthorized, "The address is unknown or has expired");
  if (isUpload) {
    // Done first so that expired uploads neither count towards the player's storage nor accept
    // bytes.
    DropForgottenUploads(context);
    const Player player(context, pass->player);
    const int64_t most = context.settings.growth.storedBytesPerAccount;
    if (StoredBytes(player, pass->file) + std::ssize(request.body) > most)
      throw CallError(ErrorCode::InvalidParams, fmt::format("An entity stores {} bytes at most", most));
    context.growth.RequireRoom(context, std::ssize(request.body), "uploads");
    // An update, so bytes are taken only for an announced upload; no row changed means that it is
    // gone. Until finalised, a further PUT overwrites the earlier bytes.
    if (!context.database.Run("UPDATE uploads SET bytes = CAST(? AS BLOB) WHERE player = ? AND name = ?", request.body,
                              pass->player, pass->file))
      throw CallError(ErrorCode::NotAuthorized, "The upload has expired");
    return {.status = 201};
  }
  // Reads the file as it stands now, so an address given out before a replacement delivers the new
  // bytes.
  return {.status = 200,
          .body =
              context.database
                  .First<std::string>("SELECT bytes FROM files WHERE player = ? AND name = ?", pass->player, pass->file)
                  .value()};
}

} // namespace Kivo4::Host
