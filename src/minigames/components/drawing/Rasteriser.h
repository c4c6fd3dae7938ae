#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Math.h"

#include <memory>
#include <vector>

namespace Engine {
class Texture;
} // namespace Engine

namespace Kivo4 {

/// Paints discs and triangles into a copy of a texture's pixels. Nothing shows until `WriteTexture`.
class Rasteriser {
public:
  explicit Rasteriser(std::shared_ptr<Engine::Texture> texture);

  /// Row by row from the bottom.
  const std::vector<Engine::Color>& Pixels() const { return pixels; }
  void WriteTexture() const;

  /// A place outside the texture means the nearest one on its edge.
  void SetPixel(int x, int y, Engine::Color color);
  void DrawCircle(glm::ivec2 center, int radius, Engine::Color color);
  void DrawTriangle(glm::ivec2 p0, glm::ivec2 p1, glm::ivec2 p2, Engine::Color color);
  void Clear(Engine::Color color);

  /// With the place as it was asked for.
  Engine::Event<int, int> PixelPainted;

private:
  struct Span {
    int min = std::numeric_limits<int>::max();
    int max = std::numeric_limits<int>::min();
  };

  void TraceEdge(glm::ivec2 from, glm::ivec2 to);

  std::shared_ptr<Engine::Texture> texture;
  glm::ivec2 size;
  std::vector<Engine::Color> pixels;
  /// What the current triangle covers of each row.
  std::vector<Span> contourX;
};

} // namespace Kivo4
