#pragma once

#include "framework/services/IService.h"

namespace Kivo4 {

/// The game's listing in the store; one of the application's options.
struct StoreListingOptions {
  std::string storeAddress = "https://store.example";
  std::string packageId = "com.nimbrel.kivo4";
};

/// Asks the player for a review, in the game or on the store's page.
class AppReviewService : public Engine::Object, public Nimbrel::GameFramework::IService {
public:
  static constexpr const char* PromptReviewSeenKey = "_reviewScene";

  /// Whether the rate-me popup has ever sent the player to the store.
  static bool PromptReviewSeen();
  static void SetPromptReviewSeen(bool value);

  void OpenStorePage();
  /// Failures are only logged.
  void PromptAppReview();

private:
  ENGINE_TYPE(AppReviewService);
};

} // namespace Kivo4
