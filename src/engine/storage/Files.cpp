#include "engine/storage/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include "engine/base/Crypto.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/scene/Application.h"

const std::filesystem::path& Engine::DataFolder() {
  return App().Settings().dataFolder;
}

namespace Engine::Files {
namespace {

namespace fs = std::filesystem;

constexpr int MostDamagedCopies = 100;

[[noreturn]] void Fail(std::string_view action, const fs::path& path,
                       std::error_code error = {errno, std::generic_category()}) {
  throw IOException(fmt::format("Cannot {} {}: {}", action, path.string(), error.message()));
}

struct OpenFile {
  OpenFile(const fs::path& path, int flags, mode_t mode = 0666) : id(open(path.c_str(), flags | O_CLOEXEC, mode)) {}
  OpenFile(const OpenFile&) = delete;
  ~OpenFile() {
    if (id >= 0)
      close(id);
  }

  bool Write(std::string_view bytes) const {
    while (id >= 0 && !bytes.empty()) {
      const ssize_t count = write(id, bytes.data(), bytes.size());
      if (count < 0 && errno != EINTR)
        return false;
      if (count > 0)
        bytes.remove_prefix(count);
    }
    return id >= 0;
  }

  const int id;
};

void MakeFolder(const fs::path& folder) {
  std::error_code error;
  if (!folder.empty())
    fs::create_directories(folder, error);
  if (error)
    Fail("make the folder", folder, error);
}

std::vector<fs::path> ListKind(const fs::path& folder, fs::file_type kind, std::string_view suffix) {
  std::vector<fs::path> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.status(error).type() == kind && entry.path().native().ends_with(suffix))
      found.push_back(entry.path());
  }
  std::ranges::sort(found);
  return found;
}

} // namespace

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

std::optional<std::string> TryRead(const fs::path& path) {
  const OpenFile file(path, O_RDONLY);
  if (file.id < 0 && (errno == ENOENT || errno == ENOTDIR))
    return std::nullopt;
  if (file.id < 0)
    Fail("open", path);
  std::string bytes;
  std::array<char, 32768> buffer;
  while (const ssize_t count = read(file.id, buffer.data(), buffer.size())) {
    if (count < 0 && errno != EINTR)
      Fail("read", path);
    if (count > 0)
      bytes.append(buffer.data(), count);
  }
  return bytes;
}

std::string Read(const fs::path& path) {
  if (auto bytes = TryRead(path))
    return std::move(*bytes);
  throw FileNotFoundException(fmt::format("There is no file {}", path.string()));
}

void Write(const fs::path& path, std::string_view bytes, Access access) {
  MakeFolder(path.parent_path());
  const fs::path draft = fmt::format("{}.{}.tmp", path.string(), ToHex(SecureRandomBytes(4)));
  const OpenFile file(draft, O_WRONLY | O_CREAT | O_EXCL, access == Access::OwnerOnly ? 0600 : 0666);
  if (file.Write(bytes) && fdatasync(file.id) == 0 && rename(draft.c_str(), path.c_str()) == 0)
    return;
  const std::error_code error(errno, std::generic_category());
  if (file.id >= 0)
    unlink(draft.c_str());
  Fail("write", path, error);
}

void Append(const fs::path& path, std::string_view bytes) {
  MakeFolder(path.parent_path());
  const OpenFile file(path, O_WRONLY | O_CREAT | O_APPEND);
  if (!file.Write(bytes))
    Fail("write", path);
}

bool Delete(const fs::path& path) {
  if (unlink(path.c_str()) == 0)
    return true;
  if (errno != ENOENT && errno != ENOTDIR)
    Fail("delete", path);
  return false;
}

fs::path SetAside(const fs::path& path, std::string_view reason) {
  // A link is never made over a file that is there, so an earlier damaged copy stays as it was. A file system without
  // links gets a rename to a name that is free.
  for (int copy = 1; copy <= MostDamagedCopies; ++copy) {
    const fs::path aside = copy == 1 ? path.string() + ".damaged" : fmt::format("{}.damaged.{}", path.string(), copy);
    if (link(path.c_str(), aside.c_str()) == 0) {
      if (unlink(path.c_str()) != 0)
        Fail("set aside", path);
    } else if (errno == EEXIST || Exists(aside)) {
      continue;
    } else if (rename(path.c_str(), aside.c_str()) != 0) {
      Fail("set aside", path);
    }
    Log::Warning("{} is damaged and was set aside as {}: {}", path.filename().string(), aside.string(), reason);
    return aside;
  }
  throw IOException(
      fmt::format("Cannot set aside {}: it has {} damaged copies already", path.string(), MostDamagedCopies));
}

std::vector<fs::path> List(const fs::path& folder, std::string_view suffix) {
  return ListKind(folder, fs::file_type::regular, suffix);
}

std::vector<fs::path> ListFolders(const fs::path& folder) {
  return ListKind(folder, fs::file_type::directory, {});
}

fs::path Inside(const fs::path& folder, std::string_view relative) {
  const fs::path path = fs::path(relative).lexically_normal();
  if (path.empty() || path.is_absolute() || path == "." || relative.find('\0') != std::string_view::npos ||
      std::ranges::count(Split(relative, '/'), "..") > 0) {
    throw ArgumentException(fmt::format("\"{}\" names nothing inside {}", relative, folder.string()));
  }
  return folder / path;
}

fs::path Child(const fs::path& folder, std::string_view name) {
  if (name.find('/') != std::string_view::npos)
    throw ArgumentException(fmt::format("\"{}\" is more than one name inside {}", name, folder.string()));
  return Inside(folder, name);
}

fs::path DefaultDataFolder(std::string_view program) {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && fs::path(data).is_absolute())
    return fs::path(data) / program;
  const char* home = std::getenv("HOME");
  if (!home || !*home)
    throw IOException("Cannot find a data folder: neither XDG_DATA_HOME nor HOME is set");
  return fs::path(home) / ".local/share" / program;
}

void RequireWritableFolder(const fs::path& folder) {
  MakeFolder(folder);
  if (access(folder.c_str(), W_OK | X_OK) != 0)
    Fail("write in the folder", folder);
}

} // namespace Engine::Files
