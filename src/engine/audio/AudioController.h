#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// Gets cues ready while the game is loading, so that decoding a tune never holds up a frame of play.
class AudioController final : public Component {
private:
  void OnCreate() override;

  std::vector<std::string> preload;

  ENGINE_TYPE(AudioController);
};

} // namespace Engine
