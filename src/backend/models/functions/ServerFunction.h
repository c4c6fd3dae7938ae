#pragma once

#include "engine/reflect/Record.h"

namespace Kivo4 {

enum class EBlunkError {
  Null = -1,
  None,
  Unknown,
  CatalogueNotFound,
  CatalogueItemNotFound,
  CatalogueVersionNotFound,
  ItemIdNotFound
};
ENGINE_ENUM(EBlunkError, Null, None, Unknown, CatalogueNotFound, CatalogueItemNotFound, CatalogueVersionNotFound,
            ItemIdNotFound);

/// What every request carries; stamped just before it is sent.
struct AzureRequestCommon {
  std::string Version;
  std::string CatalogVersion;
  std::string TitleDataVersion;

  void Migrate() {
    if (CatalogVersion.empty())
      CatalogVersion = Version;
    if (TitleDataVersion.empty())
      TitleDataVersion = Version;
  }

  ENGINE_RECORD(Version, CatalogVersion, TitleDataVersion);
};

struct AnonymousAzureRequestCommon : AzureRequestCommon {};

/// Beside a response's own members, a result may hold whole player records under their `UserDataKeys`.
struct AzureResponseCommon {
  std::string JsonLogs;
  EBlunkError BlunkError = EBlunkError::None;

  bool IsRefusal() const { return BlunkError != EBlunkError::None && BlunkError != EBlunkError::Null; }

  ENGINE_RECORD(JsonLogs, (BlunkError, "BlunkError", Engine::AsNumber));
};

/// A function's holder adds `FunctionName`, `Request` and `Response`.
template <class Holder> struct ServerFunction {
  static constexpr const char* functionName() { return Holder::FunctionName; }
};

} // namespace Kivo4
