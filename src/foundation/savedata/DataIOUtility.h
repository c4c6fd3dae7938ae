#pragma once

#include "foundation/savedata/DataProfile.h"

#include <filesystem>

namespace Nimbrel::SaveData {

class DataProcessingBlock;
class IProfileSerialiser;

ENGINE_EXCEPTION(InvalidCastException);

/// Reads, writes and clones profiles. A damaged file, or one under other keys, throws.
namespace DataIOUtility {

/// None brings back the default.
void SetProfileSerialiser(std::shared_ptr<IProfileSerialiser> serialiser);

std::filesystem::path GetStorageFolder(std::string_view subDirectory);
std::filesystem::path GetStoragePath(std::string_view name, std::string_view extension, std::string_view subDirectory);

/// The bytes of a save file.
std::string EncodeProfile(DataProfile& profile, const DataProcessingBlock* processingBlock = nullptr);
/// None when `profileType` is no class of profiles.
std::shared_ptr<DataProfile> DecodeProfile(std::string bytes, const Engine::Type& profileType,
                                           const DataProcessingBlock* processingBlock = nullptr);

/// A save that fails leaves the old file whole.
void SaveProfile(const std::filesystem::path& filePath, DataProfile& profile,
                 const DataProcessingBlock* processingBlock = nullptr);
/// Throws `FileNotFoundException` when there is no file.
std::shared_ptr<DataProfile> LoadProfile(const std::filesystem::path& filePath, const Engine::Type& profileType,
                                         const DataProcessingBlock* processingBlock = nullptr);
template <std::derived_from<DataProfile> Profile>
std::shared_ptr<Profile> LoadProfile(const std::filesystem::path& filePath,
                                     const DataProcessingBlock* processingBlock = nullptr) {
  return std::static_pointer_cast<Profile>(LoadProfile(filePath, Engine::TypeOf<Profile>(), processingBlock));
}

/// None, with an error line, when `base` is no `profileType`.
std::shared_ptr<DataProfile> CloneProfileFromBase(const DataProfile& base, const Engine::Type& profileType);

} // namespace DataIOUtility

} // namespace Nimbrel::SaveData
