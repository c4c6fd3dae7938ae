#pragma once

#include "engine/base/Json.h"
#include "engine/reflect/Type.h"

namespace Nimbrel::GameFramework {

/// The base of what the global game state holds: plain records of the game's state, with fields and no behaviour
/// that making one could set off. A stored bag can name no other class.
class GameStateData : public Engine::Object {
  ENGINE_TYPE(GameStateData);
};

/// At most one object of each registered class, made on first use. Their registered fields are what is saved.
class GlobalGameState {
public:
  template <std::derived_from<GameStateData> T> static std::shared_ptr<T> GetData() {
    return std::static_pointer_cast<T>(GetData(Engine::TypeOf<T>()));
  }

  /// A list of the objects, each with its class under "$type".
  static Engine::Json SerializeData();
  /// Replaces all objects, or throws and changes nothing. JSON null leaves none, and a class that is not a
  /// `GameStateData` is refused.
  static void DeserializeData(std::string_view json);

private:
  static std::shared_ptr<Engine::Object> GetData(const Engine::Type& type);
};

} // namespace Nimbrel::GameFramework
