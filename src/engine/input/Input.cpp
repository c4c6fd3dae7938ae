/*
 * Turns posted events into the state of one frame. `Post` only queues; `BeginFrame` ages what the
 * last frame left, applies events from the front of the queue until one must wait, and then
 * derives the game's touches, the tilt and the shake. `touches` holds the raw state and
 * `gameTouches` what the game may see of it, while `captured` hides keys and wheel in the queries
 * themselves.
 */
#include "engine/input/Input.h"

#include "engine/base/Errors.h"
#include "engine/reflect/Register.h"
#include "engine/tasks/Time.h"

namespace Engine {
namespace {

// At 4, full tilt from rest takes a quarter of a second.
constexpr float tiltPerSecond = 4;
constexpr float shakeStrength = 3;
/// A tap of Space goes on shaking for this long, so that hammering the key shakes as steadily as holding it down.
constexpr float shakeAfterRelease = 0.2f;

size_t IndexOf(Key key) {
  return static_cast<size_t>(key);
}

} // namespace

ENGINE_REGISTER(Input, type) {
  type.Base<System>().Declare(UpdateOrder{-100});
}

void Input::Post(InputEvent event) {
  queue.push_back(std::move(event));
}

// Keys are let go at once, but touches end through queued cancels, so the game sees them as
// cancelled in the next frame. The queue is cleared first because the cancels go into it.
void Input::ReleaseAll() {
  queue.clear();
  for (const Touch& touch : touches)
    if (touch.IsDown())
      Post(PointerEvent{PointerEvent::Kind::Cancel, touch.position, touch.fingerId});
  held.reset();
}

std::span<const Touch> Input::Touches() const {
  return gameTouches;
}

const Touch& Input::GetTouch(int index) const {
  return At(gameTouches, index);
}

bool Input::PointerWentDown() const {
  return !gameTouches.empty() && gameTouches[0].phase == TouchPhase::Began;
}
bool Input::PointerHeld() const {
  return !gameTouches.empty() && gameTouches[0].IsDown();
}
bool Input::PointerWentUp() const {
  return !gameTouches.empty() && !gameTouches[0].IsDown();
}

bool Input::KeyHeld(Key key) const {
  return !captured && held[IndexOf(key)];
}
bool Input::KeyWentDown(Key key) const {
  return !captured && RawKeyWentDown(key);
}

void Input::Capture(Ref<Object> owner) {
  captors.push_back(std::move(owner));
  captured = true;
}

// Removes every entry of this owner, so one call undoes repeated captures. `captured` stays set
// until the next `BeginFrame`, which hides the rest of this frame's input from the game.
void Input::ReleaseCapture(const Ref<Object>& owner) {
  std::erase(captors, owner);
}

void Input::BeginFrame() {
  const float seconds = Time::RealDelta();
  // An owner that died without letting go loses its capture here.
  std::erase_if(captors, [](const Ref<Object>& captor) { return !captor; });
  captured = !captors.empty();
  // Must come before the events are applied, since it resets each phase that they then set.
  AgeTouches(seconds);
  wheel = {};
  wentDown.reset();
  keystrokes.clear();

  // Stops at the first event that must wait, so the order holds across fingers and keys. Down,
  // Move and Up posted together take three frames: Began, Moved, Ended.
  const auto waiting = std::ranges::find_if_not(
      queue, [this](const InputEvent& event) { return std::visit([this](const auto& e) { return Apply(e); }, event); });
  queue.erase(queue.begin(), waiting);

  if (!touches.empty())
    pointerPosition = touches[0].position;
  ShowTouchesToGame();
  EmulateAccelerometer(seconds);
}

void Input::AgeTouches(float seconds) {
  std::erase_if(touches, [](const Touch& touch) { return !touch.IsDown(); });
  for (Touch& touch : touches) {
    // The time restarts after a frame that was not stationary: at 0.02 s a frame, a finger that
    // stops moving reads 0.02, then 0.04.
    touch.deltaTime = (touch.phase == TouchPhase::Stationary ? touch.deltaTime : 0) + seconds;
    touch.deltaPosition = {};
    touch.phase = TouchPhase::Stationary;
  }
}

bool Input::Apply(const PointerEvent& event) {
  using enum PointerEvent::Kind;
  const auto touch = std::ranges::find(touches, event.fingerId, &Touch::fingerId);
  // Without a touch under way only Down starts one; other kinds just move the pointer, as a
  // hovering mouse does.
  if (touch == touches.end()) {
    if (event.kind == Down)
      touches.push_back({.fingerId = event.fingerId, .position = event.position});
    pointerPosition = event.position;
    return true;
  }
  // Began and the final phase each last a whole frame. A new Down of the same finger thus waits
  // until `AgeTouches` has removed the old touch.
  if (touch->phase == TouchPhase::Began || !touch->IsDown())
    return false;
  // The last movement gets a frame of its own, so that a quick drag is seen to move before it ends.
  if (event.kind == Up && touch->phase == TouchPhase::Moved)
    return false;

  touch->deltaPosition += event.position - touch->position;
  touch->position = event.position;
  if (event.kind == Up)
    touch->phase = TouchPhase::Ended;
  else if (event.kind == Cancel)
    touch->phase = TouchPhase::Canceled;
  else if (touch->deltaPosition != Vec2())
    touch->phase = TouchPhase::Moved;
  return true;
}

bool Input::Apply(const KeyEvent& event) {
  const size_t key = IndexOf(event.key);
  // A release waits if the key went down in this frame, so a short tap is still seen as held.
  // Repeats do not change `held` and pass.
  if (event.down != held[key] && wentDown[key])
    return false;
  if (event.down) {
    wentDown[key] = wentDown[key] || !held[key];
    keystrokes.emplace_back(event.key);
  }
  held[key] = event.down;
  return true;
}

bool Input::Apply(const TextEvent& event) {
  keystrokes.emplace_back(event.text);
  return true;
}

bool Input::Apply(const WheelEvent& event) {
  wheel += event.delta;
  return true;
}

// A touch the game already knows is shown as cancelled once when capture starts, and then no more.
// One that began under capture stays hidden even after the capture ends, because it is neither
// known nor new.
void Input::ShowTouchesToGame() {
  const std::vector<Touch> before = std::exchange(gameTouches, {});
  for (Touch touch : touches) {
    const auto known = std::ranges::find(before, touch.fingerId, &Touch::fingerId);
    const bool underWay = known != before.end() && known->IsDown();
    if (underWay && captured)
      touch.phase = TouchPhase::Canceled;
    if (underWay || (!captured && touch.phase == TouchPhase::Began))
      gameTouches.push_back(touch);
  }
}

void Input::EmulateAccelerometer(float seconds) {
  const auto either = [this](Key a, Key b) { return !textEntry && (KeyHeld(a) || KeyHeld(b)) ? 1.f : 0.f; };
  Vec2 wanted(either(Key::Right, Key::D) - either(Key::Left, Key::A),
              either(Key::Up, Key::W) - either(Key::Down, Key::S));
  // Shortens only vectors longer than 1: Right and Up together give about (0.71, 0.71), one key
  // alone stays (1, 0).
  wanted /= std::max(1.f, glm::length(wanted));
  const float gap = glm::distance(tilt, wanted), stride = tiltPerSecond * seconds;
  // The first case also covers a gap of zero, which would otherwise be divided by.
  tilt = gap <= stride ? wanted : glm::mix(tilt, wanted, stride / gap);

  // Gives the vector length 1; the inner maximum keeps a rounding error from putting a negative
  // number under the root.
  acceleration = Vec3(tilt, -std::sqrt(std::max(0.f, 1 - glm::dot(tilt, tilt))));
  if (textEntry)
    shakeLeft = 0;
  else if (KeyHeld(Key::Space))
    shakeLeft = shakeAfterRelease;
  else
    shakeLeft = std::max(0.f, shakeLeft - seconds);
  if (shakeLeft > 0) {
    shakeSign = -shakeSign;
    acceleration.x = shakeStrength * shakeSign;
  }
}

} // namespace Engine
