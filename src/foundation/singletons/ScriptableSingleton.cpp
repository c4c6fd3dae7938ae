/*
 * Finds or makes the asset behind a singleton type, as the declaration on that type directs. A
 * stored asset is either used itself and pinned, or cloned; clones and new defaults are hooked to
 * the quit event. `ScriptableSingleton::Instance` calls this whenever it holds no asset.
 */
#include "foundation/singletons/ScriptableSingleton.h"

#include "engine/base/Log.h"
#include "engine/content/Assets.h"
#include "engine/scene/Application.h"

using namespace Engine;

namespace Nimbrel::Singleton {
namespace {

/// The cache knows nothing of an asset that was made here, so it would not tell it of the quit.
std::shared_ptr<Asset> UnloadedAtQuit(const std::shared_ptr<Object>& made, std::string name) {
  const auto asset = std::static_pointer_cast<Asset>(made);
  asset->SetName(std::move(name));
  // The handler captures a reference, not the shared pointer, so the event does not keep the asset
  // alive.
  App().OnQuitting += {asset.get(), [&asset = *asset] { Guarded([&] { asset.OnUnloaded(); }); }};
  return asset;
}

} // namespace

std::shared_ptr<Asset> LoadSingletonAsset(const Type& type) {
  const auto* descriptor = type.Declaration<ScriptableSingletonAttribute>(false);
  if (!descriptor)
    throw NullReferenceException(
        fmt::format("ScriptableSingleton type {} doesn't have a ScriptableSingletonAttribute descriptor attribute "
                    "assigned. Add one to define how the data should be loaded",
                    type.Name()));

  // Looking first lets a missing asset lead to the warning and the default instead of a load.
  if (Assets::Find(descriptor->ResourcesPath, type)) {
    const auto stored = Assets::Load(descriptor->ResourcesPath, type);
    if (descriptor->DuplicateAsset)
      return UnloadedAtQuit(CloneObject(*stored), stored->Name());
    // Here the stored object itself is the instance, so changes made while running are changes to
    // it.
    Assets::Pin(*stored);
    return stored;
  }

  Log::Warning("No singleton asset of type '{}' could be found in the resources at '{}' to be used for the singleton "
               "base. {}",
               type.Name(), descriptor->ResourcesPath,
               descriptor->CreateDefaultAsset ? "Creating a default..." : "Add one to to use");
  // After none the caller's slot stays empty, so the next `Instance` call searches again.
  return descriptor->CreateDefaultAsset ? UnloadedAtQuit(type.Create(), type.Name()) : nullptr;
}

} // namespace Nimbrel::Singleton
