#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/text/TextMesh.h"

namespace Engine {

ENGINE_DEFINE_ENUM(TextAlignment, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);

/// Text in its rectangle. Unless told otherwise it is centred, wraps, reads markup, and shrinks when it does not fit.
/// Indexes count the characters that are shown, without tags, and positions are relative to the pivot.
class Text final : public Graphic {
public:
  Text() { blocksPointer = false; }

  const std::string& GetText() const { return text; }
  /// Into the room of the last text, where it suffices.
  void SetText(std::string_view value);
  /// Without markup.
  std::string PlainText() const;
  /// Switch it off for what a player wrote.
  bool RichText() const { return richText; }
  void SetRichText(bool value);

  /// None is the default font.
  const std::shared_ptr<Font>& GetFont() const { return font; }
  void SetFont(std::shared_ptr<Font> value);
  /// Outline and shadow; none draws neither.
  const std::shared_ptr<TextMaterial>& GetMaterial() const { return material; }
  void SetMaterial(std::shared_ptr<TextMaterial> value);
  float FontSize() const { return fontSize; }
  void SetFontSize(float value) { Change(fontSize, value); }
  /// The part of the font size to which it may shrink to fit; 1 for never.
  void SetMinScale(float value) { Change(minScale, value); }
  TextAlignment Alignment() const { return alignment; }
  void SetAlignment(TextAlignment value) { Change(alignment, value); }
  bool Wraps() const { return wrap; }
  void SetWraps(bool value) { Change(wrap, value); }
  TextOverflow Overflow() const { return overflow; }
  void SetOverflow(TextOverflow value) { Change(overflow, value); }
  void SetRightToLeft(bool value) { Change(rightToLeft, value); }
  const TextSpacing& Spacing() const { return spacing; }
  void SetSpacing(const TextSpacing& value) { Change(spacing, value); }

  /// Up to date, and good until the next change.
  const TextLayout& GetLayout() const { return LayOut(GetRect().LocalRect()); }
  /// The first character that does not fit, or -1.
  int FirstOverflowIndex() const { return GetLayout().firstOverflow; }
  /// The caret before that character, as a rectangle without width.
  Rect CaretRect(int index) const { return GetLayout().Caret(index); }
  int CaretIndexAt(Vec2 point) const { return GetLayout().CaretIndexAt(point); }

  /// For effects. Opacities last until the text changes; vertices and colours only until it is next laid out.
  std::span<TextCharacter> EditCharacters();
  /// Undoes all edits.
  void ResetCharacters();

  float PreferredWidth() const override;
  float PreferredHeight(float width) const override;
  void OnFieldsChanged() override;

private:
  void BuildMesh(GraphicMesh& mesh) override;

  template <class T> void Change(T& field, const T& value) {
    if (std::exchange(field, value) != value)
      InvalidateSize();
  }

  /// Everything that a layout follows from, and that layout.
  struct Typeset {
    std::optional<TextLayoutSettings> settings;
    TextLayout layout;
  };
  /// The same for the characters.
  struct Parsed {
    std::string text;
    bool richText = false;
    std::shared_ptr<Font> font;
    std::vector<StyledCharacter> characters;
  };

  const Parsed& Parse() const;
  TextLayoutSettings SettingsFor(const Rect& box) const;
  /// Tells whether it had to be redone.
  bool Update(Typeset& typeset, const TextLayoutSettings& settings) const;
  const TextLayout& LayOut(const Rect& box) const;
  Vec2 Measure(Typeset& typeset, float width) const;

  std::string text;
  bool richText = true;
  std::shared_ptr<Font> font;
  std::shared_ptr<TextMaterial> material;
  float fontSize = 44;
  float minScale = 0.55f;
  TextAlignment alignment = TextAlignment::Center;
  bool wrap = true;
  TextOverflow overflow = TextOverflow::Overflow;
  bool rightToLeft = false;
  TextSpacing spacing;

  mutable Parsed parsed;
  mutable Typeset shown, unwrapped, wrapped;
  mutable std::vector<TextCharacter> characters;

  ENGINE_TYPE(Text);
};

} // namespace Engine
