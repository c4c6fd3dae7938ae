#include "engine/storage/SecretStore.h"

#include "engine/base/AppStatic.h"
#include "engine/base/Crypto.h"
#include "engine/reflect/Record.h"
#include "engine/storage/Files.h"

namespace Engine::SecretStore {
namespace {

using Secrets = std::map<std::string, std::string>;

constexpr std::size_t KeySize = 32;
constexpr std::size_t VectorSize = 16;

AppStatic<std::optional<Secrets>> loaded;

std::filesystem::path StoreFile() {
  return DataFolder() / "secrets.bin";
}
std::filesystem::path KeyFile() {
  return DataFolder() / "secrets.key";
}

Secrets Read() {
  const auto stored = DataFolder().empty() ? std::nullopt : Files::TryRead(StoreFile());
  if (!stored)
    return {};
  const std::string key = Files::TryRead(KeyFile()).value_or("");
  try {
    return FromJsonText<Secrets>(AesDecrypt(stored->substr(VectorSize), key, stored->substr(0, VectorSize)));
  } catch (const std::exception&) {
    // The error's own text may quote a secret.
    Files::SetAside(StoreFile(), "it cannot be decrypted");
    return {};
  }
}

void Write(const Secrets& secrets) {
  std::string key = Files::TryRead(KeyFile()).value_or("");
  if (key.size() != KeySize) {
    key = SecureRandomBytes(KeySize);
    Files::Write(KeyFile(), key, Files::Access::OwnerOnly);
  }
  const std::string vector = SecureRandomBytes(VectorSize);
  Files::Write(StoreFile(), vector + AesEncrypt(ToJsonText(secrets), key, vector), Files::Access::OwnerOnly);
}

const Secrets& Current() {
  if (!*loaded)
    *loaded = Read();
  return **loaded;
}

void Commit(Secrets secrets) {
  if (!DataFolder().empty())
    Write(secrets);
  *loaded = std::move(secrets);
}

} // namespace

std::optional<std::string> Get(const std::string& name) {
  return Current().contains(name) ? std::optional(Current().at(name)) : std::nullopt;
}

void Set(const std::string& name, const std::string& value) {
  Secrets secrets = Current();
  secrets[name] = value;
  Commit(std::move(secrets));
}

void Delete(const std::string& name) {
  if (Secrets secrets = Current(); secrets.erase(name) > 0)
    Commit(std::move(secrets));
}

} // namespace Engine::SecretStore
