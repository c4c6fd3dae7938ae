#pragma once

#include "core/constants/GameConstants.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

namespace Kivo4 {

/// The store, adverts and analytics need the managers of the initial scene, so they stay off when a developer starts
/// the game in a minigame's scene. Logs that `what` is left out.
inline bool MayLoad(std::string_view what) {
  if (Engine::Scenes::Active()->Name() == GameConstants::GameInitSceneName)
    return true;
  Engine::Log::Info("Will not load {}. This should only happen if the game is started directly from a minigame scene.",
                    what);
  return false;
}

} // namespace Kivo4
