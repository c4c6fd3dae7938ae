/*
 * Maps a class of profiles to its starting profile by the class's type pointer, so asking for a
 * base class does not find an entry made for a derived one.
 */
#include "foundation/savedata/DefaultProfilePool.h"

namespace Nimbrel::SaveData {

void DefaultProfilePool::AddProfiles(const std::vector<PoolEntry>& entries) {
  for (const auto& [type, profile] : entries) {
    // Entries ahead of the one that throws have already been added and stay in the pool.
    if (!type.Type())
      throw Engine::ArgumentException(fmt::format("There is no class of profiles named \"{}\".", type.TypeName()));
    contents[type.Type()] = profile;
  }
}

std::shared_ptr<DataProfile> DefaultProfilePool::GetAssociation(const Engine::Type& profileType) const {
  return contents.contains(&profileType) ? contents.at(&profileType) : nullptr;
}

std::vector<DefaultProfilePool::PoolEntry> DefaultProfilePool::GetAssociations() const {
  std::vector<PoolEntry> entries;
  for (const auto& [type, profile] : contents)
    entries.push_back({type, profile});
  return entries;
}

} // namespace Nimbrel::SaveData
