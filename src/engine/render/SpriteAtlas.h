#pragma once

#include "engine/render/Sprite.h"

#include <deque>

namespace Engine {

/// Packs rasters of drawings into shared pages. It keeps only its newest pages; an older one is retired and lives while
/// it is drawn, until what still draws it has moved its pictures to a newer page. A picture too large to share a page
/// is kept only while it is drawn, and for a few seconds after.
class SpriteAtlas {
public:
  /// Makes room at once, and rasterises when the page is next drawn. A raster that `moves` off a retired page may add a
  /// page but retires none, or pages would retire each other for as long as their pictures are drawn.
  TextureRegion Add(std::shared_ptr<const std::string> svg, glm::ivec2 size, bool moves = false);
  /// Lets go of the large pictures that nothing has drawn for a while. Cheap enough for every page drawn.
  void LetGoOfIdlePosters();

private:
  class Page;

  std::deque<std::shared_ptr<Page>> pages;
  /// Pictures too large to share a page.
  std::deque<std::shared_ptr<Page>> posters;
};

} // namespace Engine
