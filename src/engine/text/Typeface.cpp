/*
 * Reads glyph measures and draws distance fields from a font in memory through FreeType. The
 * methods share one `Face`, whose glyph slot each load overwrites, and `Find` fills a cache
 * although it is const, so two threads must not use one typeface at once; `Twin` gives another
 * thread its own.
 */
#include "engine/text/Typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include "engine/base/Errors.h"

namespace Engine {

struct Typeface::Face {
  // FreeType reads from these bytes without copying them, so they must stay in place until the
  // destructor's body has closed the library and its face, which happens before members are
  // destroyed.
  std::string bytes;
  FT_Library library = nullptr;
  FT_Face handle = nullptr;
  std::unordered_map<char32_t, std::optional<Glyph>> glyphs;

  ~Face() { FT_Done_FreeType(library); }
  float Ems(FT_Pos units) const { return float(units) / float(handle->units_per_EM); }
};

Typeface::Typeface(std::string bytes) : face(std::make_unique<Face>()) {
  face->bytes = std::move(bytes);
  const auto* data = reinterpret_cast<const FT_Byte*>(face->bytes.data());
  if (FT_Init_FreeType(&face->library) != 0 ||
      FT_New_Memory_Face(face->library, data, FT_Long(face->bytes.size()), 0, &face->handle) != 0 ||
      !FT_IS_SCALABLE(face->handle))
    throw FormatException("The file is not a scalable font");
}

Typeface::~Typeface() = default;

std::unique_ptr<Typeface> Typeface::Twin() const {
  return std::make_unique<Typeface>(face->bytes);
}

// Failures are cached too, as an empty entry. Pointers returned stay valid as the map grows, since
// `std::unordered_map` does not move its elements.
const Glyph* Typeface::Find(char32_t character) const {
  auto [entry, isNew] = face->glyphs.try_emplace(character);
  if (isNew) {
    const unsigned index = FT_Get_Char_Index(face->handle, character);
    if (index != 0 && FT_Load_Glyph(face->handle, index, FT_LOAD_NO_SCALE) == 0) {
      const FT_Glyph_Metrics& box = face->handle->glyph->metrics;
      // The vertical bearing reaches up to the glyph's top: with 1000 units to the em, a bearing
      // of 700 and a height of 900 put the bottom at -0.2.
      const glm::vec2 min(face->Ems(box.horiBearingX), face->Ems(box.horiBearingY - box.height));
      entry->second = {index, face->Ems(box.horiAdvance), min,
                       min + glm::vec2(face->Ems(box.width), face->Ems(box.height))};
    }
  }
  return entry->second ? &*entry->second : nullptr;
}

float Typeface::Ascent() const {
  return face->Ems(face->handle->ascender);
}

float Typeface::Descent() const {
  return -face->Ems(face->handle->descender);
}

GlyphField Typeface::DistanceField(const Glyph& glyph, int texelsPerEm, int spread) const {
  // Measuring a drawn glyph is six times as fast as measuring its curves, and looks the same.
  FT_Property_Set(face->library, "bsdf", "spread", &spread);
  if (FT_Set_Pixel_Sizes(face->handle, 0, texelsPerEm) != 0 ||
      FT_Load_Glyph(face->handle, glyph.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
      FT_Render_Glyph(face->handle->glyph, FT_RENDER_MODE_NORMAL) != 0 ||
      FT_Render_Glyph(face->handle->glyph, FT_RENDER_MODE_SDF) != 0)
    return {};

  const FT_GlyphSlotRec& drawn = *face->handle->glyph;
  const glm::ivec2 size(drawn.bitmap.width, drawn.bitmap.rows);
  GlyphField field{{drawn.bitmap_left, drawn.bitmap_top - size.y}, size};
  // The bitmap starts at its top row but `GlyphField` at the bottom one. Rows are `pitch` bytes
  // apart, which can exceed their width.
  for (int row = size.y - 1; row >= 0; --row) {
    const std::uint8_t* texels = drawn.bitmap.buffer + std::ptrdiff_t(row) * drawn.bitmap.pitch;
    field.distances.insert(field.distances.end(), texels, texels + size.x);
  }
  return field;
}

} // namespace Engine
