/*
 * Turns the content set on two assets into what a `LocalServerAdapter` is made from: catalogues by
 * version, title data and proxy scripts. Registration names the private fields, and the accessors
 * check and convert them on each call, so an unset field shows only when its accessor runs.
 */
#include "backend/local/LocalServerData.h"

#include "backend/local/LocalProxyScripts.h"
#include "backend/models/BackendKeys.h"
#include "core/settings/Kivo4ServerSettings.h"
#include "engine/reflect/Register.h"

using namespace Engine;
using Nimbrel::LocalServer::LocalCatalogs;
using Nimbrel::LocalServer::TitleDataByVersion;

namespace Kivo4 {

ENGINE_REGISTER(LocalTitleData, type) {
  type.Base<Asset>().Field("serverSettings", &LocalTitleData::serverSettings);
}

ENGINE_REGISTER(LocalServerData, type) {
  type.Base<Asset>()
      .Field("catalogVersions", &LocalServerData::catalogVersions)
      .Field("localTitleData", &LocalServerData::localTitleData)
      .Field("localProxyScripts", &LocalServerData::localProxyScripts);
}

TitleDataByVersion LocalTitleData::GetJSONData() const {
  if (!serverSettings)
    throw InvalidOperationException("General settings has not been set on " + Name());
  TitleDataByVersion data;
  // Indexing creates the version and, within it, the member for the server settings, which the
  // writer then fills.
  WriteFields(JsonWriter(data[Version(0, true)][TitleDataKeys::ServerSettings]), *serverSettings);
  return data;
}

LocalCatalogs LocalServerData::CatalogItems() const {
  LocalCatalogs catalogs;
  for (const CatalogVersion& catalog : catalogVersions) {
    // Checked first because the assignment below would silently replace the earlier catalogue.
    // With the versions "1", "2", "1", the third entry throws.
    if (catalogs.contains(catalog.Version))
      throw ArgumentException("There are two catalogues with the version " + catalog.Version);
    catalogs[catalog.Version] = catalog.Items;
  }
  return catalogs;
}

TitleDataByVersion LocalServerData::TitleData() const {
  if (!localTitleData)
    throw InvalidOperationException("Local title data entry has not been set");
  return localTitleData->GetJSONData();
}

std::shared_ptr<LocalProxyScripts> LocalServerData::LocalProxyScripts() const {
  if (!localProxyScripts)
    throw InvalidOperationException("Local proxy scripts have not been set");
  return localProxyScripts;
}

} // namespace Kivo4
