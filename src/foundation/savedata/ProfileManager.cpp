/*
 * Turns profile names into paths and moves profiles between their files and memory for the
 * managers that derive from it. `Establish` picks a source, then marks the profile as managed and
 * attaches the save handler; `LetGo` reverses both, so a manager has to call it when it gives up a
 * profile. Errors while loading or saving are caught, logged and returned as none or false,
 * whereas `RequireType` throws to the caller.
 */
#include "foundation/savedata/ProfileManager.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Register.h"
#include "engine/storage/Files.h"
#include "foundation/objects/DisplayText.h"
#include "foundation/savedata/DataIOUtility.h"

using namespace Engine;

namespace Nimbrel::SaveData {
namespace {

// Clones `original` into the requested type, or creates an empty profile when there is none.
// Either way the post-deserialisation step runs, although no file was read.
std::shared_ptr<DataProfile> MakeFresh(const Type& profileType, const DataProfile* original) {
  // The cast of the created object is unchecked, so an unrelated type must be stopped first.
  if (!original && !profileType.Is<DataProfile>())
    throw InvalidCastException(profileType.Name() + " is not a DataProfile.");
  const auto profile = original ? DataIOUtility::CloneProfileFromBase(*original, profileType)
                                : std::static_pointer_cast<DataProfile>(profileType.Create());
  if (profile)
    profile->ProcessPostDeserialisation();
  return profile;
}

} // namespace

ENGINE_REGISTER(ProfileManager, type) {
  type.Base<Asset>()
      .Field("dataStorageSubDirectory", &ProfileManager::dataStorageSubDirectory)
      .Field("dataStorageExtension", &ProfileManager::dataStorageExtension)
      .Field("saveActiveOnDestroy", &ProfileManager::saveActiveOnDestroy)
      .Field("processProfileSaves", &ProfileManager::processProfileSaves)
      .Field("processingBlock", &ProfileManager::processingBlock);
}

std::filesystem::path ProfileManager::PathOf(std::string_view name) const {
  // With the extension "data", the names `slots\a` and `slots/a` both become `slots/a.data`. This
  // happens before `Inside` judges the path.
  const std::string file = Replace(fmt::format("{}.{}", name, dataStorageExtension), "\\", "/");
  return Files::Inside(DataIOUtility::GetStorageFolder(dataStorageSubDirectory), file);
}

bool ProfileManager::RefusesName(std::string_view name) const {
  try {
    // Called only for its exception; the path is dropped. Exceptions other than
    // `ArgumentException` pass through to the caller.
    PathOf(name);
    return false;
  } catch (const ArgumentException& error) {
    Log::Error("{} refuses the profile '{}', whose file would lie outside its folder. ERROR: {}", DisplayText(this),
               name, error.what());
    return true;
  }
}

std::shared_ptr<DataProfile> ProfileManager::Establish(const Type& profileType, const std::string& name,
                                                       const Origins& origins, std::string_view logged) {
  std::shared_ptr<DataProfile> profile;
  try {
    // An override leaves an existing file unread, but a later save still writes to that file's
    // path.
    if (!origins.debugOverride)
      profile = DataIOUtility::LoadProfile(PathOf(name), profileType, processingBlock.get());
  } catch (const FileNotFoundException&) {
    // Nothing has been saved yet.
  } catch (...) {
    // Returns none instead of a fresh profile, because saving a fresh one would overwrite the file
    // that could not be read.
    Log::Error("{} is unable to load a profile of type {}. ERROR: {}", DisplayText(this), logged,
               Error::Current().ToString());
    return nullptr;
  }
  // Reached for an override, for a missing file and for a load that returned none. With neither
  // override nor default, the profile is created from its type. Exceptions from here on are not
  // caught.
  if (!profile)
    profile = MakeFresh(profileType, (origins.debugOverride ? origins.debugOverride : origins.defaults).get());
  if (profile) {
    profile->SetName(name);
    profile->SetIsManaged(true);
    profile->AddSaveHandler({this, &ProfileManager::ManageRemoteSaveCallback});
  }
  return profile;
}

void ProfileManager::RequireType(const DataProfile& loaded, const Type& profileType) const {
  // The exact type and its subclasses pass.
  if (!loaded.GetType().Is(profileType))
    throw InvalidCastException(fmt::format("{} is unable to load the profile '{}' as the type '{}'", DisplayText(this),
                                           DisplayText(&loaded), profileType.Name()));
}

bool ProfileManager::Save(DataProfile& profile, std::string_view name, std::string_view logged) const {
  // The path is built inside the `try` too, so a refused name is logged and reported as false like
  // a failed write.
  try {
    if (processProfileSaves)
      DataIOUtility::SaveProfile(PathOf(name), profile, processingBlock.get());
    return true;
  } catch (...) {
    Log::Error("{} is unable to save the profile '{}' as an error occurred. ERROR: {}", DisplayText(this), logged,
               Error::Current().ToString());
    return false;
  }
}

void ProfileManager::LogNotClosed(std::string_view logged) const {
  Log::Error("{} was unable to save the profile '{}' while closing it. Profile was not closed", DisplayText(this),
             logged);
}

void ProfileManager::LetGo(DataProfile& profile) {
  // Must name the same object and method as the handler added in `Establish`. Others who hold the
  // profile can go on using it, but its saves no longer come here.
  profile.RemoveSaveHandler({this, &ProfileManager::ManageRemoteSaveCallback});
  profile.SetIsManaged(false);
}

} // namespace Nimbrel::SaveData
