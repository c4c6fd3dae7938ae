#pragma once

#include "engine/base/Math.h"
#include "engine/reflect/Record.h"
#include "engine/scene/System.h"

#include <bitset>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
ENGINE_ENUM(TouchPhase, Began, Moved, Stationary, Ended, Canceled);

/// One finger in one frame. Positions are screen pixels from the bottom-left.
struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  /// Real seconds since the touch last began or moved.
  float deltaTime = 0;
  TouchPhase phase = TouchPhase::Began;

  bool IsDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }

  ENGINE_RECORD(fingerId, position, deltaPosition, deltaTime, phase);
};

/// `Escape` is the device's back key. The editing shortcuts arrive as keys of their own.
enum class Key {
  Escape,
  Enter,
  Tab,
  Backspace,
  Delete,
  Home,
  End,
  Left,
  Right,
  Up,
  Down,
  Space,
  Shift,
  W,
  A,
  S,
  D,
  SelectAll,
  Copy,
  Cut,
  Paste,
  Count
};

struct PointerEvent {
  enum class Kind { Down, Move, Up, Cancel };
  Kind kind = Kind::Move;
  Vec2 position;
  /// The mouse is finger 0.
  int fingerId = 0;
};

/// A held key may go down again and again: it repeats.
struct KeyEvent {
  Key key = Key::Escape;
  bool down = true;
};

/// Typed UTF-8.
struct TextEvent {
  std::string text;
};

/// In notches; positive y scrolls towards the top.
struct WheelEvent {
  Vec2 delta;
};

using InputEvent = std::variant<PointerEvent, KeyEvent, TextEvent, WheelEvent>;
using Keystroke = std::variant<Key, std::string>;

/// What the player does in this frame. The window and the test driver both `Post` to it.
class Input : public System {
public:
  /// The event shows in the next frame. A finger or a key goes down or up once a frame; what follows waits its turn,
  /// so a click within one frame reads as began, then ended.
  void Post(InputEvent event);
  bool HasQueuedEvents() const { return !queue.empty(); }
  /// Cancels all touches and lets go of all keys, as when the window loses the focus.
  void ReleaseAll();

  /// In the order they began. Empty while input is captured.
  std::span<const Touch> Touches() const;
  int TouchCount() const { return static_cast<int>(Touches().size()); }
  /// Throws for a bad index.
  const Touch& GetTouch(int index) const;

  /// The pointer is the first touch. Its position also follows a hovering mouse.
  Vec2 PointerPosition() const { return pointerPosition; }
  bool PointerWentDown() const;
  bool PointerHeld() const;
  bool PointerWentUp() const;
  Vec2 Wheel() const { return IsCaptured() ? Vec2() : wheel; }

  bool KeyHeld(Key key) const;
  bool KeyWentDown(Key key) const;
  bool BackPressed() const { return KeyWentDown(Key::Escape); }
  /// This frame's typed text and pressed keys in order, repeats included.
  std::span<const Keystroke> Keystrokes() const { return keystrokes; }
  /// While text is being entered, keys neither tilt nor shake.
  void SetTextEntry(bool entering) { textEntry = entering; }
  bool IsTextEntry() const { return textEntry; }

  /// In g. A device at rest lies flat, (0, 0, -1); arrows or WASD tilt it and Space shakes it, a moment past each
  /// press.
  Vec3 Acceleration() const { return acceleration; }

  /// While `owner` lives and has not let go, the game sees no touch, wheel or key. A touch under way is cancelled.
  /// The UI and the owner read the raw state, so the owner should also cover the screen with something that is hit.
  void Capture(Ref<Object> owner);
  void ReleaseCapture(const Ref<Object>& owner);
  bool IsCaptured() const { return captured; }
  std::span<const Touch> RawTouches() const { return touches; }
  Vec2 RawWheel() const { return wheel; }
  bool RawKeyWentDown(Key key) const { return wentDown[static_cast<size_t>(key)]; }
  /// Nobody else sees the key go down in this frame.
  void ConsumeKey(Key key) { wentDown.reset(static_cast<size_t>(key)); }

  void BeginFrame() override;

private:
  using Keys = std::bitset<static_cast<size_t>(Key::Count)>;

  /// Each returns false when its event must wait for the next frame.
  bool Apply(const PointerEvent& event);
  bool Apply(const KeyEvent& event);
  bool Apply(const TextEvent& event);
  bool Apply(const WheelEvent& event);
  void AgeTouches(float seconds);
  void ShowTouchesToGame();
  void EmulateAccelerometer(float seconds);

  std::vector<InputEvent> queue;
  std::vector<Touch> touches;
  std::vector<Touch> gameTouches;
  Vec2 pointerPosition;
  Vec2 wheel;
  Keys held;
  Keys wentDown;
  std::vector<Keystroke> keystrokes;
  bool textEntry = false;
  Vec2 tilt;
  Vec3 acceleration{0, 0, -1};
  float shakeSign = 1;
  float shakeLeft = 0;
  std::vector<Ref<Object>> captors;
  bool captured = false;

  ENGINE_TYPE(Input);
};

} // namespace Engine
