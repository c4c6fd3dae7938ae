#pragma once

#include "foundation/savedata/DefaultProfilePool.h"
#include "foundation/savedata/ProfileManager.h"
#include "foundation/singletons/ScriptableSingleton.h"

namespace Nimbrel::SaveData {

/// Keeps any number of profiles, each in a file of its name.
class MultiDataManager : public Singleton::ScriptableSingleton<MultiDataManager, ProfileManager> {
public:
  using PoolEntries = std::vector<DefaultProfilePool::PoolEntry>;

  static constexpr char DEFAULT_PROFILE_NAME[] = "default";

  PoolEntries DefaultDataProfiles() const { return defaultPool ? defaultPool->GetAssociations() : defaultDataProfiles; }
  void SetDefaultDataProfiles(const PoolEntries& entries) { defaultPool = DefaultProfilePool(entries); }

  /// Loads it on first use; none when its file cannot be read. Throws when the loaded one is of another class.
  std::shared_ptr<DataProfile> GetProfile(const Engine::Type& profileType,
                                          const std::string& name = DEFAULT_PROFILE_NAME);
  template <std::derived_from<DataProfile> Profile = DataProfile>
  std::shared_ptr<Profile> GetProfile(const std::string& name = DEFAULT_PROFILE_NAME) {
    return std::static_pointer_cast<Profile>(GetProfile(Engine::TypeOf<Profile>(), name));
  }

  bool HasLoadedProfile(const std::string& name = DEFAULT_PROFILE_NAME) const { return loadedProfiles.contains(name); }
  /// Loaded or on disk.
  bool HasProfileData(const std::string& name = DEFAULT_PROFILE_NAME) const;
  bool SaveProfile(const std::string& name = DEFAULT_PROFILE_NAME);
  /// A profile that cannot be saved stays loaded.
  bool CloseProfile(const std::string& name = DEFAULT_PROFILE_NAME, bool saveBeforeClose = true);

  /// These go on after a failure, and say whether there was none.
  bool SaveAllProfiles();
  bool CloseAllProfiles(bool saveBeforeClose = true);
  /// Deletes every file of its extension in its folder; false also when there is none. Loaded profiles stay.
  bool DeleteProfileData();

  void OnUnloaded() override;

private:
  bool ManageRemoteSaveCallback(DataProfile& profile) override;

  PoolEntries defaultDataProfiles;
  PoolEntries debugOverrideDataProfiles;
  /// Built from those two on first need.
  std::optional<DefaultProfilePool> defaultPool;
  std::optional<DefaultProfilePool> overridePool;
  Engine::OrderedMap<std::string, std::shared_ptr<DataProfile>> loadedProfiles;

  ENGINE_TYPE(MultiDataManager);
};

} // namespace Nimbrel::SaveData
