/*
 * Parses a string into styled characters, lays them out and builds their mesh, each step only when
 * its input has changed. Parse feeds three cached layouts: the one shown, and one each for
 * measuring width and height, so that measuring does not throw away what is shown. LayOut also
 * keeps a list of editable characters beside the shown layout, which BuildMesh draws.
 */
#include "engine/canvas/Text.h"

#include "engine/base/Strings.h"
#include "engine/reflect/Register.h"
#include "engine/text/TextMaterial.h"

namespace Engine {

ENGINE_REGISTER(Text, type) {
  // The spacings lie in a nested struct, so each is exposed through a getter and setter that hold
  // a pointer to its member.
  const auto spacing = [&type](std::string_view name, float TextSpacing::* part) {
    type.Property(
        name, [part](Text& text) { return text.spacing.*part; },
        [part](Text& text, float value) { text.spacing.*part = value; });
  };
  type.Base<Graphic>()
      .Field("text", &Text::text)
      .Field("richText", &Text::richText)
      .Field("font", &Text::font)
      .Field("material", &Text::material)
      .Field("fontSize", &Text::fontSize)
      .Field("minScale", &Text::minScale)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("overflow", &Text::overflow);
  spacing("characterSpacing", &TextSpacing::character);
  spacing("wordSpacing", &TextSpacing::word);
  spacing("lineSpacing", &TextSpacing::line);
  spacing("paragraphSpacing", &TextSpacing::paragraph);
}

void Text::SetText(std::string_view value) {
  if (text == value)
    return;
  text.assign(value);
  InvalidateSize();
}

void Text::SetRichText(bool value) {
  Change(richText, value);
}

void Text::SetFont(std::shared_ptr<Font> value) {
  Change(font, value);
}

void Text::SetMaterial(std::shared_ptr<TextMaterial> value) {
  // A material does not enter the layout settings, so the mesh alone is redone.
  material = std::move(value);
  InvalidateMesh();
}

void Text::OnFieldsChanged() {
  Graphic::OnFieldsChanged();
  InvalidateSize();
}

std::string Text::PlainText() const {
  std::u32string plain;
  for (const StyledCharacter& character : Parse().characters)
    plain += character.code;
  return ToUtf8(plain);
}

const Text::Parsed& Text::Parse() const {
  const std::shared_ptr<Font> wanted = font ? font : Font::Default();
  if (parsed.font != wanted || parsed.richText != richText || parsed.text != text) {
    // Each part is redone into the room of the last, so that a label whose text changes as it counts allocates nothing
    // once it has held its longest.
    parsed.text.assign(text);
    parsed.richText = richText;
    parsed.font = wanted;
    richText ? ParseMarkup(text, parsed.characters) : ParsePlainText(text, parsed.characters);
    // The settings leave out the text and font, so the layouts have to be dropped by hand.
    for (Typeset* typeset : {&shown, &unwrapped, &wrapped})
      typeset->settings.reset();
    characters.clear();
  }
  return parsed;
}

TextLayoutSettings Text::SettingsFor(const Rect& box) const {
  // Alignments count three to a row from the top-left: 5 is column 2 of row 1, which gives (1,
  // 0.5), the middle of the right edge.
  const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  return {box, Vec2(column, 2 - row) / 2.0f, fontSize, fontSize * minScale, wrap, rightToLeft, overflow, spacing};
}

bool Text::Update(Typeset& typeset, const TextLayoutSettings& settings) const {
  const Parsed& source = Parse();
  if (typeset.settings == settings)
    return false;
  // Emptied first, so that a layout cut short by an exception is not taken for a finished one.
  typeset.settings.reset();
  LayOutText(source.characters, *source.font, settings, typeset.layout);
  typeset.settings = settings;
  return true;
}

const TextLayout& Text::LayOut(const Rect& box) const {
  // The list can be empty under a current layout, after ResetCharacters, and is then filled again.
  if (Update(shown, SettingsFor(box)) || characters.empty()) {
    // Opacities outlast a new layout of the same text.
    const std::vector<PlacedCharacter>& placed = shown.layout.characters;
    const std::size_t kept = std::min(characters.size(), placed.size());
    characters.erase(characters.begin() + static_cast<std::ptrdiff_t>(kept), characters.end());
    for (std::size_t i = 0; i < kept; ++i) {
      const float opacity = characters[i].opacity;
      characters[i] = TextCharacter(placed[i]);
      characters[i].opacity = opacity;
    }
    for (std::size_t i = kept; i < placed.size(); ++i)
      characters.emplace_back(placed[i]);
  }
  return shown.layout;
}

Vec2 Text::Measure(Typeset& typeset, float width) const {
  Update(typeset, SettingsFor({0, 0, width, 0}));
  return typeset.layout.size;
}

float Text::PreferredWidth() const {
  return Measure(unwrapped, 0).x;
}

float Text::PreferredHeight(float width) const {
  return Measure(wrapped, width).y;
}

std::span<TextCharacter> Text::EditCharacters() {
  GetLayout();
  InvalidateMesh();
  // The span points into the list, so it must not be held across a change of text or a new layout.
  return characters;
}

void Text::ResetCharacters() {
  if (characters.empty())
    return;
  characters.clear();
  InvalidateMesh();
}

void Text::BuildMesh(GraphicMesh& mesh) {
  // Has to run before the list is passed on, because it brings it into step with the layout.
  const TextLayout& layout = LayOut(GetRect().PlacedRect());
  BuildTextMesh(layout, characters, {color, material.get(), mesh.pixelsPerUnit},
                [&mesh](const Paint& paint) -> std::vector<Vertex2D>& { return mesh.Quads(paint); });
}

} // namespace Engine
