/*
 * Answers title data requests from memory after a simulated delay. The other three loads all build
 * on `LoadAllAsync`, so the delay and the version check are in one place; they then pick out one
 * entry, turn it into text, or do the latter for every entry.
 */
#include "backend/local/LocalTitleDataAdapter.h"

#include "backend/local/SimulatedDelay.h"

#include <fmt/format.h>

using namespace Engine;
using Kivo4::Version;

namespace Nimbrel::LocalServer {

LocalTitleDataAdapter::LocalTitleDataAdapter(TitleDataByVersion titleData, float simulatedDelay)
    : titleData(std::make_shared<const TitleDataByVersion>(std::move(titleData))), simulatedDelay(simulatedDelay) {}

Task<Json> LocalTitleDataAdapter::LoadAllAsync(Version version, Token token) {
  // The lambda shares ownership of the constant data, so a pending load needs neither the adapter
  // nor a copy of every version.
  return AfterDelay(simulatedDelay, token, [data = titleData, version] {
    if (!data->contains(version))
      throw InvalidOperationException("No title data found for version: " + version.ToString());
    return data->at(version);
  });
}

Task<Json> LocalTitleDataAdapter::LoadAsync(std::string key, Version version, Token token) {
  const Json entries = co_await LoadAllAsync(version, token);
  if (!entries.contains(key))
    throw InvalidOperationException(
        fmt::format("No title data entry found for key '{}' in version '{}'", key, version.ToString()));
  co_return entries.at(key);
}

Task<std::string> LocalTitleDataAdapter::LoadRawAsync(std::string key, Version version, Token token) {
  co_return JsonText(co_await LoadAsync(std::move(key), std::move(version), std::move(token)));
}

auto LocalTitleDataAdapter::LoadAllRawAsync(Version version, Token token) -> Task<RawEntries> {
  // Kept in a local because `items()` only refers to the JSON it walks, which must live as long as
  // the loop.
  const Json entries = co_await LoadAllAsync(std::move(version), std::move(token));
  RawEntries raw;
  for (const auto& [key, value] : entries.items())
    raw[key] = JsonText(value);
  co_return raw;
}

} // namespace Nimbrel::LocalServer
