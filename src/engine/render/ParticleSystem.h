#pragma once

#include "engine/base/Random.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace Engine {

class Sprite;

/// Small pictures that face the camera, fly off along the object's up axis and fade. They move in game time, and stay
/// behind when the object moves on. Each range is [least, most].
class ParticleSystem final : public Renderer {
public:
  /// Throws the burst and starts the stream.
  void Play();
  /// Ends the stream; what is in the air flies on.
  void Stop() { streaming = false; }
  void Emit(int count);
  int ParticleCount() const { return static_cast<int>(particles.size()); }

  void Collect(View& view) override;
  bool Samples(const Texture& texture) const override;

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  struct Particle {
    Vec3 position, velocity;
    Color color;
    float size, angle, spin, age, lifetime;
  };

  void OnUpdate() override;

  /// None is a round dot.
  std::shared_ptr<Sprite> sprite;
  bool playOnEnable = true;
  int burst = 0;
  /// Particles a second.
  float rate = 0;
  /// How long the stream lasts; 0 is for ever.
  float duration = 0;
  /// Starts as if the stream had been running.
  bool prewarm = false;
  /// The box in which they appear.
  Vec3 area{0};
  /// How far they stray from the up axis, in degrees; 180 is all around.
  float spread = 30;
  Vec2 speed{1, 2};
  Vec2 lifetime{0.6f, 1};
  Vec2 size{0.12f, 0.2f};
  /// What the size is multiplied by at the end.
  float growth = 1;
  /// The most degrees a second, either way.
  float spin = 0;
  Vec3 gravity{0};
  /// The part of its speed that one loses in a second.
  float drag = 0;
  /// Each takes one of them.
  std::vector<Color> colors;

  std::vector<Particle> particles;
  RandomGenerator random;
  bool streaming = false;
  float streamed = 0;
  float owed = 0;
  DrawList list;

  void Advance(float seconds);
  void KeepRoom();

  ENGINE_TYPE(ParticleSystem);
};

} // namespace Engine
