#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace Engine {

struct CharacterStyle {
  bool bold = false, italic = false, underline = false, strikethrough = false;
  /// Replaces the colour of the text; its opacity multiplies the text's.
  std::optional<Color> color;
  /// The size is `sizeFactor` times that of the text, plus `sizeOffset`.
  float sizeFactor = 1, sizeOffset = 0;
};

struct StyledCharacter {
  char32_t code = 0;
  /// Its position in the source, counted in characters, tags included.
  int sourceIndex = 0;
  CharacterStyle style;
};

/// Every character as it stands, into `characters` in place of what they held, within their room where it suffices.
/// Invalid UTF-8 becomes U+FFFD.
void ParsePlainText(std::string_view text, std::vector<StyledCharacter>& characters);

/// Understands `<b>`, `<i>`, `<u>`, `<s>`, `<color=red>`, `<color=#RRGGBBAA>`, `<size=40>`, `<size=+8>`,
/// `<size=80%>`, `<noparse>` and `<br>`, in any case. Each kind of tag closes independently of the others. Anything
/// else, a closing tag without an opening one included, shows as text. Into `characters` as `ParsePlainText` does.
void ParseMarkup(std::string_view text, std::vector<StyledCharacter>& characters);

} // namespace Engine
