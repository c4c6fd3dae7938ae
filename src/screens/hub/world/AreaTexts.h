#pragma once

#include <string>

namespace Kivo4 {

/// The titles of a playlist's minigames, each after a line break. An unknown id stands for the first playlist.
std::string MinigameTitles(const std::string& playlistId);

} // namespace Kivo4
