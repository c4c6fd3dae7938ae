/*
 * Reads title data, in which the entries of several versions lie side by side and are told apart
 * by a key prefix. Single entries and the raw set are requested from PlayFab, while the parsed set
 * is cut from the latest login's answer.
 */
#include "backend/playfab/PlayFabTitleDataAdapter.h"

#include "backend/playfab/PlayFabServerAdapter.h"
#include "engine/base/Strings.h"

namespace Kivo4 {

using namespace Engine;
using namespace Sdk::PlayFab;

namespace {

// A version number of 0 stands for the title data version chosen for this game. A version with the
// text "1.2" gives "1.2_", and the "_" keeps the entries of "1.20" from matching.
std::string KeyPrefix(const Version& asked) {
  const Version& version = asked.VersionNumber == 0 ? PlayFabServerAdapter::PlayFabVersion().TitleDataVersion : asked;
  if (!version.VersionString)
    throw ArgumentException("The title data version has no text to find its entries by.");
  return *version.VersionString + "_";
}

Map<std::string> EntriesWith(const std::string& prefix, const Map<std::string>& titleData) {
  Map<std::string> entries;
  for (const auto& [key, text] : titleData) {
    if (!key.starts_with(prefix))
      continue;
    // With the prefix "1.2_", the key "1.2_Shop_old" is split into "1.2", "Shop" and "old" and
    // filed as "Shop". If "1.2_Shop" exists too, the names collide and the load throws rather than
    // choose one.
    const std::string name = Split(key, '_')[1];
    if (entries.contains(name))
      throw ArgumentException("The title data has two entries named " + name);
    entries[name] = text;
  }
  return entries;
}

} // namespace

Task<Json> PlayFabTitleDataAdapter::LoadAsync(std::string key, Version version, CancellationToken token) {
  co_return ParseJson(co_await LoadRawAsync(key, version, token), key);
}

Task<std::string> PlayFabTitleDataAdapter::LoadRawAsync(std::string key, Version version, CancellationToken) {
  co_await serverAdapter.VerifyLoggedIn();
  const std::string fullKey = KeyPrefix(version) + key;
  const GetTitleDataResult result = co_await CallPlayFab(GetTitleDataRequest{.Keys = std::vector{fullKey}});
  if (!result.Data.contains(fullKey))
    throw KeyNotFoundException("The title data has no entry " + fullKey);
  co_return result.Data.at(fullKey);
}

Task<Json> PlayFabTitleDataAdapter::LoadAllAsync(Version version, CancellationToken) {
  co_await serverAdapter.VerifyLoggedIn();
  const auto user = serverAdapter.Authentication().ActivePlayFabUser();
  Json entries = Json::object();
  for (const auto& [name, text] : EntriesWith(KeyPrefix(version), user->PlayFabLoginResponse().TitleData))
    entries[name] = ParseJson(text, name);
  co_return entries;
}

Task<ITitleDataInterface::RawEntries> PlayFabTitleDataAdapter::LoadAllRawAsync(Version version, CancellationToken) {
  co_await serverAdapter.VerifyLoggedIn();
  const std::string prefix = KeyPrefix(version);
  // A request without keys asks for the entries of every version, so the prefix is applied here.
  co_return EntriesWith(prefix, (co_await CallPlayFab(GetTitleDataRequest{})).Data);
}

} // namespace Kivo4
