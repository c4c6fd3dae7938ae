#pragma once

#include "engine/scene/Component.h"

namespace Nimbrel::Analytics {

/// A hidden list of the services' ids. It opens after touches on the screen's halves in the order LRRLRRLR, each within
/// half a second of the last, with the eighth held for three seconds.
class AnalyticsDebugMenu : public Engine::Component {
public:
  /// Written by whoever starts each service. The three keys are shown masked.
  struct Details {
    bool showMenu = false;
    std::string AdvertisingID, AdjustAppToken, AdjustAdID, MaxSdkKey, MaxUserID, MaxSdkVersion, FirebaseID, DdnaUserID,
        QonversionKey;
    bool AdjustSandbox = false, DdnaLive = false, QonversionDebug = false;
  };

  static Details& Values();

private:
  /// True for the left half.
  static constexpr std::array ShareDebugLogInputPattern{true, false, false, true, false, false, true, false};

  void OnUpdate() override;
  void FollowPattern();
  static void Draw();

  std::size_t debugInputPatternIndex = 0;
  double lastTouchTime = 0;

  ENGINE_TYPE(AnalyticsDebugMenu);
};

} // namespace Nimbrel::Analytics
