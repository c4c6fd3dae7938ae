/*
 * Turns a sprite and the placed rectangle into coloured quads, and into an outline for masks.
 * `BuildMesh` picks a plain rectangle, nine slices, tiles or the whole picture, then cuts the
 * quads down to the fill amount and blends in the bottom colour. Those last two steps see only
 * vertices in fours, so they work alike for every way of drawing. The size that the image prefers
 * comes from the same sprite.
 */
#include "engine/canvas/Image.h"

#include "engine/reflect/Register.h"
#include "engine/render/Sprite.h"

#include <boost/container/static_vector.hpp>

namespace Engine {

namespace {

/// A quad cut by at most two lines, each of which adds a corner at most: it lives on the stack.
using Polygon = boost::container::static_vector<Vertex2D, 8>;

/// The part of a convex polygon that lies on the side of `point` to which `normal` points.
Polygon Cut(const Polygon& polygon, Vec2 point, Vec2 normal) {
  // Walks the edges, keeping corners on the near side and adding one wherever an edge crosses the
  // line. A corner exactly on the line has depth 0: it is kept once, and its product of 0 adds no
  // crossing.
  Polygon kept;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vertex2D& from = polygon[i];
    const Vertex2D& to = polygon[(i + 1) % polygon.size()];
    const float fromDepth = glm::dot(from.position - point, normal);
    const float toDepth = glm::dot(to.position - point, normal);
    if (fromDepth >= 0)
      kept.push_back(from);
    if (fromDepth * toDepth < 0) {
      // Depths of 3 and -1 cross at 0.75 of the edge. Being a ratio, it needs no normal of unit
      // length.
      const float t = fromDepth / (fromDepth - toDepth);
      // The colour can be taken from one end because a quad still has a single colour here; the
      // blend comes after the fill.
      kept.push_back({Lerp(from.position, to.position, t), Lerp(from.uv, to.uv, t), from.color});
    }
  }
  return kept;
}

void AppendAsQuads(const Polygon& polygon, std::vector<Vertex2D>& quads) {
  // A fan around corner 0, two triangles to a quad. Five corners give 0-1-2-3 and 0-3-4-4, the
  // repeated corner making an empty triangle; fewer than three give nothing.
  for (std::size_t i = 1; i + 1 < polygon.size(); i += 2)
    quads.insert(quads.end(), {polygon[0], polygon[i], polygon[i + 1], polygon[std::min(i + 2, polygon.size() - 1)]});
}

/// Appends to `filled` the part of `quads` that `amount` of them shows.
void Fill(const std::vector<Vertex2D>& quads, const Rect& rect, ImageFill fill, float amount,
          std::vector<Vertex2D>& filled) {
  // Cuts are measured on the whole rectangle, not on each quad, so slices and tiles fill as one
  // picture.
  const Vec2 centre = rect.Center();
  for (auto corner = quads.begin(); corner != quads.end(); corner += 4) {
    const Polygon quad(corner, corner + 4);
    if (fill == ImageFill::Clockwise || fill == ImageFill::Anticlockwise) {
      // A wedge is convex only up to half a turn, so each half is cut by itself.
      const float side = fill == ImageFill::Clockwise ? 1 : -1;
      const float angle = amount * glm::two_pi<float>();
      // The hand starts at the top. Clockwise at 0.25 this is (0, 1), which keeps the upper part
      // of the right half; at 0.75 it is (0, -1), which keeps the lower part of the left half.
      const Vec2 behindHand(-side * std::cos(angle), std::sin(angle));
      const Polygon firstHalf = Cut(quad, centre, {side, 0});
      AppendAsQuads(amount < 0.5f ? Cut(firstHalf, centre, behindHand) : firstHalf, filled);
      if (amount > 0.5f)
        AppendAsQuads(Cut(Cut(quad, centre, {-side, 0}), centre, behindHand), filled);
    } else {
      const Vec2 way = std::array{Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)}.at(static_cast<std::size_t>(fill));
      AppendAsQuads(Cut(quad, centre + way * rect.Size() * (amount - 0.5f), -way), filled);
    }
  }
}

Rect Centred(const Rect& rect, Vec2 size) {
  return Rect::Between(rect.Center() - size / 2.f, rect.Center() + size / 2.f);
}

} // namespace

void Image::SetSprite(std::shared_ptr<Sprite> value) {
  if (std::exchange(sprite, value) != value)
    InvalidateSize();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> value) {
  if (std::exchange(overrideSprite, value) != value)
    InvalidateSize();
}

void Image::SetFillAmount(float value) {
  // NaN differs from itself, so it would count as a change at every call.
  value = std::isnan(value) ? 0 : Clamp01(value);
  if (std::exchange(fillAmount, value) != value)
    InvalidateMesh();
}

float Image::PreferredWidth() const {
  if (!ShownSprite())
    return 0;
  const Vec2 size = ShownSprite()->Size();
  // A sprite of 200 by 100 with a height of 50 asks for a width of 100. Sliced sprites are left
  // out, as their middle stretches freely.
  if (!IsSliced() && GetRect().HasOwnSize(1))
    return GetRect().PreferredHeight(0) * size.x / size.y;
  return size.x * spriteScale;
}

float Image::PreferredHeight(float width) const {
  if (!ShownSprite())
    return 0;
  const Vec2 size = ShownSprite()->Size();
  return !IsSliced() && GetRect().HasOwnSize(0) ? width * size.y / size.x : size.y * spriteScale;
}

std::optional<AlphaMask> Image::MaskShape(float pixelsPerUnit) {
  const Rect& rect = GetRect().PlacedRect();
  if (!ShownSprite() || rect.IsEmpty())
    return {};
  Sprite& shown = *ShownSprite();
  if (!IsSliced()) {
    // The region is asked for by the pixels that one unit of the sprite will cover: 2 to a canvas
    // unit at a scale of 1.5 make 3.
    const TextureRegion region = shown.Region(pixelsPerUnit * WholeScale());
    return AlphaMask{region.texture, ToUnitSquare(WholeRect()), region.uv};
  }
  const TextureRegion region = shown.Region(pixelsPerUnit * spriteScale);
  // The border goes in twice, as a share of the rectangle and of the sprite. A border of 20 at
  // scale 0.5 is 0.1 of a side of 100, and 0.25 of a sprite of 80.
  return AlphaMask{region.texture, ToUnitSquare(rect), region.uv,
                   shown.Border() * BorderScale() / Vec4(rect.Size(), rect.Size()),
                   shown.Border() / Vec4(shown.Size(), shown.Size())};
}

void Image::BuildMesh(GraphicMesh& mesh) {
  const Rect& rect = GetRect().PlacedRect();
  // A clear colour still draws if there is a bottom colour, since the blend between them can be
  // seen.
  if (rect.IsEmpty() || fillAmount <= 0 || (color.a <= 0 && !bottomColor))
    return;

  if (!ShownSprite())
    mesh.AddRect({}, rect, {}, color);
  else if (IsSliced())
    AddSlices(mesh);
  else if (fit == ImageFit::Tile)
    AddTiles(mesh);
  else
    AddWhole(mesh);

  // Filled into kept room, so that a part's list keeps its own.
  thread_local std::vector<Vertex2D> filled;
  for (GraphicMesh::Part& part : mesh.parts) {
    if (fillAmount < 1) {
      filled.clear();
      Fill(part.vertices, rect, fill, fillAmount, filled);
      part.vertices.assign(filled.begin(), filled.end());
    }
    // Blended after the cut by height in the whole rectangle, so a partly filled image shows part
    // of the blend and not a squeezed one.
    if (bottomColor)
      for (Vertex2D& vertex : part.vertices)
        vertex.color = Color32::From(Lerp(*bottomColor, color, (vertex.position.y - rect.y) / rect.height));
  }
}

bool Image::IsSliced() const {
  // Reads the sprite without a test, as do the helpers below, so callers check `ShownSprite()`
  // first.
  return ShownSprite()->Border() != Vec4(0);
}

float Image::BorderScale() const {
  const Vec4 border = ShownSprite()->Border();
  const Vec2 room =
      GetRect().PlacedRect().Size() / glm::max(Vec2(border.x + border.z, border.y + border.w), Vec2(1e-3f));
  // One scale for all sides keeps the corners in shape. Borders of 30 and 30 in a width of 40
  // shrink to two thirds and meet without overlapping.
  return std::min({spriteScale, room.x, room.y});
}

float Image::WholeScale() const {
  const Vec2 scales = GetRect().PlacedRect().Size() / ShownSprite()->Size();
  // A sprite of 100 by 100 in 200 by 50 is scaled by 0.5 to be contained and by 2 to cover.
  return fit == ImageFit::Contain ? std::min(scales.x, scales.y) : std::max(scales.x, scales.y);
}

Rect Image::WholeRect() const {
  const Rect& rect = GetRect().PlacedRect();
  return fit == ImageFit::Stretch ? rect : Centred(rect, ShownSprite()->Size() * WholeScale());
}

void Image::AddSlices(GraphicMesh& mesh) const {
  Sprite& shown = *ShownSprite();
  const TextureRegion region = shown.Region(mesh.pixelsPerUnit * spriteScale);
  const auto lines = [](const Rect& rect, Vec4 border) {
    return std::array{rect.Min(), rect.Min() + Vec2(border.x, border.y), rect.Max() - Vec2(border.z, border.w),
                      rect.Max()};
  };
  const Vec2 uvPerUnit = region.uv.Size() / shown.Size();
  const auto points = lines(GetRect().PlacedRect(), shown.Border() * BorderScale());
  // The texture is cut at the unscaled border, so a shrunken corner still shows its whole picture.
  const auto uvs = lines(region.uv, shown.Border() * Vec4(uvPerUnit, uvPerUnit));
  for (std::size_t y = 0; y < 3; ++y) {
    for (std::size_t x = 0; x < 3; ++x) {
      const auto slice = [x, y](const auto& at) {
        return Rect::Between({at[x].x, at[y].y}, {at[x + 1].x, at[y + 1].y});
      };
      // A side without a border makes empty slices, which `AddRect` drops.
      mesh.AddRect({region.texture}, slice(points), slice(uvs), color);
    }
  }
}

void Image::AddTiles(GraphicMesh& mesh) const {
  constexpr float MostTilesAlongASide = 128;
  const Rect& rect = GetRect().PlacedRect();
  const TextureRegion region = ShownSprite()->Region(mesh.pixelsPerUnit * spriteScale);
  // Tiny tiles are enlarged to bound the number of quads: a tile of 2 on a side of 1000 grows to
  // about 7.8.
  const Vec2 tile = glm::max(ShownSprite()->Size() * spriteScale, rect.Size() / MostTilesAlongASide);
  const glm::ivec2 count = glm::ceil(rect.Size() / tile);
  for (int y = 0; y < count.y; ++y) {
    for (int x = 0; x < count.x; ++x) {
      const Vec2 min = rect.Min() + tile * Vec2(x, y);
      const Rect part = Rect::Between(min, glm::min(rect.Min() + tile * Vec2(x + 1, y + 1), rect.Max()));
      // The last tile of a row may be cut: tiles of 100 on a side of 250 leave 50, which shows the
      // first half of the picture.
      const Rect uv = Rect::Between(region.uv.Min(), region.uv.Min() + region.uv.Size() * part.Size() / tile);
      mesh.AddRect({region.texture}, part, uv, color);
    }
  }
}

void Image::AddWhole(GraphicMesh& mesh) const {
  const TextureRegion region = ShownSprite()->Region(mesh.pixelsPerUnit * WholeScale());
  const Rect whole = WholeRect();
  const Rect shown = whole.Intersection(GetRect().PlacedRect());
  // Both rectangles share a centre, so the texture is trimmed evenly about its own. If 200 by 50
  // is shown of 200 by 200, the middle quarter of its height is used.
  mesh.AddRect({region.texture}, shown, Centred(region.uv, region.uv.Size() * shown.Size() / whole.Size()), color);
}

ENGINE_REGISTER(Image, type) {
  type.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("fit", &Image::fit)
      .Field("spriteScale", &Image::spriteScale)
      .Field("bottomColor", &Image::bottomColor)
      .Field("fill", &Image::fill)
      .Field("fillAmount", &Image::fillAmount);
}

} // namespace Engine
