#include "engine/animation/IdleMotion.h"

#include "engine/animation/Pose.h"
#include "engine/base/Random.h"
#include "engine/reflect/Register.h"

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

std::shared_ptr<AnimationClip> IdleMotion::MakeClip() const {
  const std::size_t identity = std::hash<std::string>{}(Owner().Path()) + Owner().SiblingIndex();
  const float start = phase.value_or(RandomGenerator(identity).Value());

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
  add("rotation.x", Track::Shape::Spin, {spin.x, 1});
  add("rotation.y", Track::Shape::Spin, {spin.y, 1});
  add("rotation.z", Track::Shape::Spin, {spin.z, 1});
  return made;
}

void IdleMotion::Advance(float seconds) {
  if (!clip)
    clip = MakeClip();
  elapsed += seconds;
  GetPose().Mix(clip, elapsed, 1);
  GetPose().EndLayer();
  Present();
}

} // namespace Engine
