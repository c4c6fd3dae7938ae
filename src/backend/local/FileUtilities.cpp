/*
 * Maps file names into the active user's folder and reads, replaces and lists the files there. The
 * active user is shared static state, so a login must come first and each later login redirects
 * every path.
 */
#include "backend/local/FileUtilities.h"

#include "engine/base/Strings.h"
#include "engine/storage/Files.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace Nimbrel::LocalServer {

fs::path FileUtilities::SaveFolder() {
  return DataFolder() / "LocalServer";
}

fs::path FileUtilities::GetFilenamePath(const std::string& fileName) {
  if (!ActiveUser())
    throw InvalidOperationException("No user currently logged in");
  // The folder is looked up on each call, so a path kept across a login still points at the
  // previous user's files.
  return Files::Inside(Files::Child(SaveFolder(), ActiveUser()->UserMasterId()), fileName);
}

void FileUtilities::SaveFileRaw(const std::string& fileName, std::string_view bytes) {
  const fs::path path = GetFilenamePath(fileName);
  // Every file among the records counts as one, so what a cut write leaves behind must lie elsewhere.
  const fs::path staged = GetFilenamePath("Saving.tmp");
  Files::Write(staged, bytes);
  // A rename does not create missing parent folders, so a name such as "A/b.json" needs "A" made
  // first.
  fs::create_directories(path.parent_path());
  fs::rename(staged, path);
}

std::optional<std::string> FileUtilities::LoadFile(const std::string& fileName) {
  const auto bytes = LoadFileRaw(fileName);
  return bytes ? std::optional(DecodeText(*bytes)) : std::nullopt;
}

// Building the path is inside the try as well, so having nobody logged in also gives none.
std::optional<std::string> FileUtilities::LoadFileRaw(const std::string& fileName) {
  try {
    return Files::TryRead(GetFilenamePath(fileName));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::vector<fs::path> FileUtilities::GetAllFiles(const std::string& folderName) {
  const fs::path folder = GetFilenamePath(folderName);
  std::vector<fs::path> files;
  // The iterator would throw on a missing folder. The order of the files it finds is unspecified.
  if (fs::is_directory(folder))
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
      if (entry.is_regular_file())
        files.push_back(entry.path());
  return files;
}

void FileUtilities::SetActiveUser(std::shared_ptr<LocalUser> user) {
  *activeUser = user;
  (*NewUser)(user);
}

} // namespace Nimbrel::LocalServer
