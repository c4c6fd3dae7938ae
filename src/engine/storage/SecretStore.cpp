#include "engine/storage/SecretStore.h"

#include "engine/base/AppStatic.h"
#include "engine/base/Crypto.h"
#include "engine/base/Log.h"
#include "engine/reflect/Record.h"
#include "engine/storage/Files.h"

#include <array>

namespace Engine::SecretStore {
namespace {

using Secrets = std::map<std::string, std::string>;

constexpr std::size_t KeySize = 32;
constexpr std::size_t VectorSize = 16;

/// The encrypted secrets and the key to them. The store keeps two such pairs with the same contents, written one after
/// the other, so that whatever befalls one file there is a pair left to read.
struct Pair {
  const char* secrets;
  const char* key;
};
constexpr Pair Own{"secrets.bin", "secrets.key"};
constexpr Pair Copy{"secrets.copy.bin", "secrets.copy.key"};
constexpr std::array Pairs{Own, Copy};

/// Stays until the player has been told that the secrets were lost, even across a restart.
constexpr const char* LossMark = "secrets.lost";

struct Reading {
  std::optional<Secrets> secrets;
  /// There was a file of secrets, and it could not be read.
  bool damaged = false;
};

AppStatic<std::optional<Secrets>> loaded;

std::filesystem::path PathOf(const char* name) {
  return DataFolder() / name;
}

Reading ReadPair(const Pair& pair) {
  const auto stored = Files::TryRead(PathOf(pair.secrets));
  if (!stored)
    return {};
  const std::string key = Files::TryRead(PathOf(pair.key)).value_or("");
  try {
    if (key.size() != KeySize || stored->size() < VectorSize)
      return {.damaged = true};
    return {FromJsonText<Secrets>(AesDecrypt(stored->substr(VectorSize), key, stored->substr(0, VectorSize)))};
  } catch (const std::exception&) {
    // The error's own text may quote a secret.
    return {.damaged = true};
  }
}

void WritePair(const Pair& pair, const Secrets& secrets) {
  std::string key = Files::TryRead(PathOf(pair.key)).value_or("");
  if (key.size() != KeySize) {
    key = SecureRandomBytes(KeySize);
    Files::Write(PathOf(pair.key), key, Files::Access::OwnerOnly);
  }
  const std::string vector = SecureRandomBytes(VectorSize);
  Files::Write(PathOf(pair.secrets), vector + AesEncrypt(ToJsonText(secrets), key, vector), Files::Access::OwnerOnly);
}

/// Both files of the pair, so that the secrets set aside keep the key they may yet be read with.
void SetAside(const Pair& pair) {
  for (const char* name : {pair.secrets, pair.key})
    if (Files::Exists(PathOf(name)))
      Files::SetAside(PathOf(name), "the secrets cannot be decrypted with their key");
}

Secrets Read() {
  if (DataFolder().empty())
    return {};
  const Reading own = ReadPair(Own);
  const Reading copy = ReadPair(Copy);
  if (own.secrets) {
    // A store from before the copy was kept, a copy that was damaged, or one that a change stopped short of: the own
    // pair, written first, holds everything. Reading succeeds even where the mend cannot be written.
    if (copy.secrets != own.secrets)
      Guarded([&] { WritePair(Copy, *own.secrets); });
    return *own.secrets;
  }
  if (copy.secrets) {
    if (own.damaged)
      SetAside(Own);
    Log::Warning("The secrets were read from their copy");
    Guarded([&] { WritePair(Own, *copy.secrets); });
    return *copy.secrets;
  }
  if (own.damaged || copy.damaged) {
    for (const Pair& pair : Pairs)
      SetAside(pair);
    Files::Write(PathOf(LossMark), "", Files::Access::OwnerOnly);
    Log::Warning("Neither copy of the secrets can be read; both were set aside");
  }
  return {};
}

const Secrets& Current() {
  if (!*loaded)
    *loaded = Read();
  return **loaded;
}

void Commit(Secrets secrets) {
  if (!DataFolder().empty())
    for (const Pair& pair : Pairs)
      WritePair(pair, secrets);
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

bool WereLost() {
  Current();
  return !DataFolder().empty() && Files::Exists(PathOf(LossMark));
}

void ForgetLoss() {
  if (!DataFolder().empty())
    Files::Delete(PathOf(LossMark));
}

} // namespace Engine::SecretStore
