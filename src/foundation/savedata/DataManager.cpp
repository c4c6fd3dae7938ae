/*
 * Holds one loaded profile and ties it to one file: the first request establishes it, later
 * requests get the same object, and closing lets it go. A direct save, a save on closing and a
 * save asked of the profile itself all end in SaveProfile, which writes the held profile and
 * nothing else.
 */
#include "foundation/savedata/DataManager.h"

#include "engine/base/Log.h"
#include "engine/reflect/Register.h"
#include "engine/storage/Files.h"
#include "foundation/objects/DisplayText.h"

using namespace Engine;

namespace Nimbrel::SaveData {

ENGINE_REGISTER(DataManager, type) {
  type.Base<ScriptableSingleton>()
      .Declare(Singleton::ScriptableSingletonAttribute{.ResourcesPath = "Nimbrel/SaveData/DataManager",
                                                       .DuplicateAsset = true})
      .Field("dataFileName", &DataManager::dataFileName)
      .Field("defaultDataProfile", &DataManager::defaultDataProfile)
      .Field("debugOverrideDataProfile", &DataManager::debugOverrideDataProfile);
}

// When nothing could be established the member stays null, so the next call tries again.
std::shared_ptr<DataProfile> DataManager::GetProfile(const Type& profileType) {
  if (loadedProfile)
    RequireType(*loadedProfile, profileType);
  else
    loadedProfile = Establish(profileType, dataFileName, {debugOverrideDataProfile, defaultDataProfile},
                              fmt::format("'{}'", profileType.Name()));
  return loadedProfile;
}

bool DataManager::HasProfileData() const {
  return loadedProfile || Files::Exists(PathOf(dataFileName));
}

bool DataManager::SaveProfile() {
  if (loadedProfile)
    return Save(*loadedProfile, dataFileName, DisplayText(loadedProfile.get()));
  Log::Error("{} is unable to save the active profile as there is no active profile", DisplayText(this));
  return false;
}

bool DataManager::CloseProfile(bool saveBeforeClose) {
  if (!loadedProfile)
    return false;
  // A failed save returns before anything is released, so the values are still there for another
  // try; passing false discards them.
  if (saveBeforeClose && !SaveProfile()) {
    LogNotClosed(DisplayText(loadedProfile.get()));
    return false;
  }
  // The member is emptied before LetGo runs, while the temporary pointer keeps the profile alive
  // until that call is over.
  LetGo(*std::exchange(loadedProfile, nullptr));
  return true;
}

bool DataManager::DeleteProfileData() {
  const auto path = PathOf(dataFileName);
  try {
    // With no file to delete, the answer depends on the folder alone, so clearing twice succeeds
    // both times.
    return Files::Delete(path) || std::filesystem::is_directory(path.parent_path());
  } catch (...) {
    Log::Error("Unable to clear the file at '{}'. ERROR: {}", path.string(), Error::Current().ToString());
    return false;
  }
}

void DataManager::OnUnloaded() {
  if (IsInstance() && loadedProfile) {
    if (SaveActiveOnDestroy())
      CloseProfile();
    else
      LetGo(*loadedProfile);
  }
  ScriptableSingleton::OnUnloaded();
}

bool DataManager::ManageRemoteSaveCallback(DataProfile& profile) {
  // Compares identity, not content, so a clone is refused. SaveProfile ignores the argument and
  // would otherwise report success for a profile it had not written.
  if (&profile != loadedProfile.get())
    throw Exception(fmt::format(
        "{} was unable to handle the remote saving of '{}' as it is not the loaded profile. This should not happen",
        DisplayText(this), DisplayText(&profile)));
  return SaveProfile();
}

} // namespace Nimbrel::SaveData
