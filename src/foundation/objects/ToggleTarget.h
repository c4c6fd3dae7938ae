#pragma once

#include "engine/reflect/Record.h"

namespace Nimbrel::Objects {

/// A scene object or a component that can be switched on and off. In content it is a reference.
class ToggleTarget {
public:
  ToggleTarget() = default;
  explicit ToggleTarget(const Engine::Ref<Engine::Object>& object) { SetTarget(object); }

  /// Assets and transforms have no switch.
  static bool IsTypeUsable(const Engine::Ref<Engine::Object>& object);

  const Engine::Ref<Engine::Object>& Target() const { return target; }
  /// What is not usable is stored as none.
  void SetTarget(const Engine::Ref<Engine::Object>& object) { target = IsTypeUsable(object) ? object : nullptr; }
  bool Valid() const { return static_cast<bool>(target); }

  bool Enabled() const;
  void SetEnabled(bool value) const;

  std::string ToString() const;
  std::size_t GetHashCode() const { return target ? std::hash<Engine::Ref<Engine::Object>>()(target) : 0; }
  bool operator==(const ToggleTarget&) const = default;

  void ReadJson(const Engine::JsonReader& reader) { SetTarget(reader.As<Engine::Ref<Engine::Object>>()); }
  void RemapReferences(Engine::Remapper& remapper) { Engine::RemapReferences(target, remapper); }

private:
  Engine::Ref<Engine::Object> target;
};

} // namespace Nimbrel::Objects
