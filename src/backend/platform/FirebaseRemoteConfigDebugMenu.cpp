/*
 * Watches for a secret tap pattern and, once it is completed, draws the remote configuration over
 * the screen. Each update first listens and then draws, and `debugInputPatternIndex` carries the
 * progress from frame to frame. The index counts the correct taps so far; at 8, the pattern's
 * length, the code waits for the hold.
 */
#include "backend/platform/FirebaseRemoteConfigDebugMenu.h"

#include "backend/platform/FirebaseRemoteConfigService.h"
#include "core/settings/Kivo4ServerSettings.h"
#include "engine/canvas/Overlay.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"

namespace Kivo4 {

using namespace Engine;

namespace {

constexpr std::string_view InputPattern = "LRLRLRLR";
constexpr double LongestPause = 0.5;
constexpr double HoldSeconds = 3;
constexpr float RowHeight = 30;

} // namespace

ENGINE_REGISTER(FirebaseRemoteConfigDebugMenu, type) {
  type.Base<Component>();
}

void FirebaseRemoteConfigDebugMenu::OnUpdate() {
  // The order of the tests keeps the settings from being read before they are loaded. Only the
  // listening depends on them: a menu already open goes on being drawn.
  if (!Kivo4ServerSettings::SettingsLoaded() || Kivo4ServerSettings::Settings()->Shared.DebugToolsEnabled)
    ListenForPattern();
  if (showMenu)
    DrawMenu();
}

void FirebaseRemoteConfigDebugMenu::ListenForPattern() {
  const Input& input = App().Get<Input>();
  const double sinceTap = Time::RealNow() - lastTouchTime;
  if (debugInputPatternIndex == std::ssize(InputPattern)) {
    // Keeps waiting while the last tap is held and no more than three seconds have passed. Letting
    // go early falls through to the reset without opening the menu.
    if (input.PointerHeld() && sinceTap <= HoldSeconds)
      return;
    showMenu = showMenu || input.PointerHeld();
    debugInputPatternIndex = 0;
  } else if (input.PointerWentDown()) {
    lastTouchTime = Time::RealNow();
    const char side = input.PointerPosition().x < Screen::Size().x / 2 ? 'L' : 'R';
    // A wrong side starts the pattern over and does not count as a new first tap: left, left takes
    // the index to 1 and back to 0, so the next tap must be a left one.
    debugInputPatternIndex = side == At(InputPattern, debugInputPatternIndex) ? debugInputPatternIndex + 1 : 0;
  } else if (sinceTap > LongestPause) {
    debugInputPatternIndex = 0;
  }
}

void FirebaseRemoteConfigDebugMenu::DrawMenu() {
  const Vec2 screen = Screen::Size();
  Overlay::DrawBox({15, 15, screen.x - 30, screen.y - 30}, {0, 0, 0, 0.98f});

  const Rect safe = Screen::SafeArea();
  // Leaves a margin of a twentieth of the safe area, and 25 more on the right. A safe area 1000
  // wide starting at 0 gives rows from 50 that are 875 wide.
  Rect row{safe.x + 0.05f * safe.width, safe.y + 0.05f * safe.height, 0.9f * safe.width - 25, RowHeight};
  Overlay::BeginScroll(safe);
  Overlay::DrawLabel(row, "###### Firebase Remote Config ######");
  for (const auto& [key, value] : FirebaseRemoteConfigService::ConfigDictionary()) {
    row.y += RowHeight;
    Overlay::DrawLabel(row, key + " : " + value.ToString());
  }
  Overlay::EndScroll();

  // Drawn after the scroll has ended, so the button keeps its place while the list moves.
  if (Overlay::DrawButton({screen.x - 60, 25, 40, 40}, "X"))
    showMenu = false;
}

} // namespace Kivo4
