#pragma once

#include "engine/render/Texture.h"

#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Engine {

struct Vertex2D {
  Vec2 position;
  Vec2 uv;
  Color32 color{255, 255, 255, 255};
  /// `DistanceField` only: the texture value at which the shape ends. Lower is fatter, so an outline or a shadow is
  /// the same glyphs added first with a lower edge.
  float edge = 0.5f;
  /// `DistanceField` only: extra blur of the edge, in texture values.
  float softness = 0;
  /// For lists placed in the world.
  float z = 0;
};

/// Lets through only what lies under the opaque part of a picture.
struct AlphaMask {
  std::shared_ptr<Texture> texture;
  /// Takes a vertex position to the unit square that the mask covers. Nothing shows outside it.
  Mat4 toUnit{1};
  Rect uv{0, 0, 1, 1};
  /// For a nine-slice mask: left, bottom, right and top, as parts of the unit square and as parts of `uv`.
  Vec4 border;
  Vec4 uvBorder;

  bool operator==(const AlphaMask&) const = default;
};

/// How triangles are filled.
struct Paint {
  enum class Mode {
    /// Texture times vertex colour.
    Color,
    /// An `Alpha` texture gives the opacity of the vertex colour.
    Coverage,
    /// An `Alpha` texture holds distances, greater inside.
    DistanceField
  };

  /// None paints the plain vertex colour.
  std::shared_ptr<Texture> texture;
  Mode mode = Mode::Color;
  /// `DistanceField` only: over how many texels the texture goes from 0 to 1.
  float distanceRange = 8;
  /// Compared by identity: share one among all that it masks.
  std::shared_ptr<const AlphaMask> mask;

  /// Whether its texture or its mask lies on a page that its maker has retired, so that what draws it should take
  /// its pictures again.
  bool Retired() const {
    return (texture && texture->Retired()) || (mask && mask->texture && mask->texture->Retired());
  }

  bool operator==(const Paint&) const = default;
};

/// Flat triangles in painting order. Keep one, refill it when something changed, and hand it to `Graphics::Submit` in
/// each frame. An addition joins an earlier batch of its paint unless something in between overlaps it, so pictures
/// and labels may alternate freely and still take few draw calls.
class DrawList {
public:
  struct Bounds {
    Vec2 min, max;
  };
  /// A rectangle along the axes, and the texture coordinates at its low and high corners.
  struct AxisRectangle {
    Bounds bounds;
    Vec2 uvAtLow, uvAtHigh;
  };
  /// The rectangle that four corners drawn as a fan fill, if they lie at its corners with a picture neither turned nor
  /// bent, and its two triangles leave none of it open.
  static std::optional<AxisRectangle> FilledRectangle(std::span<const Vertex2D> corners);
  struct Batch {
    Paint paint;
    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Bounds> covered;
    /// Where each polygon's triangles begin among the indices, and what it covers.
    std::vector<std::pair<std::uint32_t, Bounds>> polygons;
  };
  /// A rectangle that hides what lies under it if its texture, where it is drawn from, is opaque; or if it has none.
  struct Cover {
    Bounds bounds;
    std::shared_ptr<Texture> texture;
    Rect uv;
    /// Its polygon's batch, and its place among that batch's polygons.
    size_t batch, polygon;
  };
  /// Indices that are drawn in the colour of their vertices times one colour, as their batch's picture would paint
  /// them.
  struct PlainRun {
    Color32 color;
    std::uint32_t first, count;
  };
  /// What of a batch to draw. The runs come first, and take no picture.
  struct Selection {
    std::span<const Vertex2D> vertices;
    std::span<const std::uint32_t> indices;
    std::span<const PlainRun> plain;
  };

  void Clear();
  /// Different after every change, and never the same for two lists: a copy has a stamp of its own, and a list moved
  /// takes its stamp along with its memory.
  std::uint64_t Stamp() const { return stamp.value; }

  /// Four vertices to a quad: bottom-left, top-left, top-right, bottom-right. What lies outside `clip` is cut off.
  void AddQuads(const Paint& paint, std::span<const Vertex2D> vertices, const std::optional<Rect>& clip = {});
  /// Three vertices to a triangle, in either winding.
  void AddTriangles(const Paint& paint, std::span<const Vertex2D> vertices, const std::optional<Rect>& clip = {});
  void AddRect(const Paint& paint, Rect rect, Rect uv, Color color, const std::optional<Rect>& clip = {});

  /// One draw call each.
  std::span<const Batch> Batches() const { return batches; }
  bool IsEmpty() const { return batches.empty(); }
  /// Of rectangles along the axes, in full colour and unmasked.
  std::span<const Cover> Covers() const { return covers; }

private:
  void AddPolygons(const Paint& paint, std::span<const Vertex2D> vertices, size_t corners,
                   const std::optional<Rect>& clip);
  Batch& BatchFor(const Paint& paint, Bounds bounds);
  void NoteCover(const Batch& batch, std::span<const Vertex2D> polygon);

  struct Stamped {
    std::uint64_t value = Next();
    Stamped() = default;
    Stamped(const Stamped&) : value(Next()) {}
    // What is left of a list moved away is another list, which must not pass for the one that took its memory.
    Stamped(Stamped&& other) noexcept : value(std::exchange(other.value, Next())) {}
    Stamped& operator=(const Stamped&) { return value = Next(), *this; }
    // Moved onto itself, it is another list too.
    Stamped& operator=(Stamped&& other) noexcept {
      value = other.value;
      other.value = Next();
      return *this;
    }
    static std::uint64_t Next();
  };

  std::vector<Batch> batches;
  /// Emptied batches, whose memory the next filling takes.
  std::vector<Batch> spare;
  std::vector<Cover> covers;
  Stamped stamp;
};

} // namespace Engine
