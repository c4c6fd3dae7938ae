#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Nimbrel::Localisation {

class TextMeshEffect;

/// The characters `[StartCharacterIndex, EndCharacterIndex)` of the rendered text. An index plus its offset is the
/// position in the text with its rich-text tags.
struct TextEffect {
  std::shared_ptr<TextMeshEffect> Effect;
  int StartCharacterIndex = 0;
  int EndCharacterIndex = 0;
  int StartTextOffset = 0;
  int EndTextOffset = 0;
};

/// Takes the markers "{code}" and "{/code}" of these effects out of `text`, puts in the bold and italic tags that they
/// ask for, and gives the spans.
std::vector<TextEffect> ExtractTextEffects(std::string& text,
                                           const std::vector<std::shared_ptr<TextMeshEffect>>& effects);

} // namespace Nimbrel::Localisation
