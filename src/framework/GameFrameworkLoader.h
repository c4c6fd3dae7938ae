#pragma once

#include "engine/content/AssetReference.h"
#include "engine/scene/Component.h"

namespace Kivo4::Framework {

/// In the boot scene: settles the content version, creates the framework object, and then destroys its own object.
class GameFrameworkLoader : public Engine::Component {
private:
  void OnStart() override { Load().Detach(); }

  Engine::Task<> Load();
  /// False when every try has failed.
  Engine::Task<bool> InstantiateGameFramework();

  Engine::AssetReference gameFrameworkPrefab;

  ENGINE_TYPE(GameFrameworkLoader);
};

} // namespace Kivo4::Framework
