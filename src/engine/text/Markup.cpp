#include "engine/text/Markup.h"

#include "engine/base/Strings.h"

#include <array>
#include <charconv>

namespace Engine {
namespace {

constexpr std::size_t LongestTag = 40;
constexpr float LargestSize = 2000;

/// Rich text gives a few names brighter colours than HTML does; the others are HTML's.
std::optional<Color> ParseColor(std::string_view value) {
  static const std::map<std::string, Color, std::less<>> named{
      {"green", {0, 1, 0}}, {"orange", {1, 0.5f, 0}}, {"yellow", {1, 0.92f, 0}}, {"purple", {0.63f, 0.13f, 0.94f}}};
  const auto found = named.find(ToLower(value));
  return found != named.end() ? found->second : Color::Parse(value);
}

/// The factor and the offset.
std::optional<Vec2> ParseSize(std::string_view value) {
  const bool relative = value.starts_with('+') || value.starts_with('-');
  value.remove_prefix(value.starts_with('+') ? 1 : 0);
  float number = 0;
  const auto [rest, error] = std::from_chars(value.begin(), value.end(), number);
  const std::string_view unit(rest, value.end());
  if (error != std::errc() || !(std::abs(number) <= LargestSize) || (!unit.empty() && unit != "%"))
    return std::nullopt;
  return unit == "%" ? Vec2(number / 100, 0) : Vec2(relative ? 1 : 0, number);
}

/// The tags that are open at one place in a text.
class OpenTags {
public:
  /// `tag` is in lower case and without its brackets. False when it means nothing here.
  bool Apply(std::string_view tag) {
    if (literal)
      return !(literal = tag != "/noparse");
    if (tag == "noparse")
      return literal = true;
    if (tag.starts_with('/'))
      return Close(tag.substr(1));
    if (int* depth = DepthOf(tag))
      return ++*depth > 0;
    if (tag.starts_with("color="))
      return Push(colors, ParseColor(Value(tag)));
    return tag.starts_with("size=") && Push(sizes, ParseSize(Value(tag)));
  }

  bool IsLiteral() const { return literal; }

  CharacterStyle Style() const {
    const Vec2 size = sizes.empty() ? Vec2(1, 0) : sizes.back();
    return {bold > 0,
            italic > 0,
            underline > 0,
            strikethrough > 0,
            colors.empty() ? std::nullopt : std::optional(colors.back()),
            size.x,
            size.y};
  }

private:
  static std::string Value(std::string_view tag) { return Trim(tag.substr(tag.find('=') + 1), "\""); }

  template <class T> static bool Push(std::vector<T>& stack, const std::optional<T>& value) {
    if (value)
      stack.push_back(*value);
    return value.has_value();
  }
  template <class T> static bool Pop(std::vector<T>& stack) {
    if (stack.empty())
      return false;
    stack.pop_back();
    return true;
  }

  int* DepthOf(std::string_view name) {
    return name == "b"   ? &bold
           : name == "i" ? &italic
           : name == "u" ? &underline
           : name == "s" ? &strikethrough
                         : nullptr;
  }

  bool Close(std::string_view name) {
    if (int* depth = DepthOf(name); depth && *depth > 0)
      return --*depth >= 0;
    return (name == "color" && Pop(colors)) || (name == "size" && Pop(sizes));
  }

  int bold = 0, italic = 0, underline = 0, strikethrough = 0;
  std::vector<Color> colors;
  std::vector<Vec2> sizes;
  bool literal = false;
};

} // namespace

void ParsePlainText(std::string_view text, std::vector<StyledCharacter>& characters) {
  characters.clear();
  for (std::size_t position = 0; position < text.size();)
    characters.push_back({NextCharacter(text, position), static_cast<int>(characters.size())});
}

void ParseMarkup(std::string_view text, std::vector<StyledCharacter>& characters) {
  // The characters as they stand are the source, read ahead of where the styled ones are written, which is never
  // after it, since a tag writes nothing.
  ParsePlainText(text, characters);
  const auto source = [&characters](std::size_t index) { return characters[index].code; };
  OpenTags open;
  CharacterStyle style;
  std::size_t written = 0;
  std::array<char, LongestTag> lowered{};
  for (std::size_t index = 0; index < characters.size(); ++index) {
    // A tag is what lies between the brackets, in lower case; no tag that means anything holds other than ASCII.
    std::size_t length = 0;
    bool ascii = true;
    if (source(index) == U'<')
      for (; length < LongestTag && index + 1 + length < characters.size() && source(index + 1 + length) != U'>';
           ++length) {
        const char32_t code = source(index + 1 + length);
        ascii = ascii && code < 0x80;
        lowered[length] = static_cast<char>(code >= U'A' && code <= U'Z' ? code - U'A' + U'a' : code);
      }
    const bool closed = length < LongestTag && index + 1 + length < characters.size() && source(index) == U'<' &&
                        source(index + 1 + length) == U'>';
    const std::string_view tag = closed && ascii ? std::string_view(lowered.data(), length) : std::string_view();

    if (tag == "br" && !open.IsLiteral()) {
      characters[written++] = {U'\n', static_cast<int>(index), style};
      index += length + 1;
    } else if (!tag.empty() && open.Apply(tag)) {
      style = open.Style();
      index += length + 1;
    } else {
      characters[written++] = {source(index), static_cast<int>(index), style};
    }
  }
  characters.erase(characters.begin() + static_cast<std::ptrdiff_t>(written), characters.end());
}

} // namespace Engine
