#pragma once

#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct TextureRegion {
  std::shared_ptr<Texture> texture;
  Rect uv{0, 0, 1, 1};
};

/// A picture: an SVG file of the content, or a whole texture. The root element of a nine-slice SVG states its border in
/// its own units, as `data-border="24"` or `data-border="left bottom right top"`. A soft drawing, whose filtered
/// enlargement looks the same, may state `data-detail="0.5"`: it is rasterised at that share of the pixels it covers
/// on each side, so that one half costs a quarter of the time and memory.
class Sprite : public Asset {
public:
  /// Throws when the drawing states no size.
  static std::shared_ptr<Sprite> FromSvg(std::string svg);
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);

  /// In the drawing's own units, or the texture's pixels.
  Vec2 Size() const { return size; }
  /// Left, bottom, right and top, in the units of `Size`. All zero unless it is a nine-slice.
  Vec4 Border() const { return border; }

  /// The picture as it should be drawn at `scale` screen pixels for each of its units. Nearby scales share a raster,
  /// and nothing is rasterised until it is drawn. The region stays valid for as long as it is held.
  TextureRegion Region(float scale);
  /// A raster serves a scale of which its own is at least this share, so what grows to a scale may ask for this much
  /// of it.
  static constexpr float leastShare = 0.95f;
  /// Whether it was made from that texture.
  bool MadeFrom(const Texture& whole) const { return texture.get() == &whole; }

private:
  static std::shared_ptr<Asset> Load(const AssetFile& file);

  struct Raster {
    float scale;
    std::weak_ptr<Texture> page;
    Rect uv;
  };

  std::shared_ptr<const std::string> svg;
  std::shared_ptr<Texture> texture;
  Vec2 size;
  Vec4 border;
  float detail = 1;
  std::vector<Raster> rasters;

  ENGINE_TYPE(Sprite);
};

} // namespace Engine
