#pragma once

#include "engine/content/Asset.h"
#include "engine/reflect/Record.h"

namespace Nimbrel::Objects {

class SerialisableInterfaceBase {
public:
  /// An asset is kept loaded; a scene object is only watched.
  void SetReference(const Engine::Ref<Engine::Object>& object) {
    reference = object;
    asset = object ? object->SharedAs<Engine::Asset>() : nullptr;
  }

  void RemapReferences(Engine::Remapper& remapper) { Engine::RemapReferences(reference, remapper); }

protected:
  Engine::Ref<Engine::Object> reference;

private:
  std::shared_ptr<Engine::Asset> asset;
};

/// An authored reference to whatever implements `T`, which code may override. In content it is a reference to a
/// component, or `{"asset": "Key"}`.
template <class T> class SerialisableInterface : public SerialisableInterfaceBase {
public:
  static const Engine::Type& GetInterfaceType() { return Engine::TypeOf<T>(); }

  Engine::Ref<T> Interface() const { return overrideInterface ? overrideInterface : reference.template As<T>(); }
  /// None brings back the authored one. The caller keeps the override alive.
  void SetInterface(Engine::Ref<T> value) { overrideInterface = std::move(value); }

  operator Engine::Ref<T>() const { return Interface(); }
  explicit operator bool() const { return static_cast<bool>(Interface()); }

  void ReadJson(const Engine::JsonReader& reader) {
    if (reader.IsObject())
      SetReference(reader.RequiredMember("asset").As<std::shared_ptr<Engine::Asset>>());
    else
      SetReference(Engine::ReadReference(reader, GetInterfaceType()));
  }

private:
  Engine::Ref<T> overrideInterface;
};

} // namespace Nimbrel::Objects
