#pragma once

#include "engine/scene/Component.h"

namespace Kivo4 {

/// Marks, for tools, a class whose text field of that name holds an id.
struct GUIDTagPropertyAttribute {
  std::string field;
};

/// Gives its object an id by which code that cannot hold a reference to it, such as a tutorial step, finds it.
class GUIDTag : public Engine::Component {
public:
  const std::string& GUID() const { return guid; }

  /// The first object that came to life with this id, active or not, until any tag with the id is destroyed.
  static Engine::Ref<Engine::GameObject> Find(const std::string& guid);
  /// Searches the active objects instead.
  static Engine::Ref<Engine::GameObject> ForceFind(const std::string& guid);

private:
  void OnCreate() override;
  void OnDestroy() override;

  std::string guid;

  ENGINE_TYPE(GUIDTag);
};

} // namespace Kivo4
