#pragma once

#include "foundation/savedata/DataProcessors.h"
#include "foundation/savedata/DataProfile.h"

#include <filesystem>

namespace Nimbrel::SaveData {

/// What `DataManager` and `MultiDataManager` share: where and how profiles are stored. Failures are logged.
class ProfileManager : public Engine::Asset {
public:
  const std::string& DataStorageSubDirectory() const { return dataStorageSubDirectory; }
  void SetDataStorageSubDirectory(std::string value) { dataStorageSubDirectory = std::move(value); }
  /// Without the dot.
  const std::string& DataStorageExtension() const { return dataStorageExtension; }
  void SetDataStorageExtension(std::string value) { dataStorageExtension = std::move(value); }
  /// Whether loaded profiles are saved at quit.
  bool SaveActiveOnDestroy() const { return saveActiveOnDestroy; }
  void SetSaveActiveOnDestroy(bool value) { saveActiveOnDestroy = value; }
  /// When off, a save writes nothing and reports success.
  bool ProcessProfileSaves() const { return processProfileSaves; }
  void SetProcessProfileSaves(bool value) { processProfileSaves = value; }
  const std::shared_ptr<DataProcessingBlock>& ProcessingBlock() const { return processingBlock; }
  void SetProcessingBlock(std::shared_ptr<DataProcessingBlock> value) { processingBlock = std::move(value); }

protected:
  /// Where a profile comes from, if not from its file.
  struct Origins {
    /// Cloned instead of reading the file.
    std::shared_ptr<DataProfile> debugOverride;
    /// Cloned when there is no file, but not when there is a damaged one.
    std::shared_ptr<DataProfile> defaults;
  };

  /// Throws `ArgumentException` for a name that would lead out of the storage folder.
  std::filesystem::path PathOf(std::string_view name) const;
  /// Logs an error that names the profile when `PathOf` would throw.
  bool RefusesName(std::string_view name) const;
  /// Reads, clones or makes the profile and takes charge of it. `logged` says in errors what was asked for.
  std::shared_ptr<DataProfile> Establish(const Engine::Type& profileType, const std::string& name,
                                         const Origins& origins, std::string_view logged);
  void RequireType(const DataProfile& loaded, const Engine::Type& profileType) const;
  bool Save(DataProfile& profile, std::string_view name, std::string_view logged) const;
  void LogNotClosed(std::string_view logged) const;
  void LetGo(DataProfile& profile);

private:
  /// The save handler of the profiles in its charge.
  virtual bool ManageRemoteSaveCallback(DataProfile& profile) = 0;

  std::string dataStorageSubDirectory = "SaveData/";
  std::string dataStorageExtension = "data";
  bool saveActiveOnDestroy = true;
  bool processProfileSaves = true;
  std::shared_ptr<DataProcessingBlock> processingBlock;

  ENGINE_TYPE(ProfileManager);
};

} // namespace Nimbrel::SaveData
