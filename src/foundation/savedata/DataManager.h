#pragma once

#include "foundation/savedata/ProfileManager.h"
#include "foundation/singletons/ScriptableSingleton.h"

namespace Nimbrel::SaveData {

/// Keeps one profile in one file of the data folder.
class DataManager : public Singleton::ScriptableSingleton<DataManager, ProfileManager> {
public:
  /// Without the extension; also the profile's name.
  const std::string& DataFileName() const { return dataFileName; }
  void SetDataFileName(std::string value) { dataFileName = std::move(value); }
  const std::shared_ptr<DataProfile>& DefaultDataProfile() const { return defaultDataProfile; }
  void SetDefaultDataProfile(std::shared_ptr<DataProfile> value) { defaultDataProfile = std::move(value); }

  /// Loads it on first use; none when its file cannot be read. Throws when the loaded one is of another class.
  std::shared_ptr<DataProfile> GetProfile(const Engine::Type& profileType);
  template <std::derived_from<DataProfile> Profile = DataProfile> std::shared_ptr<Profile> GetProfile() {
    return std::static_pointer_cast<Profile>(GetProfile(Engine::TypeOf<Profile>()));
  }

  bool HasLoadedProfile() const { return loadedProfile != nullptr; }
  /// Loaded or on disk.
  bool HasProfileData() const;
  bool SaveProfile();
  /// A profile that cannot be saved stays loaded.
  bool CloseProfile(bool saveBeforeClose = true);
  /// True whenever the folder exists and the file is gone afterwards. The loaded profile stays.
  bool DeleteProfileData();

  void OnUnloaded() override;

private:
  bool ManageRemoteSaveCallback(DataProfile& profile) override;

  std::string dataFileName = "default";
  std::shared_ptr<DataProfile> defaultDataProfile;
  std::shared_ptr<DataProfile> debugOverrideDataProfile;
  std::shared_ptr<DataProfile> loadedProfile;

  ENGINE_TYPE(DataManager);
};

} // namespace Nimbrel::SaveData
