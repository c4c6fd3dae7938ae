#include "engine/render/ParticleSystem.h"

#include "engine/base/AppStatic.h"
#include "engine/reflect/Register.h"
#include "engine/render/View.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Time.h"

namespace Engine {
namespace {

constexpr int mostParticles = 500;

struct Shared {
  std::shared_ptr<Sprite> dot =
      Sprite::FromSvg(R"(<svg viewBox="0 0 32 32"><circle cx="16" cy="16" r="15" fill="#fff"/></svg>)");
  RandomGenerator seeds;
};
AppStatic<Shared> shared;

/// The corners of the particles of one system, worked out again in every frame into the room of the last.
std::vector<Vertex2D>& Corners() {
  thread_local std::vector<Vertex2D> corners;
  return corners;
}

} // namespace

ENGINE_REGISTER(ParticleSystem, type) {
  type.Base<Renderer>()
      .Field("sprite", &ParticleSystem::sprite)
      .Field("playOnEnable", &ParticleSystem::playOnEnable)
      .Field("burst", &ParticleSystem::burst)
      .Field("rate", &ParticleSystem::rate)
      .Field("duration", &ParticleSystem::duration)
      .Field("prewarm", &ParticleSystem::prewarm)
      .Field("area", &ParticleSystem::area)
      .Field("spread", &ParticleSystem::spread)
      .Field("speed", &ParticleSystem::speed)
      .Field("lifetime", &ParticleSystem::lifetime)
      .Field("size", &ParticleSystem::size)
      .Field("growth", &ParticleSystem::growth)
      .Field("spin", &ParticleSystem::spin)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("drag", &ParticleSystem::drag)
      .Field("colors", &ParticleSystem::colors)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop)
      .Method("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  random = RandomGenerator(shared->seeds.Next());
  KeepRoom();
  if (playOnEnable)
    Play();
}

void ParticleSystem::KeepRoom() {
  // As many as one play of it has in the air at once, and their corners in its list, so that the frames of its first
  // burst allocate nothing. Its list is filled once with as many plain squares, which keep the most room, and emptied.
  const float streamed = rate * (duration > 0 ? std::min(duration, lifetime.y) : lifetime.y);
  const int most = std::min(mostParticles, burst + static_cast<int>(std::ceil(std::max(streamed, 0.f))) + 1);
  if (std::cmp_greater_equal(particles.capacity(), most))
    return;
  particles.reserve(static_cast<std::size_t>(most));
  std::vector<Vertex2D>& corners = Corners();
  corners.clear();
  for (int i = 0; i < most; ++i)
    for (const Vec2& unit : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)})
      corners.push_back({.position = unit + static_cast<float>(i), .uv = unit});
  list.AddQuads({}, corners);
  list.Clear();
  corners.clear();
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  Stop();
  particles.clear();
  list.Clear();
}

void ParticleSystem::Play() {
  streaming = true;
  streamed = owed = 0;
  constexpr float stride = 0.1f;
  for (int i = 0; prewarm && static_cast<float>(i) * stride < lifetime.y; ++i)
    Advance(stride);
  Emit(burst);
}

void ParticleSystem::Emit(int count) {
  const auto within = [this](Vec2 range) { return random.Range(range.x, range.y); };
  const float scale = std::abs(GetTransform().WorldScale().x);
  for (count = std::min(count, mostParticles - ParticleCount()); count > 0; --count) {
    const Vec3 offset = Vec3{random.Value(), random.Value(), random.Value()} - 0.5f;
    const float up = within({std::cos(glm::radians(spread)), 1}), around = glm::radians(within({0, 360}));
    const float out = std::sqrt(std::max(0.f, 1 - up * up));
    const Vec3 direction = GetTransform().Rotation() * Vec3(out * std::cos(around), up, out * std::sin(around));
    particles.push_back({.position = GetTransform().TransformPoint(offset * area),
                         .velocity = direction * within(speed) * scale,
                         .color = colors.empty() ? Color() : colors[random.Range(0, static_cast<int>(colors.size()))],
                         .size = within(size) * scale,
                         .angle = spin != 0 ? within({0, 360}) : 0,
                         .spin = within({-spin, spin}),
                         .age = 0,
                         .lifetime = std::max(within(lifetime), 0.01f)});
  }
}

void ParticleSystem::OnUpdate() {
  Advance(Time::Delta());
}

void ParticleSystem::Advance(float seconds) {
  for (Particle& particle : particles) {
    particle.velocity = (particle.velocity + gravity * seconds) * std::max(0.f, 1 - drag * seconds);
    particle.position += particle.velocity * seconds;
    particle.angle += particle.spin * seconds;
    particle.age += seconds;
  }
  std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
  if (!streaming || rate <= 0)
    return;
  owed += rate * seconds;
  const float due = std::floor(owed);
  owed -= due;
  Emit(static_cast<int>(due));
  streamed += seconds;
  streaming = duration <= 0 || streamed < duration;
}

bool ParticleSystem::Samples(const Texture& texture) const {
  return sprite && sprite->MadeFrom(texture);
}

void ParticleSystem::Collect(View& view) {
  // Its picture is made at the size of the largest particle that it can throw, as soon as it is in view, so that the
  // frames of a burst make none and send none to the device, nor do the next bursts.
  Sprite& picture = sprite ? *sprite : *shared->dot;
  const float longest = std::max(picture.Size().x, picture.Size().y);
  const Vec3 centre = GetTransform().Position();
  const float largest = std::max(size.x, size.y) * std::abs(GetTransform().WorldScale().x) * std::max(growth, 1.f);
  const TextureRegion region = picture.Region(std::min(largest * view.PixelsPerUnit(centre), 256.f) / longest);
  // A puff that has died out holds no picture, or an atlas page that has moved on would be kept for it.
  if (particles.empty()) {
    list.Clear();
    return;
  }
  const glm::mat3 viewToWorld = glm::transpose(glm::mat3(view.WorldToView()));

  // Particles move in every frame, and their corners are worked out again into room kept from the last.
  std::vector<Vertex2D>& corners = Corners();
  corners.clear();
  for (const Particle& particle : particles) {
    const float life = particle.age / particle.lifetime;
    const float extent = particle.size * Lerp(1.f, growth, life) * Clamp01(0.3f + particle.age * 8);
    const Color tint = color * particle.color * Color().WithAlpha(Clamp01((1 - life) * 3));
    const Quat turn = AngleAxis(particle.angle, {0, 0, 1});
    for (const Vec2& unit : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
      const Vec3 at =
          particle.position + viewToWorld * (turn * Vec3((unit - 0.5f) * picture.Size() / longest * extent, 0));
      corners.push_back(
          {.position = at, .uv = region.uv.Min() + unit * region.uv.Size(), .color = Color32::From(tint), .z = at.z});
    }
  }
  list.Clear();
  list.AddQuads({region.texture}, corners);
  view.Add(list, Mat4(1), centre, sortingOrder);
}

} // namespace Engine
