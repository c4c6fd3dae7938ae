#pragma once

#include <optional>
#include <string>

/// Credentials by name, in the data folder. They are encrypted under a random key in a file of its own, and only the
/// owner can read either file. A second copy, with a key of its own, is written after the first at every change, and
/// the store reads it when the first cannot be read. A change is on disk when its call returns, or the call throws
/// `IOException`.
namespace Engine::SecretStore {

std::optional<std::string> Get(const std::string& name);
void Set(const std::string& name, const std::string& value);
void Delete(const std::string& name);

/// Whether the secrets were there but neither copy could be read, so that they are gone, until `ForgetLoss`; this
/// outlasts a restart. The damaged files are kept beside the store.
bool WereLost();
/// Once the player has been told.
void ForgetLoss();

} // namespace Engine::SecretStore
