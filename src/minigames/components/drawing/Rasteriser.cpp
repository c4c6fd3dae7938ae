/*
 * Draws shapes into a pixel buffer in memory, with `SetPixel` as the one way in for discs and
 * triangles. A triangle is made by tracing its three edges into a span for each row and then
 * filling the spans.
 */
#include "minigames/components/drawing/Rasteriser.h"

#include "engine/render/Texture.h"

using namespace Engine;

namespace Kivo4 {

Rasteriser::Rasteriser(std::shared_ptr<Texture> painted)
    : texture(std::move(painted)), size(texture->PixelSize()), pixels(texture->Pixels()), contourX(size.y) {}

void Rasteriser::WriteTexture() const {
  texture->SetPixels(pixels);
}

void Rasteriser::Clear(Color color) {
  std::ranges::fill(pixels, color);
}

void Rasteriser::SetPixel(int x, int y, Color color) {
  // Clamped, then indexed by row: in a texture 4 wide and 3 high, (5, 1) becomes (3, 1), which is
  // index 3 + 4 * 1 = 7.
  pixels[std::clamp(x, 0, size.x - 1) + size.x * std::clamp(y, 0, size.y - 1)] = color;
  PixelPainted(x, y);
}

void Rasteriser::DrawCircle(glm::ivec2 center, int radius, Color color) {
  for (int i = 0; i <= radius; ++i) {
    // Half the height of the column i away from the centre: with radius 5, column 3 reaches 4 up
    // and down. The four mirrored calls meet on the axes, so `PixelPainted` is raised more than
    // once there.
    const int height = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(radius * radius - i * i))));
    for (int j = 0; j <= height; ++j) {
      SetPixel(center.x + i, center.y + j, color);
      SetPixel(center.x - i, center.y + j, color);
      SetPixel(center.x + i, center.y - j, color);
      SetPixel(center.x - i, center.y - j, color);
    }
  }
}

void Rasteriser::DrawTriangle(glm::ivec2 p0, glm::ivec2 p1, glm::ivec2 p2, Color color) {
  // An empty span has its min above its max, so rows that no edge touches are skipped by the fill.
  std::ranges::fill(contourX, Span{});
  TraceEdge(p0, p1);
  TraceEdge(p1, p2);
  TraceEdge(p2, p0);
  for (int y = 0; y < size.y; ++y)
    for (int x = contourX[y].min; x <= contourX[y].max; ++x)
      SetPixel(x, y, color);
}

// Steps along the longer axis and moves diagonally whenever the error reaches its length. From (0,
// 0) to (4, 2) it visits (0, 0), (1, 0), (2, 1), (3, 1) and (4, 2).
void Rasteriser::TraceEdge(glm::ivec2 from, glm::ivec2 to) {
  const glm::ivec2 extent = glm::abs(to - from), diagonal = glm::sign(to - from);
  const glm::ivec2 straight = extent.x >= extent.y ? glm::ivec2(diagonal.x, 0) : glm::ivec2(0, diagonal.y);
  const int longest = std::max(extent.x, extent.y), shortest = std::min(extent.x, extent.y);

  int error = shortest / 2;
  glm::ivec2 point = from;
  for (int i = 0; i <= longest; ++i) {
    // Rows outside the texture have no span. An x outside is kept, as `SetPixel` clamps it.
    if (point.y >= 0 && point.y < size.y) {
      Span& span = contourX[point.y];
      span = {std::min(span.min, point.x), std::max(span.max, point.x)};
    }
    error += shortest;
    if (error >= longest) {
      error -= longest;
      point += diagonal;
    } else {
      point += straight;
    }
  }
}

} // namespace Kivo4
