#pragma once

#include "engine/scene/Component.h"

namespace Nimbrel::Environment {

/// Destroys its object when it is enabled in one of the named build environments.
class DestroyForEnvironment : public Engine::Component {
public:
  const std::vector<std::string>& DestroyForEnvironments() const { return destroyForEnvironments; }
  void SetDestroyForEnvironments(std::vector<std::string> names) { destroyForEnvironments = std::move(names); }

private:
  void OnEnable() override;

  std::vector<std::string> destroyForEnvironments;

  ENGINE_TYPE(DestroyForEnvironment);
};

} // namespace Nimbrel::Environment
