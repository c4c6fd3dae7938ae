#pragma once

#include "engine/scene/Component.h"

namespace Kivo4 {

/// Marks an object as one of the cast.
class Character : public Engine::Component {
  ENGINE_TYPE(Character);
};

/// Whether beans are corrected after animation now: always, except in a round. There they are only while its outro
/// shows the lives or the final score.
bool RigCorrectionsApply();

} // namespace Kivo4
