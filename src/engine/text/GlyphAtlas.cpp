#include "engine/text/GlyphAtlas.h"

#include "engine/reflect/Register.h"

namespace Engine {
namespace {

constexpr int PageSize = 1024;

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

glm::ivec2 GlyphAtlas::Allocate(glm::ivec2 size) {
  if (cursor.x + size.x > PageSize)
    cursor = {0, cursor.y + std::exchange(rowHeight, 0)};
  if (!page || cursor.y + size.y > PageSize) {
    page = std::make_shared<Texture>(PageSize, PageSize, Texture::Format::Alpha);
    cursor = {0, 0};
    rowHeight = 0;
  }
  rowHeight = std::max(rowHeight, size.y);
  return std::exchange(cursor, cursor + glm::ivec2(size.x, 0));
}

} // namespace Engine
