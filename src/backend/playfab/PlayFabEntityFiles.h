#pragma once

#include "backend/interfaces/IUserDataInterface.h"

/// Records kept as the logged-in player's entity files, one for each key. The addresses of a transfer grant access to
/// the file, so they are never logged. `storageType` is for messages.
namespace Kivo4::PlayFabEntityFiles {

/// Initiates, sends and finalises the members of `records` that `names` lists. The first file that is refused is
/// aborted and ends the upload; those before it stay pending until the next upload of their name.
Engine::Task<> Upload(std::vector<std::string> names, Engine::Json records, UserDataStorageType storageType);
Engine::Task<Engine::Json> Load(std::string key, UserDataStorageType storageType);
Engine::Task<Engine::Json> LoadAll();

/// These two try a second time after a failure to connect. `Put` throws only for a time-out.
Engine::Task<bool> Put(std::string address, std::string content);
Engine::Task<std::string> DownloadTextFile(std::string address);

} // namespace Kivo4::PlayFabEntityFiles
