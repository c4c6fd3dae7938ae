#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

/// The measures of one glyph in ems, from the pen position on the baseline.
struct Glyph {
  unsigned index = 0;
  float advance = 0;
  glm::vec2 min, max;
};

/// Distances to a glyph's edge, bottom row first: half way up the range on the edge, and greater inside.
struct GlyphField {
  /// Where the bottom-left corner lies from the pen position, in texels.
  glm::ivec2 origin;
  glm::ivec2 size;
  std::vector<std::uint8_t> distances;
};

/// One font file.
class Typeface : public std::enable_shared_from_this<Typeface> {
public:
  /// Throws when the bytes are no scalable font.
  explicit Typeface(std::string bytes);
  ~Typeface();

  /// None when the file has no glyph for the character. The glyph lives as long as the typeface.
  const Glyph* Find(char32_t character) const;

  float Ascent() const;
  /// Positive, though it lies below the baseline.
  float Descent() const;

  /// The field reaches `spread` texels from the edge on both sides. It is empty for a glyph that draws nothing.
  GlyphField DistanceField(const Glyph& glyph, int texelsPerEm, int spread) const;

  /// Another typeface of the same file, which another thread may use while this one is used.
  std::unique_ptr<Typeface> Twin() const;

private:
  struct Face;
  std::unique_ptr<Face> face;
};

} // namespace Engine
