#pragma once

#include <string>

namespace Kivo4 {

struct PlayFabTitleId {
  std::string DevTitleId = "A1B2D";
  std::string StagingTitleId = "A1B2E";
  std::string ProductionTitleId = "A1B2C";

  const std::string& TitleId() const { return ProductionTitleId; }
};

/// Where the back end is; one of the application's options.
struct PlayFabOptions {
  PlayFabTitleId titles;
  /// The title's own address unless given.
  std::string serverUrl;
};

} // namespace Kivo4
