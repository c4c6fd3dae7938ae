/*
 * Builds one clip of waves, bounces and spins from the authored amounts and plays it without end.
 * `Clip` makes it when first needed and settles the starting phase, which an update also uses to
 * tell the renderer how far a pulse may still swell the object.
 */
#include "engine/animation/IdleMotion.h"

#include "engine/animation/Pose.h"
#include "engine/base/Random.h"
#include "engine/reflect/Register.h"
#include "engine/render/Renderer.h"

#include <numbers>

namespace Engine {

ENGINE_REGISTER(IdleMotion, type) {
  type.Base<AnimationPlayer>()
      .Field("bob", &IdleMotion::bob)
      .Field("hop", &IdleMotion::hop)
      .Field("drift", &IdleMotion::drift)
      .Field("sway", &IdleMotion::sway)
      .Field("pulse", &IdleMotion::pulse)
      .Field("spin", &IdleMotion::spin)
      .Field("phase", &IdleMotion::phase);
}

float IdleMotion::Start() const {
  // Seeded by path and place among siblings, so that an object gets the same phase each time while
  // siblings of one name are seeded apart.
  const std::size_t identity = std::hash<std::string>{}(Owner().Path()) + Owner().SiblingIndex();
  return phase.value_or(RandomGenerator(identity).Value());
}

std::shared_ptr<AnimationClip> IdleMotion::MakeClip() const {
  auto made = std::make_shared<AnimationClip>();
  const auto add = [&](std::string_view name, Track::Shape shape, Vec2 movement) {
    if (movement.x == 0 || movement.y <= 0)
      return;
    Track track = Track::Named(name);
    track.shape = shape;
    track.amount = Vec4(movement.x);
    track.period = movement.y;
    track.phase = shape == Track::Shape::Spin ? 0 : start;
    made->AddTrack(std::move(track));
  };
  add("position.y", Track::Shape::Wave, bob);
  add("position.y", Track::Shape::Bounce, hop);
  add("position.x", Track::Shape::Wave, drift);
  add("rotation.z", Track::Shape::Wave, sway);
  add("*scale", Track::Shape::Wave, pulse);
  // A period of 1 s makes the amount the degrees turned in a second.
  add("rotation.x", Track::Shape::Spin, {spin.x, 1});
  add("rotation.y", Track::Shape::Spin, {spin.y, 1});
  add("rotation.z", Track::Shape::Spin, {spin.z, 1});
  return made;
}

const std::shared_ptr<AnimationClip>& IdleMotion::Clip() const {
  if (!clip) {
    // Taken with the clip, which may be made as its scene loads: the object may be moved before it is first shown.
    start = Start();
    clip = MakeClip();
  }
  return clip;
}

void IdleMotion::Advance(float seconds) {
  elapsed += seconds;
  GetPose().Mix(Clip(), elapsed, 1);
  GetPose().EndLayer();
  Present();
  // A pulse swells it by its amount at most, from where it stands in its wave now.
  if (pulse.x == 0 || pulse.y <= 0) {
    Unswell();
  } else if (const Ref<Renderer> renderer = GetComponent<Renderer>()) {
    const double now = std::sin(2 * std::numbers::pi * (elapsed / pulse.y + start));
    // The largest size over the present one: a pulse of 0.1 gives 1.1 / 0.9, about 1.22, at its
    // smallest and 1 at its largest. The floor of 0.01 keeps the divisor above zero for amounts of
    // 1 or more.
    renderer->SetSwelling(static_cast<float>((1 + std::abs(pulse.x)) / std::max(1 + pulse.x * now, 0.01)));
    swelling = true;
  }
}

void IdleMotion::Unswell() {
  if (std::exchange(swelling, false))
    if (const Ref<Renderer> renderer = GetComponent<Renderer>())
      renderer->SetSwelling(1);
}

} // namespace Engine
