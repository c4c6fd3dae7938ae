/*
 * Watches for a secret series of touches and, once it is complete, draws a scrolling list of the
 * services' ids over the game. Each update runs FollowPattern before Draw, so the menu appears in
 * the same update that opens it. The values and the open flag live in one shared Details, while
 * progress through the pattern belongs to the component.
 */
#include "monetisation/analytics/AnalyticsDebugMenu.h"

#include "engine/base/AppStatic.h"
#include "engine/base/Numbers.h"
#include "engine/canvas/Overlay.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"
#include "engine/tasks/Time.h"

using namespace Engine;

namespace Nimbrel::Analytics {

namespace {

AppStatic<AnalyticsDebugMenu::Details> details;

// An empty key stays empty, so the list still tells whether one was set; the mask has the same
// length for any other key.
std::string Masked(const std::string& key) {
  return key.empty() ? "" : "********";
}

} // namespace

ENGINE_REGISTER(AnalyticsDebugMenu, type) {
  type.Base<Component>();
}

auto AnalyticsDebugMenu::Values() -> Details& {
  return *details;
}

void AnalyticsDebugMenu::OnUpdate() {
  FollowPattern();
  if (details->showMenu)
    Draw();
}

void AnalyticsDebugMenu::FollowPattern() {
  const auto touches = App().Get<Input>().RawTouches();
  const double now = Time::RealNow();
  // All eight touches have matched, and the hold remains: if the last began at 10.0 seconds, the
  // menu opens on the first update after 13.0, and lifting the finger sooner starts the pattern
  // again.
  if (debugInputPatternIndex == ShareDebugLogInputPattern.size()) {
    const bool held = !touches.empty() && touches[0].phase != TouchPhase::Ended;
    const bool longEnough = now - lastTouchTime > 3;
    details->showMenu |= held && longEnough;
    if (!held || longEnough)
      debugInputPatternIndex = 0;
  } else if (!touches.empty() && touches[0].phase == TouchPhase::Began) {
    lastTouchTime = now;
    const bool left = touches[0].position.x / Screen::Size().x < 0.5f;
    // A wrong touch resets the index and isn't itself taken as a new first touch, so the series
    // must begin again with the next one.
    debugInputPatternIndex = left == ShareDebugLogInputPattern[debugInputPatternIndex] ? debugInputPatternIndex + 1 : 0;
  } else if (now - lastTouchTime > 0.5)
    debugInputPatternIndex = 0;
}

void AnalyticsDebugMenu::Draw() {
  const std::pair<std::string_view, std::string> rows[] = {
      {"Advertising ID", details->AdvertisingID},
      {"Adjust Token", Masked(details->AdjustAppToken)},
      {"Adjust Sandbox", std::string(FormatBool(details->AdjustSandbox))},
      {"Adjust Ad ID", details->AdjustAdID},
      {"Max Key", Masked(details->MaxSdkKey)},
      {"Max UserID", details->MaxUserID},
      {"Firebase", details->FirebaseID},
      {"DDNA ID", details->DdnaUserID},
      {"DDNA Live", std::string(FormatBool(details->DdnaLive))},
      {"Qonversion Key", Masked(details->QonversionKey)},
      {"Qonversion Debug", std::string(FormatBool(details->QonversionDebug))},
      {"Max SDK", details->MaxSdkVersion}};

  const Vec2 screen = Screen::Size();
  Overlay::DrawBox({15, 15, screen.x - 30, screen.y - 30}, {0, 0, 0, 0.98f});
  Overlay::BeginScroll({0, 0, screen.x, screen.y});
  float y = 0.05f * screen.y;
  for (const auto& [name, value] : rows) {
    Overlay::DrawLabel({0.05f * screen.x, y, 0.9f * screen.x - 25, 30}, fmt::format("{}: {}", name, value));
    y += 30;
  }
  Overlay::EndScroll();
  if (Overlay::DrawButton({screen.x - 60, 25, 40, 40}, "X"))
    details->showMenu = false;
}

} // namespace Nimbrel::Analytics
