#pragma once

#include "engine/base/AppStatic.h"
#include "engine/content/Asset.h"
#include "engine/reflect/Type.h"

namespace Nimbrel::Singleton {

/// Declares where a `ScriptableSingleton` is stored. It is not inherited.
struct ScriptableSingletonAttribute {
  /// The asset's key.
  std::string ResourcesPath;
  /// When none is stored.
  bool CreateDefaultAsset = false;
  /// Changes made while running then never reach the stored asset.
  bool DuplicateAsset = false;
};

/// The asset that the declaration on `type` describes, or none.
std::shared_ptr<Engine::Asset> LoadSingletonAsset(const Engine::Type& type);

/// A settings asset `T` that is loaded on first use and stays until it is unloaded, at the latest at quit.
///
///     type.Base<ScriptableSingleton<Ads>>().Declare(ScriptableSingletonAttribute{"Nimbrel/Ads"});
template <class T, class AssetBase = Engine::Asset> class ScriptableSingleton : public AssetBase {
public:
  /// None, with a warning each time, when nothing is stored and no default is asked for.
  static Engine::Ref<T> Instance() {
    if (!*instance)
      *instance = std::static_pointer_cast<T>(LoadSingletonAsset(Engine::TypeOf<T>()));
    return *instance;
  }
  static bool HasInstance() { return *instance != nullptr; }

  /// An override calls this last: it may free the asset.
  void OnUnloaded() override {
    if (IsInstance())
      instance->reset();
  }

protected:
  bool IsInstance() const { return instance->get() == this; }

private:
  static inline Engine::AppStatic<std::shared_ptr<T>> instance;
};

} // namespace Nimbrel::Singleton
