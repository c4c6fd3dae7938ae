#include "engine/render/DrawList.h"

#include <array>
#include <atomic>
#include <ranges>

namespace Engine {
namespace {

Vertex2D Between(const Vertex2D& a, const Vertex2D& b, float t) {
  const auto channel = [t](std::uint8_t from, std::uint8_t to) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
  };
  Vertex2D vertex = a;
  vertex.position = glm::mix(a.position, b.position, t);
  vertex.uv = glm::mix(a.uv, b.uv, t);
  vertex.color = {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g), channel(a.color.b, b.color.b),
                  channel(a.color.a, b.color.a)};
  return vertex;
}

/// Keeps what lies on the `side` (1 or -1) of `limit` along an axis.
/// Into `kept`, what of the polygon lies on that side of the limit.
void Cut(const std::vector<Vertex2D>& polygon, int axis, float limit, float side, std::vector<Vertex2D>& kept) {
  kept.clear();
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vertex2D &a = polygon[i], &b = polygon[(i + 1) % polygon.size()];
    const float depthA = (a.position[axis] - limit) * side, depthB = (b.position[axis] - limit) * side;
    if (depthA >= 0)
      kept.push_back(a);
    if (depthA * depthB < 0)
      kept.push_back(Between(a, b, depthA / (depthA - depthB)));
  }
}

void AddFan(DrawList::Batch& batch, std::span<const Vertex2D> polygon) {
  if (polygon.size() < 3)
    return;
  DrawList::Bounds bounds{polygon[0].position, polygon[0].position};
  for (const Vertex2D& vertex : polygon)
    bounds = {glm::min(bounds.min, vertex.position), glm::max(bounds.max, vertex.position)};
  batch.polygons.emplace_back(static_cast<std::uint32_t>(batch.indices.size()), bounds);
  const auto first = static_cast<std::uint32_t>(batch.vertices.size());
  batch.vertices.insert(batch.vertices.end(), polygon.begin(), polygon.end());
  for (std::uint32_t i = 2; i < polygon.size(); ++i)
    batch.indices.insert(batch.indices.end(), {first, first + i - 1, first + i});
}

} // namespace

std::uint64_t DrawList::Stamped::Next() {
  static std::atomic<std::uint64_t> last = 0;
  return ++last;
}

void DrawList::Clear() {
  stamp.value = Stamped::Next();
  // A list is mostly filled again much as it was, so its batches keep their memory for that; not their paints, which
  // would hold their pictures. The first batch is taken first, so that each takes the memory of the one at its place
  // and none grows into what another needed.
  for (Batch& batch : std::views::reverse(batches)) {
    batch.paint = {};
    batch.vertices.clear();
    batch.indices.clear();
    batch.covered.clear();
    batch.polygons.clear();
    spare.push_back(std::move(batch));
  }
  batches.clear();
  covers.clear();
}

void DrawList::AddQuads(const Paint& paint, std::span<const Vertex2D> vertices, const std::optional<Rect>& clip) {
  AddPolygons(paint, vertices, 4, clip);
}

void DrawList::AddTriangles(const Paint& paint, std::span<const Vertex2D> vertices, const std::optional<Rect>& clip) {
  AddPolygons(paint, vertices, 3, clip);
}

void DrawList::AddRect(const Paint& paint, Rect rect, Rect uv, Color color, const std::optional<Rect>& clip) {
  const auto corner = [&](float x, float y) {
    return Vertex2D{{rect.x + x * rect.width, rect.y + y * rect.height},
                    {uv.x + x * uv.width, uv.y + y * uv.height},
                    Color32::From(color)};
  };
  AddQuads(paint, std::array{corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)}, clip);
}

void DrawList::AddPolygons(const Paint& paint, std::span<const Vertex2D> vertices, size_t corners,
                           const std::optional<Rect>& clip) {
  if (std::ranges::all_of(vertices, [](const Vertex2D& vertex) { return vertex.color.a == 0; }))
    return;
  stamp.value = Stamped::Next();
  Bounds whole{vertices[0].position, vertices[0].position};
  for (const Vertex2D& vertex : vertices)
    whole = {glm::min(whole.min, vertex.position), glm::max(whole.max, vertex.position)};
  Bounds shown = whole;
  if (clip) {
    shown = {glm::max(whole.min, {clip->x, clip->y}),
             glm::min(whole.max, {clip->x + clip->width, clip->y + clip->height})};
    if (shown.min.x >= shown.max.x || shown.min.y >= shown.max.y)
      return;
  }

  Batch& batch = BatchFor(paint, shown);
  const bool uncut = shown.min == whole.min && shown.max == whole.max;
  for (size_t i = 0; i + corners <= vertices.size(); i += corners) {
    const auto polygon = vertices.subspan(i, corners);
    if (uncut) {
      AddFan(batch, polygon);
      NoteCover(batch, polygon);
      continue;
    }
    // A clipped list is cut like this every time it is filled, so the working polygons keep their room.
    thread_local std::vector<Vertex2D> rest, cut;
    rest.assign(polygon.begin(), polygon.end());
    for (const int axis : {0, 1}) {
      Cut(rest, axis, shown.min[axis], 1, cut);
      Cut(cut, axis, shown.max[axis], -1, rest);
    }
    AddFan(batch, rest);
    NoteCover(batch, rest);
  }
}

std::optional<DrawList::AxisRectangle> DrawList::FilledRectangle(std::span<const Vertex2D> corners) {
  if (corners.size() != 4)
    return {};
  AxisRectangle rectangle{{corners[0].position, corners[0].position}, {}, {}};
  Bounds& bounds = rectangle.bounds;
  for (const Vertex2D& corner : corners)
    bounds = {glm::min(bounds.min, corner.position), glm::max(bounds.max, corner.position)};
  if (!(bounds.min.x < bounds.max.x && bounds.min.y < bounds.max.y))
    return {};
  // Each corner at a corner of the bounds, with one texture coordinate along each side.
  std::array<int, 4> at{};
  std::array<bool, 2> lowSeen{}, highSeen{};
  for (size_t i = 0; i < corners.size(); ++i)
    for (const int axis : {0, 1}) {
      const Vertex2D& corner = corners[i];
      const bool low = corner.position[axis] == bounds.min[axis];
      if (!low && corner.position[axis] != bounds.max[axis])
        return {};
      float& uv = low ? rectangle.uvAtLow[axis] : rectangle.uvAtHigh[axis];
      bool& seen = low ? lowSeen[static_cast<size_t>(axis)] : highSeen[static_cast<size_t>(axis)];
      if (seen && uv != corner.uv[axis])
        return {};
      uv = corner.uv[axis];
      seen = true;
      at[i] |= low ? 0 : 1 << axis;
    }
  // The four are all different, and the first and third lie across from each other, or the two triangles of the fan
  // leave part of the rectangle open.
  if ((at[0] ^ at[2]) != 3 || (at[1] ^ at[3]) != 3 || at[0] == at[1] || at[0] == at[3])
    return {};
  return rectangle;
}

void DrawList::NoteCover(const Batch& batch, std::span<const Vertex2D> polygon) {
  const Paint& paint = batch.paint;
  if (paint.mask || (paint.texture && paint.mode != Paint::Mode::Color) ||
      std::ranges::any_of(polygon, [](const Vertex2D& vertex) { return vertex.color.a != 255; }))
    return;
  const std::optional<AxisRectangle> rectangle = FilledRectangle(polygon);
  // Its picture not mirrored either.
  if (!rectangle || rectangle->uvAtLow.x > rectangle->uvAtHigh.x || rectangle->uvAtLow.y > rectangle->uvAtHigh.y)
    return;
  covers.push_back({rectangle->bounds, paint.texture, Rect::Between(rectangle->uvAtLow, rectangle->uvAtHigh),
                    static_cast<size_t>(&batch - batches.data()), batch.polygons.size() - 1});
}

DrawList::Batch& DrawList::BatchFor(const Paint& paint, Bounds bounds) {
  const auto overlaps = [&](const Bounds& other) {
    return bounds.min.x < other.max.x && other.min.x < bounds.max.x && bounds.min.y < other.max.y &&
           other.min.y < bounds.max.y;
  };
  // The earliest batch that will do leaves the most room for what comes on top.
  Batch* chosen = nullptr;
  for (auto batch = batches.rbegin(); batch != batches.rend(); ++batch) {
    if (batch->paint == paint)
      chosen = &*batch;
    if (batch + 1 == batches.rend() || std::any_of(batch->covered.rbegin(), batch->covered.rend(), overlaps))
      break;
  }
  if (!chosen) {
    if (spare.empty()) {
      chosen = &batches.emplace_back(Batch{paint});
    } else {
      chosen = &batches.emplace_back(std::move(spare.back()));
      spare.pop_back();
      chosen->paint = paint;
    }
  }
  chosen->covered.push_back(bounds);
  return *chosen;
}

} // namespace Engine
