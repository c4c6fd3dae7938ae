#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Sprite;
class SpriteRenderer;
} // namespace Engine

namespace Kivo4 {

/// A flip-book on its object's `SpriteRenderer`, which is hidden until it plays.
class ImageSequence : public Engine::Component {
public:
  void Play();

private:
  void OnEnable() override;
  void OnUpdate() override;
  Engine::Ref<Engine::SpriteRenderer> Renderer() const;
  void Show(int frame);

  std::vector<std::shared_ptr<Engine::Sprite>> images;
  float frameDelay = 0;
  bool playOnAwake = false;
  bool loop = false;
  /// Holds over `loop`.
  bool hideOnFinished = false;

  int count = 0;
  float duration = 0;
  bool playing = false;

  ENGINE_TYPE(ImageSequence);
};

} // namespace Kivo4
