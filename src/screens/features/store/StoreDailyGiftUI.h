#pragma once

#include "backend/models/UserSecondaryData.h"
#include "engine/canvas/Text.h"
#include "screens/features/store/StoreItemUI.h"

namespace Kivo4 {

/// The day's free gift, which an advert pays for.
class StoreDailyGiftUI : public StoreItemUI {
public:
  void RefreshUI();
  Engine::Task<> UI_BuyButtonPressed() override;
  /// Asks the server for the next gift. It does not fail.
  Engine::Task<> ExpireCurrentDailyGift();

private:
  void OnUpdate() override;
  void ShowClaimCount();

  Engine::Ref<Engine::Text> expiresText, numberClaimedText;
  Engine::Ref<Engine::GameObject> timerContainer, inactiveOverlay;
  int refreshMinutes = 1440;

  bool canClaim = false;
  std::optional<Reward> claimableReward;

  ENGINE_TYPE(StoreDailyGiftUI);
};

} // namespace Kivo4
