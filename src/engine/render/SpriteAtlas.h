#pragma once

#include "engine/render/Sprite.h"

#include <deque>

namespace Engine {

/// Packs rasters of drawings into shared pages. It keeps only its newest pages; an older one lives while it is drawn.
class SpriteAtlas {
public:
  /// Makes room at once, and rasterises when the page is next drawn.
  TextureRegion Add(std::shared_ptr<const std::string> svg, glm::ivec2 size);

private:
  class Page;

  std::deque<std::shared_ptr<Page>> pages;
  /// Pictures too large to share a page.
  std::deque<std::shared_ptr<Page>> posters;
};

} // namespace Engine
