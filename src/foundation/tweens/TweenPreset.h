#pragma once

#include "engine/content/Asset.h"
#include "foundation/tweens/TweenData.h"

namespace Nimbrel::Tweening {

/// A description that entries share by its key.
class TweenPreset final : public Engine::Asset {
public:
  const TweenData& Tween() const { return tween; }

private:
  TweenData tween;

  ENGINE_TYPE(TweenPreset);
};

} // namespace Nimbrel::Tweening
