// Whole files, with their bytes in `std::string`. `Files` may be called from any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Errors.h"

namespace Engine {

/// The running application's own folder for what it stores.
const std::filesystem::path& DataFolder();

} // namespace Engine

namespace Engine::Files {

/// Whether a file, not a folder, is there.
bool Exists(const std::filesystem::path& path);

/// None when there is no such file. Throws `IOException` when there is one that cannot be read.
std::optional<std::string> TryRead(const std::filesystem::path& path);
/// Throws `FileNotFoundException` when there is no such file.
std::string Read(const std::filesystem::path& path);

enum class Access { Usual, OwnerOnly };

/// Makes missing folders and replaces the file whole or not at all. Throws `IOException`.
void Write(const std::filesystem::path& path, std::string_view bytes, Access access = Access::Usual);
void Append(const std::filesystem::path& path, std::string_view bytes);

/// False when there was no such file.
bool Delete(const std::filesystem::path& path);
/// Renames a file that cannot be understood to "<name>.damaged", or "<name>.damaged.2" and so on when earlier copies
/// are there, and logs a warning. Returns the new name.
std::filesystem::path SetAside(const std::filesystem::path& path, std::string_view reason);

/// What lies directly in `folder`, sorted; nothing when it is missing. `suffix` is matched against the name's end.
std::vector<std::filesystem::path> List(const std::filesystem::path& folder, std::string_view suffix = {});
std::vector<std::filesystem::path> ListFolders(const std::filesystem::path& folder);

/// `folder / relative` for a name that came from outside. Throws `ArgumentException` when it is empty or absolute, or
/// holds a ".." part or NUL, even one that would lead back in.
std::filesystem::path Inside(const std::filesystem::path& folder, std::string_view relative);
/// `folder / name` for one name from outside, which must be a single entry: the same, and no "/" or "." either.
std::filesystem::path Child(const std::filesystem::path& folder, std::string_view name);

/// Where `program` keeps its files for this user unless told otherwise: below $XDG_DATA_HOME or ~/.local/share.
std::filesystem::path DefaultDataFolder(std::string_view program);
/// Makes the folder if need be. Throws `IOException` when nothing can be written in it.
void RequireWritableFolder(const std::filesystem::path& folder);

} // namespace Engine::Files
