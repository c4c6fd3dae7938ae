// The content from which this game would make a `LocalServerAdapter`.
#pragma once

#include "backend/local/LocalCatalogItem.h"
#include "backend/local/LocalTitleDataAdapter.h"

namespace Kivo4 {

class Kivo4ServerSettings;
class LocalProxyScripts;

class LocalTitleData : public Engine::Asset {
public:
  /// The server settings, as the only entry of version 0.
  Nimbrel::LocalServer::TitleDataByVersion GetJSONData() const;

private:
  std::shared_ptr<Kivo4ServerSettings> serverSettings;

  ENGINE_TYPE(LocalTitleData);
};

/// Each accessor throws when what it needs is unset or repeated.
class LocalServerData : public Engine::Asset {
public:
  struct CatalogVersion {
    std::string Version;
    Nimbrel::LocalServer::LocalCatalog Items;
    ENGINE_RECORD(Version, Items);
  };

  Nimbrel::LocalServer::LocalCatalogs CatalogItems() const;
  Nimbrel::LocalServer::TitleDataByVersion TitleData() const;
  std::shared_ptr<Kivo4::LocalProxyScripts> LocalProxyScripts() const;

private:
  std::vector<CatalogVersion> catalogVersions;
  std::shared_ptr<LocalTitleData> localTitleData;
  std::shared_ptr<Kivo4::LocalProxyScripts> localProxyScripts;

  ENGINE_TYPE(LocalServerData);
};

} // namespace Kivo4
