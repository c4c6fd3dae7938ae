#pragma once

namespace Engine {

/// Extra room, in hundredths of the font size.
struct TextSpacing {
  float character = 0, word = 0, line = 0, paragraph = 0;

  bool operator==(const TextSpacing&) const = default;
};

} // namespace Engine
