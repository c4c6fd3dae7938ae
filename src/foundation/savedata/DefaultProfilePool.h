#pragma once

#include "foundation/savedata/DataProfile.h"
#include "foundation/savedata/DataProfileType.h"

namespace Nimbrel::SaveData {

/// The profile to start from for each class of profiles.
class DefaultProfilePool {
public:
  struct PoolEntry {
    DataProfileType type;
    std::shared_ptr<DataProfile> profile;

    ENGINE_RECORD(type, profile);
  };

  DefaultProfilePool() = default;
  explicit DefaultProfilePool(const std::vector<PoolEntry>& entries) { AddProfiles(entries); }

  /// A later entry for a class replaces an earlier. Throws `ArgumentException` for one that names no class.
  void AddProfiles(const std::vector<PoolEntry>& entries);
  void AddProfile(const std::shared_ptr<DataProfile>& profile) {
    contents[&Engine::Ref<DataProfile>(profile)->GetType()] = profile;
  }
  void Clear() { contents.clear(); }

  /// For exactly this class, or none.
  std::shared_ptr<DataProfile> GetAssociation(const Engine::Type& profileType) const;
  template <class Profile> std::shared_ptr<Profile> GetAssociation() const {
    return std::dynamic_pointer_cast<Profile>(GetAssociation(Engine::TypeOf<Profile>()));
  }
  std::vector<PoolEntry> GetAssociations() const;

private:
  Engine::OrderedMap<const Engine::Type*, std::shared_ptr<DataProfile>> contents;
};

} // namespace Nimbrel::SaveData
