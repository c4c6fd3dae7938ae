/*
 * Keeps a map from name to loaded profile in front of the files that the base class reads and
 * writes. `GetProfile` fills the map; saving, closing and the remote save callback work only on
 * what is in it. A profile enters with this manager's save handler attached, and closing takes the
 * handler off before the entry is erased. `DeleteProfileData` works on the disk alone.
 */
#include "foundation/savedata/MultiDataManager.h"

#include "engine/base/Log.h"
#include "engine/reflect/Register.h"
#include "engine/storage/Files.h"
#include "foundation/objects/DisplayText.h"
#include "foundation/savedata/DataIOUtility.h"

using namespace Engine;

namespace Nimbrel::SaveData {

// `CreateDefaultAsset` is left off, so without a stored asset `Instance` gives none.
ENGINE_REGISTER(MultiDataManager, type) {
  type.Base<ScriptableSingleton>()
      .Declare(Singleton::ScriptableSingletonAttribute{.ResourcesPath = "Nimbrel/SaveData/MultiDataManager",
                                                       .DuplicateAsset = true})
      .Field("defaultDataProfiles", &MultiDataManager::defaultDataProfiles)
      .Field("debugOverrideDataProfiles", &MultiDataManager::debugOverrideDataProfiles);
}

std::shared_ptr<DataProfile> MultiDataManager::GetProfile(const Type& profileType, const std::string& name) {
  if (HasLoadedProfile(name)) {
    // The templated overload casts the result unchecked, so a loaded profile of another class has
    // to throw here. A subclass of the requested type passes.
    RequireType(*loadedProfiles[name], profileType);
    return loadedProfiles[name];
  }
  // `Establish` builds no path when there is a debug override, so a bad name would otherwise show
  // up only at the first save.
  if (RefusesName(name))
    return nullptr;
  // Each pool is built once. Later changes to the entry lists have no effect on it, and a pool set
  // through `SetDefaultDataProfiles` is kept.
  if (!defaultPool)
    defaultPool = DefaultProfilePool(defaultDataProfiles);
  if (!overridePool)
    overridePool = DefaultProfilePool(debugOverrideDataProfiles);
  const Origins origins{overridePool->GetAssociation(profileType), defaultPool->GetAssociation(profileType)};
  auto profile = Establish(profileType, name, origins, fmt::format("'{}' for '{}'", profileType.Name(), name));
  // A failed load is not remembered, so the next call tries again.
  if (profile)
    loadedProfiles[name] = profile;
  return profile;
}

bool MultiDataManager::HasProfileData(const std::string& name) const {
  return HasLoadedProfile(name) || (!RefusesName(name) && Files::Exists(PathOf(name)));
}

bool MultiDataManager::SaveProfile(const std::string& name) {
  if (HasLoadedProfile(name))
    return Save(*loadedProfiles[name], name, name);
  Log::Error("{} is unable to save the profile '{}' as there is no active profile with this name", DisplayText(this),
             name);
  return false;
}

bool MultiDataManager::CloseProfile(const std::string& name, bool saveBeforeClose) {
  if (!HasLoadedProfile(name)) {
    Log::Error("{} is unable to close the profile '{}' as there is no active profile with this name", DisplayText(this),
               name);
    return false;
  }
  if (saveBeforeClose && !SaveProfile(name)) {
    LogNotClosed(name);
    return false;
  }
  LetGo(*loadedProfiles[name]);
  loadedProfiles.erase(name);
  return true;
}

bool MultiDataManager::SaveAllProfiles() {
  // `&=` still calls `SaveProfile` after a failure, where `&&` would skip the remaining profiles.
  bool all = true;
  for (const auto snapshot = loadedProfiles; const auto& [name, profile] : snapshot)
    all &= SaveProfile(name);
  return all;
}

bool MultiDataManager::CloseAllProfiles(bool saveBeforeClose) {
  // `CloseProfile` erases from the map, so the loop runs over a copy, which also keeps `name`
  // valid during the erase.
  for (const auto snapshot = loadedProfiles; const auto& [name, profile] : snapshot)
    CloseProfile(name, saveBeforeClose);
  // Profiles that could not be saved are still in the map, so an empty map means success, also
  // when nothing was loaded.
  return loadedProfiles.empty();
}

bool MultiDataManager::DeleteProfileData() {
  // Uses the present folder and extension, so files saved under earlier settings are not found.
  const auto files =
      Files::List(DataIOUtility::GetStorageFolder(DataStorageSubDirectory()), "." + DataStorageExtension());
  bool all = !files.empty();
  for (const auto& file : files) {
    try {
      Files::Delete(file);
    } catch (...) {
      Log::Error("Unable to delete the identified profile file '{}'. ERROR: {}", file.string(),
                 Error::Current().ToString());
      all = false;
    }
  }
  return all;
}

void MultiDataManager::OnUnloaded() {
  // An object that is not the registered instance leaves its profiles alone. The check must come
  // before the base call, which clears the instance.
  if (IsInstance() && SaveActiveOnDestroy()) {
    CloseAllProfiles();
  } else if (IsInstance()) {
    for (const auto& [name, profile] : loadedProfiles)
      LetGo(*profile);
  }
  ScriptableSingleton::OnUnloaded();
}

bool MultiDataManager::ManageRemoteSaveCallback(DataProfile& profile) {
  // Matched by address, so the callback does not depend on the name the profile itself carries.
  for (const auto& [name, loaded] : loadedProfiles)
    if (loaded.get() == &profile)
      return SaveProfile(std::string(name));
  throw Exception(fmt::format("{} was unable to handle the remote saving of '{}' as it was not included in the loaded "
                              "profiles. This should not happen",
                              DisplayText(this), DisplayText(&profile)));
}

} // namespace Nimbrel::SaveData
