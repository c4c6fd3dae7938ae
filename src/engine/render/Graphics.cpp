#include "engine/render/Graphics.h"

#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/reflect/Register.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/View.h"
#include "engine/render/device/Device.h"
#include "engine/render/device/Program.h"
#include "engine/render/model/Geometry.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Time.h"

#include <cstring>
#include <deque>
#include <future>
#include <limits>
#include <numeric>
#include <pthread.h>

namespace Engine {
namespace {

/// A solid thing is kept in its camera's picture once it has been drawn alike in this many frames in a row, so that
/// one which only pauses is not kept and dropped again at once.
constexpr int framesBeforeKeeping = 8;

/// A camera lets go of the room to keep its picture once nothing it sees has been about to be kept for this many
/// frames, some ten seconds: long after a screen has come to rest, and before it has held a picture for nothing long.
constexpr std::int64_t framesRoomOutlastsSettling = 600;

/// The screen is drawn again in at most so many boxes, but where they overlap. A box draws only the triangles of the
/// lists that reach into it, and so costs a few draws more; merged into fewer, changes far apart, such as a badge at an
/// edge and a picture in the middle, would have every list drawn again over all that lies between them.
constexpr size_t screenBoxesAtMost = 8;

/// Lists of boxes that the screen is drawn again in keep room for this many from the start, so that they are not
/// grown little by little in the frames that need more.
constexpr size_t boxesRoom = 64;

/// A box split around covers becomes at most this many pieces, or stays whole.
constexpr size_t piecesAtMost = 16;

/// Polygons of a changing list beyond this many are told apart no more: it changes as a whole.
constexpr size_t partsApartAtMost = 32;

/// All the pixels of a target of that size.
Device::Box AllPixels(Vec2 size) {
  return {{0, 0}, glm::ivec2(glm::ceil(size))};
}

/// Whether one of the boxes lies over all of the camera's picture.
bool CoversAll(std::span<const Device::Box> covers, const Camera& camera) {
  const Device::Box all = AllPixels(camera.PixelSize());
  return std::ranges::any_of(covers, [&](const Device::Box& cover) { return cover.Union(all) == cover; });
}

/// The pixels of a target of that size that a box of the space drawn `toClip` may cover, and one more around them.
Device::Box PixelsOf(const Mat4& toClip, const Vec3& min, const Vec3& max, Vec2 size) {
  const Device::Box all = AllPixels(size);
  Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (int corner = 0; corner < 8; ++corner) {
    const Vec4 p = toClip * Vec4(corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z, 1);
    if (p.w <= 1e-4f)
      return all; // Behind the eye, where the box's picture has no bounds.
    const Vec2 pixel = (Vec2(p) / p.w * 0.5f + 0.5f) * size;
    low = glm::min(low, pixel);
    high = glm::max(high, pixel);
  }
  low = glm::clamp(glm::floor(low) - 1.f, Vec2(0), size);
  high = glm::clamp(glm::ceil(high) + 1.f, Vec2(0), size);
  return {glm::ivec2(low), glm::ivec2(high)};
}

/// The pixels of a target of that size that an item may cover.
Device::Box PixelsOf(const View::Item& item, const View& view, Vec2 size) {
  Vec3 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
  if (item.list) {
    // Its corners may lie in front of or behind the plane of its transform, as particles do.
    for (const DrawList::Batch& batch : item.list->Batches())
      for (const Vertex2D& vertex : batch.vertices) {
        min = glm::min(min, Vec3(vertex.position, vertex.z));
        max = glm::max(max, Vec3(vertex.position, vertex.z));
      }
    if (min.x > max.x)
      return AllPixels(size);
  } else {
    min = item.mesh.geometry->min;
    max = item.mesh.geometry->max;
  }
  return PixelsOf(view.WorldToClip() * item.mesh.toWorld, min, max, size);
}

/// Adds the pixels that a changing item may cover: of a list with few polygons, such as sparks scattered over the
/// picture, those of each polygon, which together cover far less than its box.
void AddPixelsOfParts(const View::Item& item, const View& view, Vec2 size, std::vector<Device::Box>& boxes) {
  size_t polygons = 0;
  if (item.list)
    for (const DrawList::Batch& batch : item.list->Batches())
      polygons += batch.polygons.size();
  if (!item.list || polygons > partsApartAtMost) {
    boxes.push_back(PixelsOf(item, view, size));
    return;
  }
  const Mat4 toClip = view.WorldToClip() * item.mesh.toWorld;
  for (const DrawList::Batch& batch : item.list->Batches())
    for (size_t p = 0; p < batch.polygons.size(); ++p) {
      const size_t end = p + 1 < batch.polygons.size() ? batch.polygons[p + 1].first : batch.indices.size();
      Vec3 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
      for (size_t i = batch.polygons[p].first; i < end; ++i) {
        const Vertex2D& vertex = batch.vertices[batch.indices[i]];
        min = glm::min(min, Vec3(vertex.position, vertex.z));
        max = glm::max(max, Vec3(vertex.position, vertex.z));
      }
      if (min.x <= max.x)
        boxes.push_back(PixelsOf(toClip, min, max, size));
    }
}

/// Hands `gather` the boxes of what is shown now or was shown before, and not alike in both, but for what changes in
/// every picture, whose pixels are told apart more finely. Of a model in pieces, those of its pieces. They are as many
/// as the things and pieces of both pictures together, and are not listed: the gathering merges them as they come.
/// Into `moved`, for each thing shown now, whether it is not as it was: all that it covers now lies in those boxes or
/// in the parts told apart.
template <class Shown, class Gather>
void Changed(const Shown& before, const Shown& now, std::span<const Device::Box> piecesBefore,
             std::span<const Device::Box> piecesNow, std::vector<bool>& matched, std::vector<bool>& moved,
             const Gather& gather) {
  matched.assign(before.size(), false);
  moved.assign(now.size(), true);
  const auto add = [&gather](const auto& shown, std::span<const Device::Box> pieces) {
    if (shown.first.pieces == 0)
      gather(shown.second);
    else
      for (const Device::Box& piece : pieces.subspan(shown.first.firstPiece, shown.first.pieces))
        gather(piece);
  };
  for (size_t i = 0; i < now.size(); ++i) {
    if (now[i].first.changing)
      continue;
    // Mostly in the same place as in the last picture.
    size_t found = i < before.size() && !matched[i] && before[i].first == now[i].first ? i : before.size();
    for (size_t j = 0; found == before.size() && j < before.size(); ++j)
      if (!matched[j] && before[j].first == now[i].first)
        found = j;
    if (found != before.size())
      matched[found] = true, moved[i] = false;
    else
      add(now[i], piecesNow);
  }
  for (size_t j = 0; j < before.size(); ++j)
    if (!matched[j] && !before[j].first.changing)
      add(before[j], piecesBefore);
}

/// Makes them a few boxes that hold all of them. Much of the picture is drawn at once for less than in pieces, so boxes
/// that cover most of it become `all` if `atOnce`.
void Merge(std::vector<Device::Box>& boxes, Device::Box all, bool atOnce, size_t fewest = 8) {
  std::erase_if(boxes, &Device::Box::IsEmpty);
  // Two boxes whose union is hardly larger than both become one; of more than a few, the two that grow least by it,
  // until only a few are left.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t a = 0; a < boxes.size() && !merged; ++a)
      for (size_t b = a + 1; b < boxes.size() && !merged; ++b)
        if (boxes[a].Union(boxes[b]).Area() * 5 <= (boxes[a].Area() + boxes[b].Area()) * 6) {
          boxes[a] = boxes[a].Union(boxes[b]);
          boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(b));
          merged = true;
        }
  }
  while (boxes.size() > fewest) {
    std::pair<size_t, size_t> best{0, 1};
    int least = std::numeric_limits<int>::max();
    for (size_t a = 0; a < boxes.size(); ++a)
      for (size_t b = a + 1; b < boxes.size(); ++b)
        if (const int growth = boxes[a].Union(boxes[b]).Area() - boxes[a].Area() - boxes[b].Area(); growth < least)
          least = growth, best = {a, b};
    boxes[best.first] = boxes[best.first].Union(boxes[best.second]);
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(best.second));
  }
  int area = 0;
  for (const Device::Box& box : boxes)
    area += box.Area();
  if (atOnce && area * 5 > all.Area() * 3)
    boxes.assign(1, all);
}

bool Inside(const Device::Box& box, std::span<const Device::Box> covers) {
  return std::ranges::any_of(covers, [&](const Device::Box& cover) {
    return box.min.x >= cover.min.x && box.min.y >= cover.min.y && box.max.x <= cover.max.x && box.max.y <= cover.max.y;
  });
}

/// Adds to `seen` the parts of the box that lie under none of the covers, and to `unseen` those that lie under one.
void Split(const Device::Box& box, std::span<const Device::Box> covers, std::vector<Device::Box>& seen,
           std::vector<Device::Box>& unseen) {
  // It runs for many boxes of every frame, so its working lists keep their room from one call to the next.
  thread_local std::vector<Device::Box> pieces, hidden, rest;
  for (auto* list : {&pieces, &hidden, &rest})
    list->reserve(boxesRoom);
  pieces.assign({box});
  hidden.clear();
  for (const Device::Box& cover : covers) {
    rest.clear();
    for (const Device::Box& piece : pieces) {
      if (!piece.Overlaps(cover)) {
        rest.push_back(piece);
        continue;
      }
      const int low = std::max(piece.min.y, cover.min.y), high = std::min(piece.max.y, cover.max.y);
      hidden.push_back({{std::max(piece.min.x, cover.min.x), low}, {std::min(piece.max.x, cover.max.x), high}});
      rest.push_back({piece.min, {piece.max.x, cover.min.y}});
      rest.push_back({{piece.min.x, cover.max.y}, piece.max});
      rest.push_back({{piece.min.x, low}, {cover.min.x, high}});
      rest.push_back({{cover.max.x, low}, {piece.max.x, high}});
      std::erase_if(rest, &Device::Box::IsEmpty);
    }
    pieces.swap(rest);
    // Cut into too many pieces, it costs less drawn whole.
    if (pieces.size() > piecesAtMost) {
      seen.push_back(box);
      return;
    }
  }
  seen.insert(seen.end(), pieces.begin(), pieces.end());
  unseen.insert(unseen.end(), hidden.begin(), hidden.end());
}

/// The box and the pixels this far around it, within `all`.
Device::Box Around(const Device::Box& box, int reach, const Device::Box& all) {
  return Device::Box{box.min - reach, box.max + reach}.Intersection(all);
}

/// Cuts the boxes so that none overlaps another, or what one draws there the next would draw again over it. Cut into
/// too many pieces, they become one box that holds them all. The rest is working room.
void MakeApart(std::vector<Device::Box>& boxes, std::vector<Device::Box>& apart, std::vector<Device::Box>& pieces,
               std::vector<Device::Box>& overlapping) {
  for (auto* list : {&boxes, &apart, &pieces, &overlapping})
    list->reserve(boxesRoom);
  apart.clear();
  for (const Device::Box& box : boxes) {
    pieces.clear();
    overlapping.clear();
    Split(box, apart, pieces, overlapping);
    apart.insert(apart.end(), pieces.begin(), pieces.end());
  }
  // Cut into too many pieces, a box is kept whole.
  const bool overlap = std::ranges::any_of(apart, [&](const Device::Box& a) {
    return std::ranges::any_of(apart, [&](const Device::Box& b) { return &a != &b && a.Overlaps(b); });
  });
  if (overlap)
    apart.assign(1, std::accumulate(apart.begin(), apart.end(), apart.front(),
                                    [](const Device::Box& a, const Device::Box& b) { return a.Union(b); }));
  // Copied back rather than swapped, so that each list keeps the room it grew to.
  boxes.assign(apart.begin(), apart.end());
}

/// The whole pixels that lie within bounds of a list drawn so, or that it reaches into. A list's rectangles have hard
/// edges, and a pixel is painted whole where its centre is: bounds that fall short of a pixel's edge by a hair, as
/// those of a rectangle over the whole screen do after the rounding of its layout, still hold it.
Device::Box PixelsWithin(const DrawList::Bounds& bounds, const Mat4& toPixels) {
  constexpr float hair = 1.f / 64;
  const Vec2 a = toPixels * Vec4(bounds.min, 0, 1), b = toPixels * Vec4(bounds.max, 0, 1);
  return {glm::ivec2(glm::ceil(glm::min(a, b) - hair)), glm::ivec2(glm::floor(glm::max(a, b) + hair))};
}
Device::Box PixelsReached(const DrawList::Bounds& bounds, const Mat4& toPixels) {
  const Vec2 a = toPixels * Vec4(bounds.min, 0, 1), b = toPixels * Vec4(bounds.max, 0, 1);
  return {glm::ivec2(glm::floor(glm::min(a, b))), glm::ivec2(glm::ceil(glm::max(a, b)))};
}

/// Whether a list drawn so lies along the axes of the pixels, so that its rectangles stay rectangles there.
bool AlongTheAxes(const Mat4& toPixels) {
  return toPixels[0][1] == 0 && toPixels[1][0] == 0;
}

bool IsOpaque(const DrawList::Cover& cover) {
  return !cover.texture || cover.texture->IsOpaque(cover.uv);
}

/// Where a cover hides what lies under it: all of it, or where its picture is opaque; none if nowhere. `whole` tells
/// whether it is all of it.
std::optional<DrawList::Bounds> OpaqueBounds(const DrawList::Cover& cover, bool& whole) {
  whole = !cover.texture;
  if (whole)
    return cover.bounds;
  const std::optional<Rect> part = cover.texture->OpaquePart(cover.uv);
  if (!part)
    return {};
  whole = *part == cover.uv;
  // Its picture is laid on it evenly from corner to corner, not mirrored.
  const Vec2 size = cover.bounds.max - cover.bounds.min, uvSize = cover.uv.Size();
  DrawList::Bounds bounds = cover.bounds;
  for (const int axis : {0, 1})
    if (uvSize[axis] > 0) {
      bounds.min[axis] += (part->Min()[axis] - cover.uv.Min()[axis]) / uvSize[axis] * size[axis];
      bounds.max[axis] -= (cover.uv.Max()[axis] - part->Max()[axis]) / uvSize[axis] * size[axis];
    }
  return bounds;
}

/// Joins into one the bounds that lie side by side or overlap with the same extent across, such as the pieces of a
/// card drawn in several, so that what lies under a seam between them is known to be hidden: the pixels about it are
/// whole in neither. Across rows first, then down columns.
void JoinWhole(std::vector<DrawList::Bounds>& all) {
  if (all.empty())
    return;
  for (const int axis : {0, 1}) {
    const int across = 1 - axis;
    std::ranges::sort(all, {},
                      [&](const DrawList::Bounds& b) { return std::tuple(b.min[across], b.max[across], b.min[axis]); });
    size_t kept = 0;
    for (size_t i = 1; i < all.size(); ++i) {
      DrawList::Bounds& last = all[kept];
      if (all[i].min[across] == last.min[across] && all[i].max[across] == last.max[across] &&
          all[i].min[axis] <= last.max[axis])
        last.max[axis] = std::max(last.max[axis], all[i].max[axis]);
      else
        all[++kept] = all[i];
    }
    all.resize(kept + 1);
  }
}

} // namespace

/// What to draw of each batch of a list: all but the polygons that lie wholly under an opaque rectangle drawn later,
/// in the list or in `later`, and of a rectangle of plain colour only the parts that no such rectangle hides. Those
/// that take their picture where it is of one colour are drawn in that colour instead, ahead of their batch where
/// nothing drawn before them in it overlaps them. Worked out again, it keeps its room.
struct Graphics::Unhidden {
  /// `target` holds the pixels that the list is drawn onto.
  void Work(const DrawList& list, const Mat4& toPixels, std::span<const Device::Box> later, const Device::Box& target) {
    shown.clear();
    keptIndices.clear();
    keptVertices.clear();
    plainIndices.clear();
    plainRuns.clear();
    if (!AlongTheAxes(toPixels))
      return;
    own.clear();
    for (const DrawList::Cover& cover : list.Covers())
      if (const Device::Box box = PixelsWithin(cover.bounds, toPixels); !box.IsEmpty() && IsOpaque(cover))
        own.push_back({box, cover.batch, cover.polygon});
    if (later.empty() && own.empty() && std::ranges::none_of(list.Batches(), &MayBePlain))
      return;

    const std::span<const DrawList::Batch> all = list.Batches();
    for (size_t b = 0; b < all.size(); ++b) {
      const DrawList::Batch& batch = all[b];
      // Most batches lose nothing, and take room for what they keep only once they do.
      std::vector<std::uint32_t>* kept = nullptr;
      std::vector<Vertex2D>* vertices = nullptr;
      const auto cutNow = [&] {
        if (!kept)
          kept = &keptIndices.Next();
        return kept;
      };
      // What is drawn after the whole batch, then for each polygon what its own batch draws after it.
      hiding.assign(later.begin(), later.end());
      for (const Own& cover : own)
        if (cover.batch > b)
          hiding.push_back(cover.box);
      const size_t afterBatch = hiding.size();
      const bool mayBePlain = MayBePlain(batch);
      std::vector<std::uint32_t>* plain = nullptr;
      std::vector<DrawList::PlainRun>* runs = nullptr;
      drawnBefore.clear();
      for (size_t p = 0; p < batch.polygons.size(); ++p) {
        const auto& [first, bounds] = batch.polygons[p];
        const size_t end = p + 1 < batch.polygons.size() ? batch.polygons[p + 1].first : batch.indices.size();
        hiding.resize(afterBatch);
        for (const Own& cover : own)
          if (cover.batch == b && cover.polygon > p)
            hiding.push_back(cover.box);
        const Device::Box box = PixelsReached(bounds, toPixels);
        const auto indices = std::span(batch.indices).subspan(first, end - first);
        // Up to here it keeps all, which it copies only once something is left out.
        const bool wasCut = kept != nullptr;
        // What reaches beyond the target is hidden where all of it that the target shows is, as a picture larger than
        // the screen under a splash.
        if (Inside(box.Intersection(target), hiding)) {
          if (!wasCut)
            cutNow()->assign(batch.indices.begin(), batch.indices.begin() + first);
          continue;
        }
        const std::optional<Color32> color = mayBePlain ? PlainColor(batch, indices, bounds) : std::nullopt;
        if (color) {
          if (!wasCut)
            cutNow()->assign(batch.indices.begin(), batch.indices.begin() + first);
          if (!plain)
            plain = &plainIndices.Next(), runs = &plainRuns.Next();
          if (runs->empty() || !(runs->back().color == *color))
            runs->push_back({*color, static_cast<std::uint32_t>(plain->size()), 0});
        } else {
          drawnBefore.push_back(bounds);
        }
        // Into its plain run, or after what its batch kept before it, once that is copied.
        const auto keep = [&](std::span<const std::uint32_t> more) {
          if (std::vector<std::uint32_t>* const into = color ? plain : kept)
            into->insert(into->end(), more.begin(), more.end());
          if (color)
            runs->back().count += static_cast<std::uint32_t>(more.size());
        };
        if (const auto uncovered = UncoveredPieces(batch, indices, box, toPixels, hiding, pieces)) {
          if (!kept)
            cutNow()->assign(batch.indices.begin(), batch.indices.begin() + first);
          if (!vertices) {
            vertices = &keptVertices.Next();
            vertices->assign(batch.vertices.begin(), batch.vertices.end());
          }
          const Vertex2D corner = batch.vertices[indices[0]];
          const Mat4 toList = glm::inverse(toPixels);
          for (const auto& [min, max] : pieces) {
            const auto at = [&](float x, float y) {
              Vertex2D vertex = corner;
              vertex.position = Vec2(toList * Vec4(x, y, 0, 1));
              const Vec2 along = (vertex.position - uncovered->low) / (uncovered->high - uncovered->low);
              vertex.uv = glm::mix(uncovered->uvAtLow, uncovered->uvAtHigh, along);
              return vertex;
            };
            const auto start = static_cast<std::uint32_t>(vertices->size());
            vertices->insert(vertices->end(), {at(min.x, min.y), at(min.x, max.y), at(max.x, max.y), at(max.x, min.y)});
            keep(std::array{start, start + 1, start + 2, start, start + 2, start + 3});
          }
          continue;
        }
        keep(indices);
      }
      if (!kept)
        continue;
      if (plain)
        kept->insert(kept->begin(), plain->begin(), plain->end());
      if (shown.empty())
        for (const DrawList::Batch& each : all)
          shown.push_back({each.vertices, each.indices});
      shown[b] = {vertices ? std::span<const Vertex2D>(*vertices) : std::span<const Vertex2D>(batch.vertices), *kept,
                  runs ? std::span<const DrawList::PlainRun>(*runs) : std::span<const DrawList::PlainRun>()};
    }
  }

  static bool MayBePlain(const DrawList::Batch& batch) {
    return batch.paint.texture && batch.paint.mode == Paint::Mode::Color && !batch.paint.mask;
  }
  /// The one colour of the picture where the polygon takes it from, if it has one and the polygon may be drawn before
  /// all that its batch draws before it.
  std::optional<Color32> PlainColor(const DrawList::Batch& batch, std::span<const std::uint32_t> indices,
                                    const DrawList::Bounds& bounds) const {
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const std::uint32_t i : indices)
      low = glm::min(low, batch.vertices[i].uv), high = glm::max(high, batch.vertices[i].uv);
    const std::optional<Color32> color = batch.paint.texture->PlainColor(Rect::Between(low, high));
    if (!color || std::ranges::any_of(drawnBefore, [&](const DrawList::Bounds& before) {
          return bounds.min.x < before.max.x && before.min.x < bounds.max.x && bounds.min.y < before.max.y &&
                 before.min.y < bounds.max.y;
        }))
      return {};
    return color;
  }

  struct Uncovered {
    /// The rectangle's corners in the list, and its texture coordinates there.
    Vec2 low, high, uvAtLow, uvAtHigh;
  };
  /// Of a rectangle along the axes in one colour, plain or its picture neither turned nor bent, that reaches the
  /// pixels of the box and much of which is hidden: the parts that are not, into `pieces`, in pixels.
  static std::optional<Uncovered> UncoveredPieces(const DrawList::Batch& batch, std::span<const std::uint32_t> indices,
                                                  const Device::Box& box, const Mat4& toPixels,
                                                  std::span<const Device::Box> hiding,
                                                  std::vector<DrawList::Bounds>& pieces) {
    if ((batch.paint.texture && batch.paint.mode != Paint::Mode::Color) || batch.paint.mask || indices.size() != 6 ||
        std::ranges::none_of(hiding, [&](const Device::Box& cover) { return cover.Overlaps(box); }))
      return {};
    const auto corners = std::span(batch.vertices).subspan(indices[0], 4);
    if (std::ranges::any_of(corners, [&](const Vertex2D& corner) { return !(corner.color == corners[0].color); }))
      return {};
    const std::optional<DrawList::AxisRectangle> rectangle = DrawList::FilledRectangle(corners);
    if (!rectangle)
      return {};
    Uncovered uncovered{rectangle->bounds.min, rectangle->bounds.max, rectangle->uvAtLow, rectangle->uvAtHigh};
    const Vec2& low = uncovered.low;
    const Vec2& high = uncovered.high;
    // Cut only around the large covers, into few pieces.
    thread_local std::vector<Device::Box> large, seen, unseen;
    large.clear();
    seen.clear();
    unseen.clear();
    std::ranges::copy_if(hiding, std::back_inserter(large),
                         [&](const Device::Box& cover) { return cover.Area() * 16 >= box.Area(); });
    Split(box, large, seen, unseen);
    int hidden = box.Area();
    for (const Device::Box& piece : seen)
      hidden -= piece.Area();
    // Worth it only where much of it is hidden. The pieces meet on whole pixels, and end where the rectangle does.
    if (hidden * 4 < box.Area() || seen.size() > 8)
      return {};
    const Vec2 a = toPixels * Vec4(low, 0, 1), b = toPixels * Vec4(high, 0, 1);
    const Vec2 from = glm::min(a, b), to = glm::max(a, b);
    pieces.clear();
    for (const Device::Box& piece : seen)
      pieces.push_back({glm::clamp(Vec2(piece.min), from, to), glm::clamp(Vec2(piece.max), from, to)});
    return uncovered;
  }

  /// Lists that keep their room when emptied, and whose elements' memory stays where it is as more are taken.
  template <class T> struct Room {
    std::vector<std::vector<T>> lists;
    size_t used = 0;
    std::vector<T>& Next() {
      if (used == lists.size())
        lists.emplace_back();
      std::vector<T>& list = lists[used++];
      list.clear();
      return list;
    }
    void clear() { used = 0; }
  };

  /// Empty, or one for each batch.
  std::vector<DrawList::Selection> shown;
  Room<std::uint32_t> keptIndices, plainIndices;
  Room<Vertex2D> keptVertices;
  Room<DrawList::PlainRun> plainRuns;

  // Working room.
  struct Own {
    Device::Box box;
    size_t batch, polygon;
  };
  std::vector<Own> own;
  std::vector<Device::Box> hiding;
  std::vector<DrawList::Bounds> pieces, drawnBefore;
};

void Graphics::BoxRoom::Ready(const DrawList& list, std::span<const DrawList::Selection> shown) {
  const std::span<const DrawList::Batch> batches = list.Batches();
  selections.reserve(batches.size());
  if (indices.size() < batches.size())
    indices.resize(batches.size()), runs.resize(batches.size());
  for (size_t i = 0; i < batches.size(); ++i) {
    indices[i].reserve(shown.empty() ? batches[i].indices.size() : shown[i].indices.size());
    runs[i].reserve(shown.empty() ? 0 : shown[i].plain.size());
  }
}

std::span<const DrawList::Selection> Graphics::BoxRoom::Within(const DrawList& list,
                                                               std::span<const DrawList::Selection> shown,
                                                               const Mat4& toPixels, const Device::Box& box) {
  const std::span<const DrawList::Batch> batches = list.Batches();
  selections.clear();
  Ready(list, shown);
  // The box in the list's space, which lies along the axes.
  const Mat4 toList = glm::inverse(toPixels);
  const Vec2 a = toList * Vec4(Vec2(box.min), 0, 1), b = toList * Vec4(Vec2(box.max), 0, 1);
  const Vec2 low = glm::min(a, b), high = glm::max(a, b);
  for (size_t i = 0; i < batches.size(); ++i) {
    const DrawList::Selection all =
        shown.empty() ? DrawList::Selection{batches[i].vertices, batches[i].indices} : shown[i];
    std::vector<std::uint32_t>& kept = indices[i];
    std::vector<DrawList::PlainRun>& keptRuns = runs[i];
    kept.clear();
    keptRuns.clear();
    const auto keep = [&](std::span<const std::uint32_t> triangles) {
      for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vec2 &p = all.vertices[triangles[t]].position, &q = all.vertices[triangles[t + 1]].position,
                   &r = all.vertices[triangles[t + 2]].position;
        if (std::max({p.x, q.x, r.x}) >= low.x && std::min({p.x, q.x, r.x}) <= high.x &&
            std::max({p.y, q.y, r.y}) >= low.y && std::min({p.y, q.y, r.y}) <= high.y)
          kept.insert(kept.end(), triangles.begin() + static_cast<std::ptrdiff_t>(t),
                      triangles.begin() + static_cast<std::ptrdiff_t>(t) + 3);
      }
    };
    // The plain runs first, as they were.
    std::uint32_t painted = 0;
    for (const DrawList::PlainRun& run : all.plain) {
      const auto start = static_cast<std::uint32_t>(kept.size());
      keep(all.indices.subspan(run.first, run.count));
      if (kept.size() > start)
        keptRuns.push_back({run.color, start, static_cast<std::uint32_t>(kept.size()) - start});
      painted = std::max(painted, run.first + run.count);
    }
    keep(all.indices.subspan(painted));
    selections.push_back({all.vertices, kept, keptRuns});
  }
  return selections;
}

ENGINE_REGISTER(Graphics, type) {
  type.Base<System>().Declare(UpdateOrder{100});
}

namespace {

/// Mesa's software rasteriser, keeping its cache of compiled shaders, does not bear two threads drawing at once on
/// contexts that share; without the cache it does.
bool DriverDrawsAlone() {
  const char* noCache = std::getenv("MESA_SHADER_CACHE_DISABLE");
  return !noCache || (std::string_view(noCache) != "true" && std::string_view(noCache) != "1");
}

} // namespace

Graphics::Graphics() : warmUp(App().Settings().Options<GraphicsOptions>().warmUp), drawAlone(DriverDrawsAlone()) {
  App().Get<Screen>(); // Its context must outlive the device.
}

Graphics::~Graphics() {
  // The warm-up stops at its next look, which it could not begin while a picture cut short by a failure kept its turn.
  warmUpState->stop = true;
  drawing = {};
  rehearsal = {};
  device.reset();
}

void Graphics::Submit(const DrawList& list, DrawPlacement placement) {
  if (!list.IsEmpty())
    submissions.push_back({&list, std::move(placement)});
}

int Graphics::DrawCalls() const {
  return device ? device->Counts().drawCalls : 0;
}
int Graphics::Triangles() const {
  return device ? device->Counts().triangles : 0;
}
int Graphics::Uploads() const {
  return device ? device->Counts().uploads : 0;
}

std::vector<Device::Look> Graphics::LooksNotWarmedUp() const {
  std::vector<Device::Look> missing;
  if (!device)
    return missing;
  std::set<Device::Look> warmed;
  for (const std::vector<Device::Look>& looks : Device::EveryLook())
    warmed.insert(looks.begin(), looks.end());
  std::ranges::set_difference(device->Looks(), warmed, std::back_inserter(missing));
  return missing;
}

Device::Holdings Graphics::DeviceHoldings() const {
  return device ? device->Held() : Device::Holdings{};
}

void Graphics::BeginFrame() {
  // Once the device is open, the programs of a picture are compiled already.
  if (framesShown > 0 || device || Screen::Mode() != DisplayMode::Window)
    return;
  const std::optional<Color> launchColor = App().Settings().Options<GraphicsOptions>().launchColor;
  if (!launchColor)
    return;
  Window& window = App().Get<Screen>().GetWindow();
  if (window.IsMinimised())
    return;
  // Before anything of the game is drawn, which waits for the driver to compile the programs of its first picture.
  device = std::make_unique<Device>();
  device->SetWindowAsTarget(Screen::Size());
  device->Fill(*launchColor, *launchColor);
  Present(window);
  // Where the driver draws alone, the first picture, later in this frame, would keep the turn that the warm-up gives it
  // until it has been drawn, and the warm-up could draw nothing before: its context is made once that picture is on the
  // screen, and the picture is drawn as it is while the warm-up runs. Otherwise the warm-up compiles beside it.
  if (warmUp && drawAlone) {
    warmUpAfterFirstPicture = true;
    device->FillWithOneProgram(true);
  } else {
    StartWarmUp();
  }
}

void Graphics::Draw() {
  if (Screen::Mode() != DisplayMode::Window)
    return;
  Window& window = App().Get<Screen>().GetWindow();
  if (window.IsMinimised())
    return;
  DrawScreen(nullptr);
  Present(window);
  // The game's own first picture, which may follow a frame of the launch colour alone.
  if (!std::exchange(pictureShown, true))
    Log::Info("The first picture is on the screen.");
  if (std::exchange(warmUpAfterFirstPicture, false))
    StartWarmUp();
  EndPicture();
}

void Graphics::Present(Window& window) {
  window.Present();
  if (framesShown++ == 0)
    Log::Info("The first frame is on the screen.");
}

void Graphics::EndPicture() {
  drawing = {};
}

void Graphics::StartWarmUp() {
  if (!std::exchange(warmUp, false))
    return;
  // Where the driver does not draw alone, the game's thread does not wait for the warm-up. The first picture has its
  // turn before the warm-up can take one, and so never waits for it.
  if (drawAlone)
    drawing = Device::TakeTurn();
  Guarded([this] {
    sharer = App().Get<Screen>().GetWindow().Share();
    // Without a window, nothing is drawn onto one.
    std::vector<Device::Look> plan;
    for (const std::vector<Device::Look>& looks : Device::EveryLook())
      std::ranges::copy_if(looks, std::back_inserter(plan), [](const Device::Look& look) {
        return look.target != Device::Look::Target::Window || Screen::Mode() == DisplayMode::Window;
      });
    rehearsal = std::async(std::launch::async, [context = sharer, plan = std::move(plan), state = warmUpState] {
      pthread_setname_np(pthread_self(), "warm-up");
      // Also when it cannot be made current: SDL keeps the reason with the thread.
      const ScopeExit release([&context] { context->Release(); });
      context->MakeCurrent();
      return Device::Rehearse(plan, *state);
    });
  });
  device->FillWithOneProgram(rehearsal.valid());
}

void Graphics::DrawNow() {
  if (!offscreen || offscreen->Size() != Screen::Size())
    offscreen = std::make_shared<RenderTexture>(Screen::Width(), Screen::Height());
  DrawScreen(offscreen);
  device->Finish();
  EndPicture();
}

Bitmap Graphics::Screenshot() {
  DrawNow();
  const std::unique_lock reading = rehearsal.valid() && drawAlone ? Device::TakeTurn() : std::unique_lock<std::mutex>();
  return device->ReadTarget();
}

Bitmap Graphics::Capture(Camera& camera) {
  if (!camera.targetTexture)
    throw InvalidOperationException(fmt::format("The camera \"{}\" has no target texture.", camera.Name()));
  BeginPicture();
  device->SetTarget(camera.targetTexture);
  if (DrawCamera(camera))
    camera.targetTexture->MarkChanged();
  Bitmap picture = device->ReadTarget();
  // A camera that is off is let go of by nothing else, not even when it is destroyed.
  if (std::ranges::find(cameras, &camera) == cameras.end())
    ForgetKept(camera);
  EndPicture();
  return picture;
}

void Graphics::BeginPicture() {
  if (!device) {
    App().Get<Screen>().GetWindow();
    device = std::make_unique<Device>();
    StartWarmUp();
  }
  if (rehearsal.valid() && drawAlone && !drawing)
    drawing = Device::TakeTurn();
  // Once the warm-up is done, the device draws on its context, where the driver keeps what it compiled.
  if (rehearsal.valid() && rehearsal.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    Guarded([this] {
      // Should the warm-up have failed, the device goes on with its own programs on the window's context.
      device->FillWithOneProgram(false);
      Device::Programs programs = std::exchange(rehearsal, {}).get();
      device->LeaveContext();
      keptScenes.clear();
      screenKept = false;
      App().Get<Screen>().GetWindow().Adopt(*sharer);
      device->EnterContext(std::move(programs));
    });
  lastPictureFrame = Time::FrameCount();
  device->BeginPicture(lastPictureFrame);
  PrepareLoadedScenes();
  Collect();
}

void Graphics::PrepareLoadedScenes() {
  if (std::exchange(scenesPrepared, Scenes::LoadCount()) == Scenes::LoadCount())
    return;
  const std::vector<Ref<Scene>> loaded = Scenes::Loaded();
  const auto among = [](const std::vector<Ref<Scene>>& scenes, const Ref<Scene>& scene) {
    return std::ranges::find(scenes, scene) != scenes.end();
  };
  std::erase_if(preparedScenes, [&](const Ref<Scene>& scene) { return !among(loaded, scene); });
  size_t renderers = 0;
  for (const Ref<Scene>& scene : loaded) {
    const bool prepared = among(preparedScenes, scene);
    if (!prepared)
      preparedScenes.push_back(scene);
    for (const Ref<GameObject>& root : scene->Roots())
      for (const Ref<MeshRenderer>& renderer : root->GetComponentsInChildren<MeshRenderer>(Search::All)) {
        ++renderers;
        if (!prepared && renderer->GetMesh())
          Guarded([&] { device->Upload(renderer->GetMesh()->Baked()); });
      }
  }
  // A view has room for all that they may show, as what they hide is first shown.
  viewRoom.reserve(renderers);
}

void Graphics::Collect() {
  submissions.clear();
  Guarded([this] { onCollect(); });
  // Equals stay in the order they were submitted in, without the buffer of a stable sort.
  for (size_t i = 0; i < submissions.size(); ++i)
    submissions[i].submitted = i;
  std::ranges::sort(submissions, {}, [](const Submission& submission) {
    return std::pair(submission.placement.order, submission.submitted);
  });
  covers.resize(submissions.size());
  coversOverScenes.resize(submissions.size());
  coversFrom.resize(submissions.size());
  for (size_t i = 0; i < submissions.size(); ++i) {
    const Drawn from = Drawn::Of(submissions[i]);
    if (coversFrom[i] != from) {
      CoversOf(submissions[i], covers[i], coversOverScenes[i]);
      coversFrom[i] = from;
    }
  }
  // Gathered again before anything was drawn, the last picture's cuts are still the last.
  if (std::ranges::any_of(cuts, &Cut::done))
    std::swap(cuts, lastCuts);
  cuts.resize(submissions.size());
  for (Cut& cut : cuts)
    cut.done = false;
}

void Graphics::DrawScreen(const std::shared_ptr<RenderTexture>& target) {
  BeginPicture();
  std::vector<Camera*>&byDepth = screenRoom.byDepth, &onScreen = screenRoom.onScreen,
  &ontoTextures = screenRoom.ontoTextures;
  byDepth.assign(cameras.begin(), cameras.end());
  onScreen.clear();
  ontoTextures.clear();
  // Cameras of one depth are drawn in the order they were enabled in. A stable sort would take a buffer every time.
  std::ranges::sort(byDepth, [this](const Camera* a, const Camera* b) {
    return a->depth != b->depth ? a->depth < b->depth : std::ranges::find(cameras, a) < std::ranges::find(cameras, b);
  });
  for (Camera* camera : byDepth) {
    if (camera->targetTexture) {
      ontoTextures.push_back(camera);
      continue;
    }
    if (camera->clear != ClearMode::Depth)
      onScreen.clear(); // It would paint over them.
    onScreen.push_back(camera);
  }
  // A camera's first picture is not drawn while lists over it hide all of it, such as the hub's under a splash: it and
  // the programs it needs compiled would hold up those frames for nothing. Then it draws whole once it shows.
  std::vector<Camera*>& unpictured = screenRoom.unpictured;
  unpictured.clear();
  for (size_t i = 0; i < onScreen.size(); ++i) {
    Camera& camera = *onScreen[i];
    const auto kept = keptScenes.find(&camera);
    if (camera.clear != ClearMode::Depth && (kept == keptScenes.end() || !kept->second.pictured) &&
        CoversAll(Hidden(camera, std::span(onScreen).subspan(i + 1)), camera))
      unpictured.push_back(&camera);
  }
  const ScopeExit forget([&unpictured] { unpictured.clear(); });
  // A camera draws into its texture only in a picture that shows that texture, before anything samples it: one whose
  // picture is hidden, such as behind a splash, costs nothing, and its picture is never shown stale.
  const bool unhidden = !ontoTextures.empty();
  if (unhidden) {
    UnhideLists(onScreen);
    std::vector<Camera*>& shown = screenRoom.shownTextures;
    shown.clear();
    for (bool more = true; more;) {
      more = false;
      for (Camera* camera : ontoTextures)
        if (std::ranges::count(shown, camera) == 0 && Shown(*camera->targetTexture, onScreen, shown))
          shown.push_back(camera), more = true;
    }
    // Each after those whose textures it shows, and otherwise by depth; where they show each other's, by depth.
    std::vector<Camera*>& drawn = screenRoom.drawnTextures;
    drawn.clear();
    const auto waits = [&](Camera* camera) {
      return std::ranges::any_of(shown, [&](const Camera* other) {
        return other->targetTexture != camera->targetTexture && std::ranges::count(drawn, other) == 0 &&
               Shown(*other->targetTexture, {}, std::span(&camera, 1), false);
      });
    };
    while (drawn.size() < shown.size()) {
      Camera *next = nullptr, *firstLeft = nullptr;
      for (Camera* camera : ontoTextures)
        if (std::ranges::count(shown, camera) && std::ranges::count(drawn, camera) == 0) {
          firstLeft = firstLeft ? firstLeft : camera;
          if (!waits(camera)) {
            next = camera;
            break;
          }
        }
      next = next ? next : firstLeft;
      drawn.push_back(next);
      device->SetTarget(next->targetTexture);
      // What shows its texture is drawn again where it shows it.
      if (DrawCamera(*next))
        next->targetTexture->MarkChanged();
    }
  }

  // While the warm-up runs, or is to start once this first picture is shown, the screen is drawn straight onto its
  // target: a picture of its own and the copy of it would cost the first pictures a target and a program of the
  // driver's more.
  const bool keepScreen = !rehearsal.valid() && !warmUpAfterFirstPicture;
  const auto setTarget = [&] { target ? device->SetTarget(target) : device->SetWindowAsTarget(Screen::Size()); };
  if (!keepScreen) {
    screenKept = false;
    setTarget();
  } else {
    if (!screenPicture || screenPicture->PixelSize() != glm::ivec2(Screen::Size())) {
      screenPicture = std::make_shared<RenderTexture>(Screen::Width(), Screen::Height());
      screenKept = false;
    }
    device->SetTarget(screenPicture);
  }
  // Drawn again only where it changed when it shows one camera whose picture lasts, under the same lists, and over it
  // only cameras that see nothing but lists drawn on them.
  const auto seesNothing = [this](const Camera* camera) {
    return camera->clear == ClearMode::Depth &&
           std::ranges::none_of(renderers, [&](const Renderer* r) { return camera->Sees(r->Owner().Layer()); }) &&
           std::ranges::none_of(submissions, [&](const Submission& submission) {
             return submission.placement.space == DrawPlacement::Space::World &&
                    camera->Sees(submission.placement.layer);
           });
  };
  const bool lasting = !onScreen.empty() && onScreen.front()->clear != ClearMode::Depth &&
                       std::ranges::all_of(std::span(onScreen).subspan(1), seesNothing);
  const std::span<Camera* const> drawnOn = lasting ? std::span<Camera* const>(onScreen) : std::span<Camera* const>();
  const bool mayLimit = screenKept && lasting && std::ranges::equal(drawnOn, shownCameras);
  // What their pictures owe is painted first, so that it is seen to change now. Drawn whole, a picture painted as it is
  // drawn is seen to have changed in the next.
  for (const Submission& submission : submissions)
    if (mayLimit && OntoScreen(submission, drawnOn))
      for (const DrawList::Batch& batch : submission.list->Batches()) {
        if (batch.paint.texture)
          Device::Prepare(*batch.paint.texture);
        if (batch.paint.mask && batch.paint.mask->texture)
          Device::Prepare(*batch.paint.mask->texture);
      }
  screenChanges.clear();
  limitedCamera = mayLimit && ListsChanged(drawnOn) ? onScreen.front() : nullptr;
  NoteShownLists(drawnOn);
  screenKept = false;
  if (onScreen.empty() || onScreen.front()->clear == ClearMode::Depth)
    device->Fill(Color::Black(), Color::Black());
  // What the lists drawn over the cameras leave out is worked out while the rasteriser draws the first one's scene.
  const std::function<void()> unhide = [&] { UnhideLists(onScreen); };
  for (size_t i = 0; i < onScreen.size(); ++i)
    DrawCamera(*onScreen[i], std::span(onScreen).subspan(i + 1),
               i == 0 && !unhidden ? unhide : std::function<void()>());
  DrawLists(DrawPlacement::Space::Overlay, nullptr, Screen::Size());
  limitedCamera = nullptr;
  if (keepScreen) {
    screenKept = true;
    setTarget();
    device->CopyOntoTarget(screenPicture);
  }
  // A camera that has not been drawn for a while lets go of its kept scene and picture, and draws them again whole
  // when it shows.
  std::erase_if(keptScenes, [this](const auto& entry) {
    const bool idle = lastPictureFrame - entry.second.lastDrawn > Device::framesIdleScenesOutlast;
    if (idle)
      device->Forget(entry.first);
    return idle;
  });
}

bool Graphics::OntoScreen(const Submission& submission, std::span<Camera* const> cameras) {
  const DrawPlacement& placement = submission.placement;
  return placement.space == DrawPlacement::Space::Overlay ||
         (placement.space == DrawPlacement::Space::Camera && std::ranges::count(cameras, placement.camera.Get()) > 0);
}

namespace {

/// The pixels that what lies within the bounds may cover, and one more around them.
void AddPixelsWithin(const DrawList::Bounds& bounds, const Mat4& toPixels, Device::Box all,
                     std::vector<Device::Box>& boxes) {
  boxes.push_back(Around(PixelsReached(bounds, toPixels), 1, all));
}

/// The pixels that a list's vertices may cover, and one more around them.
void AddPixelsOf(std::span<const Vertex2D> vertices, const Mat4& toPixels, Device::Box all,
                 std::vector<Device::Box>& boxes) {
  if (vertices.empty())
    return;
  DrawList::Bounds bounds{vertices.front().position, vertices.front().position};
  for (const Vertex2D& vertex : vertices)
    bounds = {glm::min(bounds.min, vertex.position), glm::max(bounds.max, vertex.position)};
  AddPixelsWithin(bounds, toPixels, all, boxes);
}

bool SameVertex(const Vertex2D& a, const Vertex2D& b) {
  return std::memcmp(&a, &b, sizeof(Vertex2D)) == 0;
}

} // namespace

bool Graphics::ListsChanged(std::span<Camera* const> cameras) {
  const Device::Box all = AllPixels(Screen::Size());
  size_t compared = 0;
  for (const Submission& submission : submissions) {
    if (!OntoScreen(submission, cameras))
      continue;
    // The same lists in the same order, each of them placed along the axes.
    if (compared == shownListsUsed)
      return false;
    const ShownList& before = shownLists[compared++];
    const DrawPlacement &now = submission.placement, &was = before.placement;
    if (before.list != submission.list || was.space != now.space || was.order != now.order ||
        was.camera.Get() != now.camera.Get() || !AlongTheAxes(now.transform) || !AlongTheAxes(was.transform))
      return false;
    const std::span<const DrawList::Batch> batches = submission.list->Batches();
    const bool same = before.stamp == submission.list->Stamp() && was.transform == now.transform;
    const bool alike = was.transform == now.transform && before.batchesUsed == batches.size();
    for (size_t b = 0; !alike && b < before.batchesUsed; ++b)
      AddPixelsOf(before.batches[b].vertices, was.transform, all, screenChanges);
    for (size_t b = 0; b < batches.size(); ++b) {
      const DrawList::Batch& batch = batches[b];
      if (!alike) {
        AddPixelsOf(batch.vertices, now.transform, all, screenChanges);
        continue;
      }
      const ShownList::Batch& old = before.batches[b];
      const Paint& paint = batch.paint;
      const Texture* maskTexture = paint.mask ? paint.mask->texture.get() : nullptr;
      const bool samePaint = old.textured == (paint.texture != nullptr) && old.texture.lock() == paint.texture &&
                             old.masked == (paint.mask != nullptr) && old.maskShape.lock() == paint.mask &&
                             old.mask.lock().get() == maskTexture && old.mode == paint.mode &&
                             old.distanceRange == paint.distanceRange;
      const bool samePictures =
          (!paint.texture ||
           (old.revisions[0] == paint.texture->Revision() && old.sizes[0] == paint.texture->PixelSize())) &&
          (!maskTexture || (old.revisions[1] == maskTexture->Revision() && old.sizes[1] == maskTexture->PixelSize()));
      if (!samePaint || !samePictures || old.vertices.size() != batch.vertices.size() || old.indices != batch.indices) {
        AddPixelsOf(old.vertices, was.transform, all, screenChanges);
        AddPixelsOf(batch.vertices, now.transform, all, screenChanges);
        continue;
      }
      if (same)
        continue;
      // Where vertices moved, the polygons that hold them, where they were and where they are; of a batch in which
      // many moved, all of those together.
      const size_t firstChange = screenChanges.size();
      DrawList::Bounds moved{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
      for (size_t p = 0; p < batch.polygons.size(); ++p) {
        const size_t end = p + 1 < batch.polygons.size() ? batch.polygons[p + 1].first : batch.indices.size();
        const auto indices = std::span(batch.indices).subspan(batch.polygons[p].first, end - batch.polygons[p].first);
        if (std::ranges::all_of(indices,
                                [&](std::uint32_t v) { return SameVertex(old.vertices[v], batch.vertices[v]); }))
          continue;
        DrawList::Bounds bounds{batch.vertices[indices[0]].position, batch.vertices[indices[0]].position};
        for (const std::uint32_t v : indices)
          for (const Vec2& position : {old.vertices[v].position, batch.vertices[v].position})
            bounds = {glm::min(bounds.min, position), glm::max(bounds.max, position)};
        moved = {glm::min(moved.min, bounds.min), glm::max(moved.max, bounds.max)};
        AddPixelsWithin(bounds, now.transform, all, screenChanges);
      }
      if (screenChanges.size() - firstChange > partsApartAtMost) {
        screenChanges.resize(firstChange);
        AddPixelsWithin(moved, now.transform, all, screenChanges);
      }
    }
  }
  if (compared != shownListsUsed)
    return false;
  Merge(screenChanges, all, true);
  return !(screenChanges.size() == 1 && screenChanges.front() == all);
}

void Graphics::NoteShownLists(std::span<Camera* const> cameras) {
  shownCameras.assign(cameras.begin(), cameras.end());
  shownListsUsed = 0;
  for (const Submission& submission : submissions) {
    if (!OntoScreen(submission, cameras))
      continue;
    if (shownListsUsed == shownLists.size())
      shownLists.emplace_back();
    ShownList& shown = shownLists[shownListsUsed++];
    // A list with the stamp it had is as it was, and only what it shows may have changed.
    const bool same = shown.list == submission.list && shown.stamp == submission.list->Stamp();
    shown.list = submission.list;
    shown.stamp = submission.list->Stamp();
    shown.placement = submission.placement;
    const std::span<const DrawList::Batch> batches = submission.list->Batches();
    if (shown.batches.size() < batches.size())
      shown.batches.resize(batches.size());
    shown.batchesUsed = batches.size();
    for (size_t b = 0; b < batches.size(); ++b) {
      const DrawList::Batch& batch = batches[b];
      ShownList::Batch& kept = shown.batches[b];
      const Paint& paint = batch.paint;
      const std::shared_ptr<Texture> maskTexture = paint.mask ? paint.mask->texture : nullptr;
      kept.revisions = {paint.texture ? paint.texture->Revision() : 0, maskTexture ? maskTexture->Revision() : 0};
      kept.sizes = {paint.texture ? paint.texture->PixelSize() : glm::ivec2(),
                    maskTexture ? maskTexture->PixelSize() : glm::ivec2()};
      if (same)
        continue;
      kept.texture = paint.texture;
      kept.mask = maskTexture;
      kept.maskShape = paint.mask;
      kept.textured = paint.texture != nullptr;
      kept.masked = paint.mask != nullptr;
      kept.mode = paint.mode;
      kept.distanceRange = paint.distanceRange;
      kept.vertices.assign(batch.vertices.begin(), batch.vertices.end());
      kept.indices.assign(batch.indices.begin(), batch.indices.end());
    }
  }
}

bool Graphics::DrawCamera(const Camera& camera, std::span<Camera* const> later,
                          const std::function<void()>& meanwhile) {
  View view(camera, std::move(viewRoom));
  const ScopeExit keepRoom([&] { viewRoom = view.TakeRoom(); });
  for (Renderer* renderer : renderers)
    if (camera.Sees(renderer->Owner().Layer()))
      Guarded([&] { renderer->Collect(view); });
  for (const auto& [list, placement, submitted] : submissions)
    if (placement.space == DrawPlacement::Space::World && camera.Sees(placement.layer))
      view.Add(*list, placement.transform, placement.transform[3], placement.order);

  const bool overEarlier = camera.clear == ClearMode::Depth;
  Color top = Color::Clear(), bottom = top;
  if (camera.clear == ClearMode::Sky)
    std::tie(top, bottom) = std::pair(camera.skyTop, camera.skyBottom);
  else if (camera.clear == ClearMode::Color)
    top = bottom = camera.targetTexture ? camera.backgroundColor : camera.backgroundColor.WithAlpha(1);

  KeptScene& keeping = keptScenes[&camera];
  keeping.lastDrawn = lastPictureFrame;
  // The room to keep its scene, a picture of the target's size with its depth, outlasts what was kept in it, since what
  // changes is mostly kept again soon; it is let go once nothing has been about to be kept for a while, as when the
  // camera pans on or its things never settle.
  const ScopeExit letGoOfRoom([&] {
    if (keeping.room && lastPictureFrame - keeping.lastSettling > framesRoomOutlastsSettling) {
      device->ForgetKeptScene(&camera);
      keeping.room = false;
      keeping.roomLetGo = true;
    }
  });
  const auto items = view.SortedItems();
  const bool unpictured = std::ranges::count(screenRoom.unpictured, &camera) > 0;
  if (items.empty() || unpictured) {
    // Nor is it filled under a list that paints over all of it, such as a splash shown while nothing else can be.
    if (!unpictured && !overEarlier && !CoversAll(Hidden(camera, later), camera))
      device->Fill(top, bottom);
    keeping.shown.clear();
    keeping.pieceBoxes.clear();
    keeping.changingParts.clear();
    keeping.unseen.clear();
    keeping.pictured = false;
    // What it saw may have gone with its content, and must not be held alive here.
    keeping.seen.clear();
    keeping.kept.clear();
    if (meanwhile)
      meanwhile();
    // Its fill is not told apart from the last. The first camera fills before anything else is drawn.
    if (!overEarlier)
      limitedCamera = nullptr;
    DrawLists(DrawPlacement::Space::Camera, &camera, camera.PixelSize(), later);
    return true;
  }

  // What is solid and painted by no texture, whose pixels may change, may be kept.
  const auto keepable = [](const View::Item& item) {
    return !item.list && !item.blended && !item.mesh.picture.texture;
  };
  const auto still = [](const View::Item& item) {
    return Still{item.mesh.geometry, item.mesh.toWorld, item.mesh.tint, item.mesh.glow};
  };
  const Outlook outlook{view.WorldToView(),
                        view.WorldToClip(),
                        camera.light.direction,
                        camera.light.color,
                        camera.light.shade,
                        top,
                        bottom,
                        camera.PixelSize()};
  const bool sameOutlook = keeping.outlook == outlook;
  keeping.outlook = outlook;

  // Each thing's frames in a row alike, and which of them have been alike long enough to keep.
  CameraRoom& room = cameraRoom;
  // Room for all that it sees, made as they first come into view, and for the boxes of what changes from the start, so
  // that a picture in which more of its things settle or change than ever before grows no list. The lists that are
  // swapped between the camera and the working room each get theirs.
  // Those that `MakeApart` works in get theirs there.
  for (auto* list :
       {&keeping.pieceBoxes, &keeping.changingParts, &keeping.unseen, &room.pieceBoxes, &room.deepUnder, &room.boxes,
        &room.hiddenChanges, &room.changingParts, &room.large, &room.shownPart, &room.hiddenPart})
    list->reserve(boxesRoom);
  // With room to spare, so that a few more coming into view later grow none.
  const auto roomFor = [&items](auto& list) {
    if (list.capacity() < items.size())
      list.reserve(items.size() * 3 / 2 + 8);
  };
  roomFor(keeping.seen), roomFor(room.seen), roomFor(keeping.kept), roomFor(room.wanted), roomFor(keeping.shown),
      roomFor(room.shown);
  auto& seen = room.seen;
  auto& steady = room.steady;
  auto& wanted = room.wanted;
  // What it holds must not keep alive what the camera drew.
  const ScopeExit letGo([&wanted] { wanted.clear(); });
  seen.clear();
  steady.assign(items.size(), false);
  wanted.clear();
  bool settling = false;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!keepable(items[i]))
      continue;
    Still thing = still(items[i]);
    int frames = 1;
    if (sameOutlook)
      if (const auto found = std::ranges::find(keeping.seen, thing, &std::pair<Still, int>::first);
          found != keeping.seen.end()) {
        frames = found->second + 1;
        keeping.seen.erase(found);
      }
    settling = settling || frames >= framesBeforeKeeping - 1;
    if (frames >= framesBeforeKeeping) {
      steady[i] = true;
      wanted.push_back(thing);
    }
    seen.emplace_back(std::move(thing), frames);
  }
  // Swapped, so that both keep their room; what the camera saw before is let go.
  std::swap(keeping.seen, seen);
  seen.clear();

  const bool hadKept = !keeping.kept.empty();
  const bool reuse = sameOutlook && hadKept && keeping.kept == wanted;
  if (!reuse)
    keeping.kept.clear();
  const bool rebuild = !reuse && !wanted.empty();

  // Where the picture must be drawn again: everywhere, or where what it shows differs from what it showed.
  auto& shown = room.shown;
  shown.clear();
  auto& pieces = room.pieceBoxes;
  pieces.clear();
  auto& changingParts = room.changingParts;
  changingParts.clear();
  for (const View::Item& item : items) {
    const bool changing = item.list != nullptr || item.mesh.picture.texture != nullptr;
    Look look{still(item), item.solidTriangles, item.blended, item.order, changing};
    if (!item.list && !item.mesh.geometry->pieces.empty()) {
      look.firstPiece = static_cast<std::uint32_t>(pieces.size());
      look.pieces = static_cast<std::uint32_t>(item.mesh.geometry->pieces.size());
      const Mat4 toClip = view.WorldToClip() * item.mesh.toWorld;
      for (const auto& [min, max] : item.mesh.geometry->pieces)
        pieces.push_back(PixelsOf(toClip, min, max, outlook.size));
    }
    shown.push_back({look, PixelsOf(item, view, outlook.size)});
    if (changing)
      AddPixelsOfParts(item, view, outlook.size, changingParts);
  }
  const bool lasts = !overEarlier;
  // A target texture that nothing else draws on keeps the camera's picture itself.
  const bool ontoTarget = camera.targetTexture && std::ranges::none_of(submissions, [&](const Submission& submission) {
                            return submission.placement.space == DrawPlacement::Space::Camera &&
                                   submission.placement.camera.Get() == &camera;
                          });
  const bool sameTarget = keeping.target.lock() == camera.targetTexture && keeping.ontoTarget == ontoTarget;
  keeping.target = camera.targetTexture;
  keeping.ontoTarget = ontoTarget;
  const bool whole = !lasts || !keeping.pictured || !sameOutlook || !sameTarget || rebuild || hadKept != reuse;
  const Device::Box all = AllPixels(outlook.size);
  // What changed where it cannot be seen is drawn once it can. A pixel beside a cover is smoothed from the scene's
  // pixels just under it, so only what lies deeper than the smoothing reaches may wait.
  const std::span<const Device::Box> hidden = Hidden(camera, later);
  std::vector<Device::Box>& deepUnder = room.deepUnder;
  deepUnder.clear();
  for (const Device::Box& cover : hidden) {
    const Device::Box inner{
        glm::mix(cover.min, cover.min + Device::smoothingReach, glm::greaterThan(cover.min, all.min)),
        glm::mix(cover.max, cover.max - Device::smoothingReach, glm::lessThan(cover.max, all.max))};
    // Small covers would cut what changed into more pieces than they save.
    if (!inner.IsEmpty() && inner.Area() * 32 >= all.Area())
      deepUnder.push_back(inner);
  }
  std::vector<Device::Box>&boxes = room.boxes, &hiddenChanges = room.hiddenChanges;
  boxes.clear();
  hiddenChanges.clear();
  if (whole) {
    boxes.assign(1, all);
  } else {
    // Many changes, such as sparks that move apart, are merged as they are gathered, as they would be once all are in,
    // before their pieces outgrow the kept room.
    const auto gather = [&](const Device::Box& box) {
      if (boxes.size() + piecesAtMost > boxesRoom)
        Merge(boxes, all, false);
      Split(box, deepUnder, boxes, hiddenChanges);
    };
    Changed(keeping.shown, shown, keeping.pieceBoxes, pieces, room.matched, room.moved, gather);
    for (const auto& parts :
         {std::span<const Device::Box>(keeping.changingParts), std::span<const Device::Box>(changingParts)})
      for (const Device::Box& box : parts)
        gather(box);
    for (const Device::Box& box : keeping.unseen)
      gather(box);
    Merge(boxes, all, true);
  }
  Merge(hiddenChanges, all, false);
  if (&camera == limitedCamera) {
    // Its picture changes where it is smoothed again.
    for (const Device::Box& box : whole ? std::span(&all, 1) : std::span<const Device::Box>(boxes))
      screenChanges.push_back(Around(box, Device::smoothingReach, all));
    // Every list is drawn again in each, so they are fewer than a camera's.
    Merge(screenChanges, all, true, screenBoxesAtMost);
    // Lists blend over what is there, and are drawn once in each.
    MakeApart(screenChanges, room.apart, room.pieces, room.overlapping);
    if (screenChanges.size() == 1 && screenChanges.front() == all)
      limitedCamera = nullptr;
  }
  std::swap(keeping.unseen, hiddenChanges);
  std::swap(keeping.shown, shown);
  shown.clear();
  std::swap(keeping.pieceBoxes, pieces);
  std::swap(keeping.changingParts, changingParts);
  keeping.pictured = lasts;

  device->BeginScene(view.WorldToView(), view.WorldToClip(), camera.light, lasts ? &camera : nullptr,
                     lasts && ontoTarget);
  // The room for the picture that keeps what it sees is made as they first come into view, so that the picture in which
  // they have settled, often well after a screen opened, makes none; once let go, in the frame before they settle.
  if (settling || (!keeping.room && !keeping.roomLetGo && !keeping.seen.empty())) {
    device->MakeRoomToKeep(&camera);
    keeping.room = true;
    keeping.lastSettling = lastPictureFrame;
  }
  if (reuse) {
    // Restored all at once, a copy that waits for what was drawn before it waits only once.
    MakeApart(boxes, room.apart, room.pieces, room.overlapping);
    device->RestoreScene(&camera, boxes);
  }
  const auto draw = [&](const View::Item& item) {
    if (item.list)
      device->Draw(*item.list, view.WorldToClip() * item.mesh.toWorld);
    else
      device->Draw(item.mesh, item.solidTriangles, item.blended);
  };
  // Over the kept scene restored in its boxes, the solid things that are not kept, which come first, are drawn thing by
  // thing. One that came, moved or changed covers nothing now but the boxes and what waits unseen, which is drawn again
  // before it shows: it is drawn once over all the boxes it reaches, and costs the rasteriser its triangles once rather
  // than in every box. One as it was is drawn in each box it reaches, since outside them it would paint again over
  // what was drawn after it. Each pixel lies in one box, and is painted by the same things in the same order as when
  // drawn box by box.
  size_t firstBoxByBox = 0;
  if (reuse && !whole) {
    for (; firstBoxByBox < items.size() && !items[firstBoxByBox].blended; ++firstBoxByBox) {
      const size_t i = firstBoxByBox;
      if (steady[i])
        continue;
      const Device::Box& own = keeping.shown[i].second;
      std::optional<Device::Box> reached;
      for (const Device::Box& box : boxes)
        if (own.Overlaps(box)) {
          const Device::Box part = own.Intersection(box);
          reached = reached ? reached->Union(part) : part;
        }
      if (!reached)
        continue;
      if (room.moved[i]) {
        device->Limit(reached);
        draw(items[i]);
        continue;
      }
      for (const Device::Box& box : boxes)
        if (own.Overlaps(box)) {
          device->Limit(box);
          draw(items[i]);
        }
    }
  }
  for (const Device::Box& box : boxes) {
    device->Limit(whole ? std::nullopt : std::optional(box));
    const auto inBox = [&](size_t i) { return whole || keeping.shown[i].second.Overlaps(box); };
    // A gradient is shaded only where no solid thing lies: it goes in behind them, before what blends over it.
    bool skyToCome = top != bottom;
    if (reuse) {
      skyToCome = false;
    } else {
      device->ClearDepth();
      if (!skyToCome)
        device->Fill(top, bottom);
      if (rebuild) {
        for (size_t i = 0; i < items.size(); ++i)
          if (steady[i])
            device->Draw(items[i].mesh, true, false);
        if (skyToCome)
          device->FillBehind(top, bottom), skyToCome = false;
        device->KeepScene(&camera);
        keeping.kept = wanted;
      }
    }
    for (size_t i = firstBoxByBox; i < items.size(); ++i) {
      const View::Item& item = items[i];
      if ((steady[i] && (reuse || rebuild)) || !inBox(i))
        continue;
      if (skyToCome && item.blended)
        device->FillBehind(top, bottom), skyToCome = false;
      draw(item);
    }
    if (skyToCome)
      device->FillBehind(top, bottom);
  }
  // Only large covers are worth cutting the copy around.
  std::vector<Device::Box>&large = room.large, &shownPart = room.shownPart, &hiddenPart = room.hiddenPart;
  large.clear();
  shownPart.clear();
  hiddenPart.clear();
  std::ranges::copy_if(hidden, std::back_inserter(large),
                       [&](const Device::Box& cover) { return cover.Area() * 8 >= all.Area(); });
  Split(all, large, shownPart, hiddenPart);
  // Copied only where the screen changes, in as few copies as that takes: each waits for what was drawn before it.
  if (&camera == limitedCamera)
    shownPart.assign(screenChanges.begin(), screenChanges.end());
  if (meanwhile) {
    device->Flush();
    meanwhile();
  }
  device->EndScene(overEarlier, boxes, shownPart);
  const bool drawnOn = std::ranges::any_of(submissions, [&](const Submission& submission) {
    return submission.placement.space == DrawPlacement::Space::Camera && submission.placement.camera.Get() == &camera;
  });
  DrawLists(DrawPlacement::Space::Camera, &camera, camera.PixelSize(), later);
  return whole || !boxes.empty() || drawnOn;
}

bool Graphics::Shown(const Texture& texture, std::span<Camera* const> onScreen, std::span<Camera* const> ontoTextures,
                     bool overlays) const {
  const auto drawn = [&](const Camera* camera) {
    return std::ranges::count(onScreen, camera) > 0 || std::ranges::count(ontoTextures, camera) > 0;
  };
  const auto seen = [&](int layer) {
    return std::ranges::any_of(onScreen,
                               [&](const Camera* camera) {
                                 return camera->Sees(layer) && std::ranges::count(screenRoom.unpictured, camera) == 0;
                               }) ||
           std::ranges::any_of(ontoTextures, [&](const Camera* camera) { return camera->Sees(layer); });
  };
  for (size_t i = 0; i < submissions.size(); ++i) {
    const auto& [list, placement, submitted] = submissions[i];
    if (placement.space == DrawPlacement::Space::Camera  ? !drawn(placement.camera.Get())
        : placement.space == DrawPlacement::Space::World ? !seen(placement.layer)
                                                         : !overlays)
      continue;
    // Of the lists drawn onto the screen, what lies wholly under an opaque one is not shown.
    const std::span<const DrawList::Selection> only = cuts[i].done
                                                          ? std::span<const DrawList::Selection>(cuts[i].shown->shown)
                                                          : std::span<const DrawList::Selection>();
    const std::span<const DrawList::Batch> batches = list->Batches();
    for (size_t b = 0; b < batches.size(); ++b) {
      const Paint& paint = batches[b].paint;
      if ((paint.texture.get() == &texture || (paint.mask && paint.mask->texture.get() == &texture)) &&
          (only.empty() || !only[b].indices.empty()))
        return true;
    }
  }
  return std::ranges::any_of(renderers, [&](const Renderer* renderer) {
    return renderer->Samples(texture) && seen(renderer->Owner().Layer());
  });
}

void Graphics::CoversOf(const Submission& submission, std::vector<Device::Box>& covers,
                        std::vector<Device::Box>& overScenes) {
  covers.clear();
  overScenes.clear();
  const Mat4& toPixels = submission.placement.transform;
  if (submission.placement.space == DrawPlacement::Space::World || !AlongTheAxes(toPixels))
    return;
  // The list's own room, worked in again whenever it changes.
  thread_local std::vector<DrawList::Bounds> opaque;
  opaque.clear();
  for (const DrawList::Cover& cover : submission.list->Covers()) {
    bool whole = false;
    const auto bounds = OpaqueBounds(cover, whole);
    if (!bounds)
      continue;
    if (whole)
      if (const Device::Box box = PixelsWithin(cover.bounds, toPixels); !box.IsEmpty())
        covers.push_back(box);
    opaque.push_back(*bounds);
  }
  JoinWhole(opaque);
  for (const DrawList::Bounds& bounds : opaque)
    if (const Device::Box box = PixelsWithin(bounds, toPixels); !box.IsEmpty())
      overScenes.push_back(box);
}

bool Graphics::DrawnOver(size_t index, const Camera& camera, std::span<Camera* const> later) const {
  const DrawPlacement& placement = submissions[index].placement;
  if (placement.space == DrawPlacement::Space::Camera)
    return placement.camera.Get() == &camera || std::ranges::count(later, placement.camera.Get()) > 0;
  return placement.space == DrawPlacement::Space::Overlay && !camera.targetTexture;
}

std::span<const Device::Box> Graphics::Hidden(const Camera& camera, std::span<Camera* const> later) {
  hiddenRoom.clear();
  for (size_t i = 0; i < submissions.size(); ++i)
    if (DrawnOver(i, camera, later))
      hiddenRoom.insert(hiddenRoom.end(), coversOverScenes[i].begin(), coversOverScenes[i].end());
  return hiddenRoom;
}

void Graphics::ForgetKept(const Camera& camera) {
  keptScenes.erase(&camera);
  if (device)
    device->Forget(&camera);
}

void Graphics::DrawLists(DrawPlacement::Space space, const Camera* camera, Vec2 pixelSize,
                         std::span<Camera* const> later) {
  const Mat4 toClip = glm::scale(glm::translate(Mat4(1), {-1, -1, 0}), Vec3(2.f / pixelSize, 0));
  for (size_t i = 0; i < submissions.size(); ++i) {
    const auto& [list, placement, submitted] = submissions[i];
    if (placement.space != space || (camera && placement.camera.Get() != camera))
      continue;
    if (!cuts[i].done)
      Unhide(i, camera, later);
    // Drawn whole, it makes the room that drawing it within boxes will need, so that a frame that first does so need
    // not.
    boxRoom.Ready(*list, cuts[i].shown->shown);
    if (!limitedCamera) {
      device->Draw(*list, toClip * placement.transform, cuts[i].shown->shown);
      continue;
    }
    // In each box, only what reaches into it: the rasteriser's work on a triangle begins long before its pixels.
    for (const Device::Box& box : screenChanges) {
      device->Limit(box);
      device->Draw(*list, toClip * placement.transform,
                   boxRoom.Within(*list, cuts[i].shown->shown, placement.transform, box));
    }
    device->Limit({});
  }
}

void Graphics::UnhideLists(std::span<Camera* const> onScreen) {
  for (size_t i = 0; i < submissions.size(); ++i) {
    const DrawPlacement& placement = submissions[i].placement;
    if (placement.space == DrawPlacement::Space::Overlay) {
      Unhide(i, nullptr, {});
      continue;
    }
    const auto camera = std::ranges::find(onScreen, placement.camera.Get());
    if (placement.space == DrawPlacement::Space::Camera && camera != onScreen.end())
      Unhide(i, *camera, onScreen.subspan(static_cast<size_t>(camera - onScreen.begin()) + 1));
  }
}

void Graphics::Unhide(size_t index, const Camera* camera, std::span<Camera* const> later) {
  const DrawPlacement& placement = submissions[index].placement;
  const DrawPlacement::Space space = placement.space;
  // What lies wholly under an opaque rectangle drawn later is left out.
  Cut& cut = cuts[index];
  std::vector<Device::Box>& hiding = cut.hiding;
  hiding.clear();
  for (size_t j = 0; j < submissions.size(); ++j) {
    const DrawPlacement& over = submissions[j].placement;
    const bool drawnAfter =
        space == DrawPlacement::Space::Overlay
            ? over.space == space && j > index
            : camera && (over.camera.Get() == camera ? j > index && over.space == space : DrawnOver(j, *camera, later));
    if (drawnAfter)
      hiding.insert(hiding.end(), covers[j].begin(), covers[j].end());
  }
  const DrawList& list = *submissions[index].list;
  cut.done = true;
  cut.drawn = Drawn::Of(submissions[index]);
  cut.target = AllPixels(camera ? camera->PixelSize() : Screen::Size());
  const auto alike = [&](const Cut& last) {
    return last.shown && last.drawn == cut.drawn && last.hiding == hiding && last.target == cut.target;
  };
  // Mostly at the same place as in the last picture.
  auto last = index < lastCuts.size() && alike(lastCuts[index]) ? lastCuts.begin() + static_cast<std::ptrdiff_t>(index)
                                                                : std::ranges::find_if(lastCuts, alike);
  if (last != lastCuts.end()) {
    std::swap(cut.shown, last->shown);
    last->drawn.list = nullptr;
    return;
  }
  if (!cut.shown)
    cut.shown = std::make_unique<Unhidden>();
  cut.shown->Work(list, placement.transform, hiding, cut.target);
}

} // namespace Engine
