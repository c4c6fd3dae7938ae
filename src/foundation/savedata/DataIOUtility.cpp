/*
 * Turns a profile into the bytes of a save file and back, and moves those bytes to and from disk.
 * Saving runs the profile's pre-serialisation hook, then the serialiser, then the optional
 * processing block; loading undoes the block, deserialises and runs the post-deserialisation hook.
 * Both directions pick up the serialiser from one shared slot at the moment of the call, so a file
 * has to be read with a serialiser and block that match the ones it was written with.
 */
#include "foundation/savedata/DataIOUtility.h"

#include "engine/base/AppStatic.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/storage/Files.h"
#include "foundation/objects/DisplayText.h"
#include "foundation/savedata/DataProcessors.h"
#include "foundation/savedata/ProfileSerialisers.h"

using namespace Engine;

namespace Nimbrel::SaveData::DataIOUtility {
namespace {

AppStatic<std::shared_ptr<IProfileSerialiser>> profileSerialiser;

// The fallback is made per call and not put in the slot, so an empty slot keeps meaning "use the
// default".
std::shared_ptr<IProfileSerialiser> InstalledSerialiser() {
  return *profileSerialiser ? *profileSerialiser : std::make_shared<JsonUtilityProfileSerialiser>();
}

std::string ClassName(const IProfileSerialiser& serialiser) {
  return Type::Of(typeid(serialiser)).Name();
}

} // namespace

void SetProfileSerialiser(std::shared_ptr<IProfileSerialiser> serialiser) {
  *profileSerialiser = std::move(serialiser);
}

// Backslashes become slashes so that "Saves\Slot1" means two nested folders on platforms where a
// backslash is an ordinary character too.
std::filesystem::path GetStorageFolder(std::string_view subDirectory) {
  return DataFolder() / Replace(subDirectory, "\\", "/");
}

std::filesystem::path GetStoragePath(std::string_view name, std::string_view extension, std::string_view subDirectory) {
  return GetStorageFolder(subDirectory) / Replace(fmt::format("{}.{}", name, extension), "\\", "/");
}

std::string EncodeProfile(DataProfile& profile, const DataProcessingBlock* processingBlock) {
  // Has to come before the serialiser: it copies the live keyed values into the list that is
  // written. Without it, values changed since the last save would be missing from the file.
  profile.ProcessPreSerialisation();
  const auto serialiser = InstalledSerialiser();
  std::string bytes;
  if (!serialiser->SerialiseProfile(bytes, profile))
    throw ProfileSerialiserException(fmt::format("Unable to serialise the data '{}' via the serialiser interface '{}'",
                                                 DisplayText(&profile), ClassName(*serialiser)));
  return processingBlock ? processingBlock->Wrap(std::move(bytes)) : bytes;
}

std::shared_ptr<DataProfile> DecodeProfile(std::string bytes, const Type& profileType,
                                           const DataProcessingBlock* processingBlock) {
  // Checked before anything is created, because the static cast below does no check of its own.
  if (!profileType.Is<DataProfile>())
    return nullptr;
  const auto profile = std::static_pointer_cast<DataProfile>(profileType.Create());
  const auto serialiser = InstalledSerialiser();
  if (!serialiser->DeserialiseProfile(processingBlock ? processingBlock->Unwrap(std::move(bytes)) : bytes, *profile))
    throw ProfileSerialiserException(
        fmt::format("Unable to deserialise data for profile of type '{}' via the serialiser interface '{}'",
                    profileType.FullName(), ClassName(*serialiser)));
  profile->ProcessPostDeserialisation();
  return profile;
}

void SaveProfile(const std::filesystem::path& filePath, DataProfile& profile,
                 const DataProcessingBlock* processingBlock) {
  // The encoding is complete before the write begins, so a serialiser or block that throws leaves
  // the file untouched.
  Files::Write(filePath, EncodeProfile(profile, processingBlock));
}

std::shared_ptr<DataProfile> LoadProfile(const std::filesystem::path& filePath, const Type& profileType,
                                         const DataProcessingBlock* processingBlock) {
  return DecodeProfile(Files::Read(filePath), profileType, processingBlock);
}

std::shared_ptr<DataProfile> CloneProfileFromBase(const DataProfile& base, const Type& profileType) {
  if (base.GetType().Is(profileType))
    return Clone(base);
  Log::Error("DataIOUtility is unable to clone the base profile '{}' for use as type '{}' as they are non-compatible",
             DisplayText(&base), profileType.Name());
  return nullptr;
}

} // namespace Nimbrel::SaveData::DataIOUtility
