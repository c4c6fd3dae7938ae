#include "engine/text/GlyphAtlas.h"

#include "engine/reflect/Register.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Application.h"
#include "engine/tasks/Time.h"

#include <chrono>

namespace Engine {
namespace {

constexpr int PageSize = 1024;
/// Of the frame's time, for the glyphs made ahead.
constexpr std::chrono::microseconds WarmingSlice{1500};

/// The characters that are made ahead, in the order of their use in the languages of the Latin script.
std::u32string CharactersMadeAhead() {
  std::u32string characters = U"etaoinsrhldcumfpgwybvkxjqzETAOINSRHLDCUMFPGWYBVKXJQZ0123456789";
  for (char32_t character = U'!'; character <= U'~'; ++character)
    characters += character;
  for (char32_t character = 0xA1; character <= 0xFF; ++character)
    characters += character;
  characters += U"\u2013\u2014\u2018\u2019\u201C\u201D\u2026\u20AC";
  return characters;
}

} // namespace

ENGINE_REGISTER(GlyphAtlas, type) {
  type.Base<System>();
}

Vec2 GlyphAtlas::Entry::Uv(Vec2 point) const {
  return (penTexel + point * float(TexelsPerEm)) / float(PageSize);
}

const GlyphAtlas::Entry& GlyphAtlas::Find(const FontGlyph& glyph) {
  if (const auto known = entries.find(glyph.metrics); known != entries.end())
    return known->second;

  const GlyphField field = glyph.typeface->DistanceField(*glyph.metrics, TexelsPerEm, Spread);
  const glm::ivec2 corner = Allocate(field.size);
  page->Write(corner.x, corner.y, field.size.x, field.size.y, field.distances);
  return entries[glyph.metrics] = {
             {page, Paint::Mode::DistanceField, 2 * Spread}, corner - field.origin, glyph.typeface->shared_from_this()};
}

void GlyphAtlas::AfterLateUpdate() {
  // Only while frames are shown and texts drawn: a run that draws no picture needs no glyphs, and the first frame
  // waits for nobody.
  static const std::u32string ahead = CharactersMadeAhead();
  if (warmed == ahead.size() || entries.empty() || App().Get<Graphics>().LastPictureFrame() < Time::FrameCount() - 1)
    return;
  const std::shared_ptr<Font> font = Font::Default();
  // A glyph that would overrun the slice, going by the last one's cost, waits for the next frame; the first of each
  // frame is always made, so that a slow machine still gets through the list.
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  for (bool first = true; warmed < ahead.size() && (first || Clock::now() - start + lastWarming < WarmingSlice);
       first = false) {
    const auto glyphStart = Clock::now();
    if (const FontGlyph glyph = font->FindOwn(ahead[warmed++]); glyph.metrics)
      Find(glyph);
    lastWarming = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - glyphStart);
  }
}

glm::ivec2 GlyphAtlas::Allocate(glm::ivec2 size) {
  if (cursor.x + size.x > PageSize)
    cursor = {0, cursor.y + std::exchange(rowHeight, 0)};
  if (!page || cursor.y + size.y > PageSize) {
    page = std::make_shared<Texture>(PageSize, PageSize, Texture::Format::Alpha);
    page->ForgetPixelsOnceUploaded();
    cursor = {0, 0};
    rowHeight = 0;
  }
  rowHeight = std::max(rowHeight, size.y);
  return std::exchange(cursor, cursor + glm::ivec2(size.x, 0));
}

} // namespace Engine
