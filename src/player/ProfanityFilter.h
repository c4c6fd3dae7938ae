#pragma once

#include "engine/content/Asset.h"

#include <vector>

namespace Kivo4 {

/// Says whether a name is one that other players should not have to read.
class ProfanityFilter : public Engine::Asset {
public:
  /// Letter case does not matter, nor digits and signs that stand in for letters.
  bool ContainsProfanity(std::string_view text) const;

private:
  /// Refused wherever they occur, however they are spaced.
  std::vector<std::string> fragments;
  /// Refused only on their own, because harmless words contain them.
  std::vector<std::string> words;

  ENGINE_TYPE(ProfanityFilter);
};

} // namespace Kivo4
