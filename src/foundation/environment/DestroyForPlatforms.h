#pragma once

#include "engine/scene/Component.h"
#include "foundation/environment/PlatformFlags.h"

namespace Nimbrel::Management {

/// Deactivates its object, despite the name, whenever it is enabled on one of the given platforms.
class DestroyForPlatforms : public Engine::Component {
public:
  PlatformFlags DestroyOnPlatforms() const { return destroyOnPlatforms; }
  void SetDestroyOnPlatforms(PlatformFlags value) { destroyOnPlatforms = value; }

  /// These two are for build tooling and change nothing while the game runs.
  bool DebugEnable() const { return debugEnable; }
  void SetDebugEnable(bool value) { debugEnable = value; }
  bool RemoveComponentWhenValid() const { return removeComponentWhenValid; }
  void SetRemoveComponentWhenValid(bool value) { removeComponentWhenValid = value; }

private:
  void OnEnable() override;

  bool debugEnable = false;
  bool removeComponentWhenValid = true;
  PlatformFlags destroyOnPlatforms;

  ENGINE_TYPE(DestroyForPlatforms);
};

} // namespace Nimbrel::Management
