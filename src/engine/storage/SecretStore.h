#pragma once

#include <optional>
#include <string>

/// Credentials by name, in the data folder. They are encrypted under a random key in a file of its own, and only the
/// owner can read either file. A change is on disk when its call returns, or the call throws `IOException`.
namespace Engine::SecretStore {

std::optional<std::string> Get(const std::string& name);
void Set(const std::string& name, const std::string& value);
void Delete(const std::string& name);

} // namespace Engine::SecretStore
