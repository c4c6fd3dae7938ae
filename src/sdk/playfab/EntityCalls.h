// Server functions, and an entity's objects and files.
#pragma once

#include "sdk/playfab/Wire.h"
#include <nlohmann/json.hpp>

namespace Sdk::PlayFab {

// Describes a failure inside the function, as opposed to a failure of the call that started it.
struct FunctionExecutionError {
  std::string Error;
  std::string Message;
  std::string StackTrace;

  ENGINE_RECORD(Error, Message, StackTrace);
};

/// A function that fails is a successful call whose result holds `Error`.
struct ExecuteFunctionResult {
  std::string FunctionName;
  Engine::Json FunctionResult;
  int ExecutionTimeMilliseconds = 0;
  // Test this before using `FunctionResult`, since a call that went through can still carry an
  // error.
  std::optional<FunctionExecutionError> Error;

  ENGINE_RECORD(FunctionName, FunctionResult, ExecutionTimeMilliseconds, PLAYFAB_OPTIONAL(Error));
};

// Goes out under the entity token and not the session ticket, as do the other requests here, so a
// login must have supplied one.
struct ExecuteFunctionRequest {
  static constexpr Endpoint Call{"/CloudScript/ExecuteFunction", Credential::EntityToken};
  using Result = ExecuteFunctionResult;

  std::string FunctionName{};
  Engine::Json FunctionParameter{};
  // Left out, the function runs for the entity that the token belongs to.
  std::optional<EntityKey> Entity{};
  std::optional<bool> GeneratePlayStreamEvent{};

  ENGINE_RECORD(PLAYFAB_REQUIRED(FunctionName), FunctionParameter, PLAYFAB_OPTIONAL(Entity),
                PLAYFAB_OPTIONAL(GeneratePlayStreamEvent));
};

struct ObjectResult {
  std::string ObjectName;
  Engine::Json DataObject;

  ENGINE_RECORD(ObjectName, DataObject);
};

struct GetObjectsResult {
  EntityKey Entity;
  // Rises as the entity's profile changes, so a caller can tell whether what it holds is out of
  // date.
  int ProfileVersion = 0;
  // Keyed by object name, which the value's `ObjectName` repeats. An object that was never set has
  // no entry.
  Map<ObjectResult> Objects;

  ENGINE_RECORD(Entity, ProfileVersion, Objects);
};

struct GetObjectsRequest {
  static constexpr Endpoint Call{"/Object/GetObjects", Credential::EntityToken};
  using Result = GetObjectsResult;

  EntityKey Entity{};

  ENGINE_RECORD(PLAYFAB_REQUIRED(Entity));
};

// One change within a `SetObjectsRequest`: either new data for the named object or its removal.
struct SetObject {
  std::string ObjectName;
  Engine::Json DataObject;
  // True removes the object, and `DataObject` then plays no part.
  std::optional<bool> DeleteObject;

  ENGINE_RECORD(PLAYFAB_REQUIRED(ObjectName), DataObject, PLAYFAB_OPTIONAL(DeleteObject));
};

// The outcome for one object, matched to its request by name.
struct SetObjectInfo {
  std::string ObjectName;
  std::string SetResult;

  ENGINE_RECORD(ObjectName, SetResult);
};

struct SetObjectsResult {
  int ProfileVersion = 0;
  std::vector<SetObjectInfo> SetResults;

  ENGINE_RECORD(ProfileVersion, SetResults);
};

struct SetObjectsRequest {
  static constexpr Endpoint Call{"/Object/SetObjects", Credential::EntityToken};
  using Result = SetObjectsResult;

  EntityKey Entity{};
  // Several objects can be changed in one call, which saves a request for each.
  std::vector<SetObject> Objects{};

  ENGINE_RECORD(PLAYFAB_REQUIRED(Entity), PLAYFAB_REQUIRED(Objects));
};

struct FileMetadata {
  std::string FileName;
  // Fetches the contents; this record describes the file without holding its bytes.
  std::string DownloadUrl;
  std::string Checksum;
  int Size = 0;
  Engine::DateTime LastModified;

  ENGINE_RECORD(FileName, DownloadUrl, Checksum, Size, LastModified);
};

struct GetFilesResult {
  EntityKey Entity;
  int ProfileVersion = 0;
  // Keyed by file name.
  Map<FileMetadata> Metadata;

  ENGINE_RECORD(Entity, ProfileVersion, Metadata);
};

struct GetFilesRequest {
  static constexpr Endpoint Call{"/File/GetFiles", Credential::EntityToken};
  using Result = GetFilesResult;

  EntityKey Entity{};

  ENGINE_RECORD(PLAYFAB_REQUIRED(Entity));
};

/// The file's bytes go to `UploadUrl` by a plain PUT.
struct FileUploadDetails {
  std::string FileName;
  std::string UploadUrl;

  ENGINE_RECORD(FileName, UploadUrl);
};

struct InitiateFileUploadsResult {
  EntityKey Entity;
  int ProfileVersion = 0;
  // Match these to the requested files by `FileName` and not by position.
  std::vector<FileUploadDetails> UploadDetails;

  ENGINE_RECORD(Entity, ProfileVersion, UploadDetails);
};

// The first of three steps. This call gives an upload address for each name, the bytes are then
// sent there, and FinalizeFileUploads makes them the files' current contents. Until the upload is
// finalised or aborted it stays pending and blocks another for the same files.
struct InitiateFileUploadsRequest {
  static constexpr Endpoint Call{"/File/InitiateFileUploads", Credential::EntityToken};
  using Result = InitiateFileUploadsResult;

  EntityKey Entity{};
  std::vector<std::string> FileNames{};

  ENGINE_RECORD(PLAYFAB_REQUIRED(Entity), PLAYFAB_REQUIRED(FileNames));
};

// Comes after the bytes are uploaded and names the files that were initiated. Its result is that
// of GetFiles, so the new metadata needs no further call.
struct FinalizeFileUploadsRequest {
  static constexpr Endpoint Call{"/File/FinalizeFileUploads", Credential::EntityToken};
  using Result = GetFilesResult;

  EntityKey Entity{};
  std::vector<std::string> FileNames{};
  // Guards against a concurrent change: when given, the service can refuse the call if the profile
  // has moved on from this version.
  std::optional<int> ProfileVersion{};

  ENGINE_RECORD(PLAYFAB_REQUIRED(Entity), PLAYFAB_REQUIRED(FileNames), PLAYFAB_OPTIONAL(ProfileVersion));
};

struct AbortFileUploadsResult {
  EntityKey Entity;
  int ProfileVersion = 0;

  ENGINE_RECORD(Entity, ProfileVersion);
};

// Gives up a pending upload, for instance after a failed transfer, so that the same names can be
// initiated again. The files keep their earlier contents.
struct AbortFileUploadsRequest {
  static constexpr Endpoint Call{"/File/AbortFileUploads", Credential::EntityToken};
  using Result = AbortFileUploadsResult;

  EntityKey Entity{};
  std::vector<std::string> FileNames{};

  ENGINE_RECORD(PLAYFAB_REQUIRED(Entity), PLAYFAB_REQUIRED(FileNames));
};

} // namespace Sdk::PlayFab
