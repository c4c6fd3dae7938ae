/*
 * Turns the effect markers in a label's text into spans and style tags. The text is held as
 * UTF-32, so a position is one character, and a marker is cut or replaced through Edit, which also
 * moves the spans found so far. The passes have a fixed order: the markers of each effect in turn,
 * then the discount for rich-text tags, then the new style tags.
 */
#include "ui/labels/TextEffectSpans.h"

#include "engine/base/Log.h"
#include "engine/base/Regex.h"
#include "engine/base/Strings.h"
#include "ui/labels/TextMeshEffect.h"

using namespace Engine;

namespace Nimbrel::Localisation {
namespace {

int Length(std::string_view text) {
  return static_cast<int>(CharacterCount(text));
}

/// A text, in characters, whose spans follow its edits.
class MarkedText {
public:
  explicit MarkedText(std::string_view marked) : text(ToUtf32(marked)) {}

  std::string Text() const { return ToUtf8(text); }

  void Extract(const std::shared_ptr<TextMeshEffect>& effect) {
    // The code goes in unescaped, as a piece of the pattern. It must have no capturing group of
    // its own, or the last group would no longer be the closing marker.
    const std::string opening = "({ ?" + effect->Code() + " ?})";
    const std::string closing = "({ ?\\/ ?" + effect->Code() + " ?})";
    const Regex pair(opening + "(.*?)" + closing, {.ignoreCase = true, .singleline = true});
    // Each round cuts out one pair of markers and searches the changed text afresh, until no pair
    // is left.
    while (const auto match = pair.Match(Text())) {
      const int start = StartOf(*match), openingLength = Length(match->groups[1]);
      const int closingLength = Length(match->groups.back()), end = start + Length(match->Value()) - closingLength;
      // For "a{b}cd{/b}e" and the code "b", start is 1 and end is 1 + 9 - 4 = 6. Cutting the
      // opening marker then moves the end to 3, and the span covers "cd" in "acde".
      spans.push_back({effect, start, end});
      // The closing marker goes first, because cutting the opening one would shift `end`.
      Edit(end, closingLength, "");
      Edit(start, openingLength, "");
    }

    const std::string replacement = effect->ReplacementString();
    if (replacement.empty())
      return;
    // From the back, so that the earlier matches stay where they were found.
    for (const auto matches = Regex(opening).Matches(Text()); const RegexMatch& match : std::views::reverse(matches)) {
      const int start = StartOf(match);
      Edit(start, Length(match.Value()), replacement);
      // Added after its own edit, so that only the edits further forward still move it.
      spans.push_back({effect, start, start + Length(replacement)});
    }
  }

  /// From here on the indexes count rendered characters.
  void SkipRichTextTags() {
    // Whatever lies between a '<' and the next '>' counts as a tag. The text is left as it is, and
    // only the spans change.
    for (std::size_t open = 0, close = 0; (open = text.find(U'<', close)) != std::u32string::npos &&
                                          (close = text.find(U'>', open)) != std::u32string::npos;)
      OffsetTextEffectIndexes(static_cast<int>(open), -static_cast<int>(close + 1 - open), true);
  }

  void InsertStyleTags() {
    // A sorted copy, so the returned spans keep the order in which they were found.
    std::vector<TextEffect> ordered = spans;
    std::ranges::stable_sort(ordered, {}, &TextEffect::StartCharacterIndex);
    // Last position first, so that no insertion moves the next.
    std::map<int, std::u32string, std::greater<>> tags;
    for (const TextEffect& span : ordered) {
      const int start = span.StartCharacterIndex + span.StartTextOffset;
      const int end = span.EndCharacterIndex + span.EndTextOffset;
      const bool bold = span.Effect->Bold(), italic = span.Effect->Italic();
      tags[start] += std::u32string(bold ? U"<b>" : U"") + (italic ? U"<i>" : U"");
      tags[end] += std::u32string(bold ? U"</b>" : U"") + (italic ? U"</i>" : U"");
    }
    for (const auto& [position, tag] : tags)
      text.insert(std::clamp<std::ptrdiff_t>(position, 0, std::ssize(text)), tag);
  }

  std::vector<TextEffect> spans;

private:
  // The match gives its index in UTF-8 bytes, and an "é" is two bytes but one character, so the
  // text before the match is counted.
  int StartOf(const RegexMatch& match) const { return Length(Text().substr(0, match.index)); }

  void Edit(int position, int length, std::string_view replacement) {
    text.replace(position, length, ToUtf32(replacement));
    OffsetTextEffectIndexes(position, Length(replacement) - length, false);
  }

  // Moves each span end that lies beyond `index` in the text, while one exactly at `index` stays.
  // With `onlyMesh` the offset takes up the difference, so index plus offset is unchanged: in
  // "<b>hi</b>" an end at 5 becomes index 2 with offset 3.
  void OffsetTextEffectIndexes(int index, int offsetAmount, bool onlyMesh) {
    const auto shift = [&](int& characterIndex, int& textOffset) {
      if (index >= characterIndex + textOffset)
        return;
      characterIndex += offsetAmount;
      textOffset -= onlyMesh ? offsetAmount : 0;
    };
    for (TextEffect& span : spans) {
      shift(span.StartCharacterIndex, span.StartTextOffset);
      shift(span.EndCharacterIndex, span.EndTextOffset);
    }
  }

  std::u32string text;
};

} // namespace

std::vector<TextEffect> ExtractTextEffects(std::string& text,
                                           const std::vector<std::shared_ptr<TextMeshEffect>>& effects) {
  MarkedText marked(text);
  for (const auto& effect : effects) {
    if (effect)
      marked.Extract(effect);
    else
      Log::Error("Text effect in effects list is null");
  }
  // This must come before the style tags go in, because their insertion does not move the spans.
  marked.SkipRichTextTags();
  marked.InsertStyleTags();
  text = marked.Text();
  // A member is not moved implicitly on return, so without std::move the vector would be copied.
  return std::move(marked.spans);
}

} // namespace Nimbrel::Localisation
