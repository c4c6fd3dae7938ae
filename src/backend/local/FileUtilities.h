#pragma once

#include "backend/local/LocalUser.h"
#include "engine/base/AppStatic.h"
#include "engine/base/Delegate.h"

#include <filesystem>

namespace Nimbrel::LocalServer {

/// The local back end's files, all of which lie in the folder of whoever logged in last.
class FileUtilities {
public:
  static constexpr const char* InventoryFileName = "Inventory.json";

  static std::filesystem::path SaveFolder();
  /// Throws when nobody is logged in, and for a name that is absolute or holds ".." or NUL.
  static std::filesystem::path GetFilenamePath(const std::string& fileName);

  /// These replace the file whole or not at all.
  static void SaveFile(const std::string& fileName, std::string_view text) { SaveFileRaw(fileName, text); }
  static void SaveFileRaw(const std::string& fileName, std::string_view bytes);
  /// These give none after any failure.
  static std::optional<std::string> LoadFile(const std::string& fileName);
  static std::optional<std::string> LoadFileRaw(const std::string& fileName);
  /// At any depth; none for a folder that is not there.
  static std::vector<std::filesystem::path> GetAllFiles(const std::string& folderName);

  static std::shared_ptr<LocalUser> ActiveUser() { return *activeUser; }
  static void SetActiveUser(std::shared_ptr<LocalUser> user);
  /// Raised by every login, after the user has become the active one.
  static inline Engine::AppStatic<Engine::Event<std::shared_ptr<LocalUser>>> NewUser;

private:
  static inline Engine::AppStatic<std::shared_ptr<LocalUser>> activeUser;
};

} // namespace Nimbrel::LocalServer
