#include "engine/render/SpriteAtlas.h"

#include "engine/base/ScopeExit.h"
#include "engine/tasks/Time.h"

#include <future>
#include <semaphore>

namespace Engine {
namespace {

constexpr int pageSide = 1024;
constexpr int largestSharedSide = 512;
constexpr size_t pagesKept = 3;
/// A poster costs as much memory as a shared page or more, so one that has left the screen goes soon.
constexpr double posterRestSeconds = 5;
/// Each raster repeats its edge this far, so that filtering never reaches a neighbour.
constexpr int margin = 1;
/// Rasters made at once. Each holds its picture twice while it is made.
constexpr std::ptrdiff_t rasterLanes = 4;

Bitmap WithMargin(const Bitmap& picture) {
  Bitmap padded(picture.width + 2 * margin, picture.height + 2 * margin);
  for (int y = 0; y < padded.height; ++y) {
    const Color32* from = &picture.pixels[std::clamp(y - margin, 0, picture.height - 1) * picture.width];
    Color32* to = std::fill_n(&padded.pixels[y * padded.width], margin, from[0]);
    std::fill_n(std::copy_n(from, picture.width, to), margin, from[picture.width - 1]);
  }
  return padded;
}

} // namespace

class SpriteAtlas::Page : public Texture {
public:
  Page(SpriteAtlas& atlas, int width, int height) : Texture(width, height), atlas(atlas), lastDrawn(Time::RealNow()) {
    ForgetPixelsOnceUploaded();
  }

  bool IdleSince(double moment) const { return lastDrawn < moment; }
  bool Retired() const override { return retired; }
  void Retire() { retired = true; }

  // Asked of every rectangle of a list that was filled again, so the region's pixels are worked out once for all the
  // blocks of the page.
  bool IsOpaque(const Rect& uv) const override {
    const Sampled sampled = SampledBy(uv);
    return std::ranges::any_of(opaque, [&](const Rect& block) { return sampled.Within(block); });
  }

  std::optional<Rect> OpaquePart(const Rect& uv) const override {
    // The region cut to the pixels whose sampling stays within a block, along each axis on which it has an extent;
    // along one on which it has none, it samples one line of pixels, which must lie within the block. The whole of it
    // where it all does, as `IsOpaque` tells, in one pass over the blocks.
    const Sampled sampled = SampledBy(uv);
    const Vec2 size = Size();
    std::optional<Rect> largest;
    for (const Rect& block : opaque) {
      if (sampled.Within(block))
        return uv;
      const Vec2 low = glm::max(uv.Min(), (block.Min() + 0.5f) / size),
                 high = glm::min(uv.Max(), (block.Max() - 0.5f) / size);
      bool within = true;
      for (const int axis : {0, 1})
        within = within && (uv.Size()[axis] > 0 ? low[axis] < high[axis] : low[axis] <= high[axis]);
      if (!within)
        continue;
      const Rect part = Rect::Between(low, high);
      if (!largest || part.width * part.height > largest->width * largest->height)
        largest = part;
    }
    return largest;
  }

  std::optional<Color32> PlainColor(const Rect& uv) const override {
    const Sampled sampled = SampledBy(uv);
    for (const auto& [block, color] : plain)
      if (sampled.Within(block))
        return color;
    return {};
  }

  /// The raster's texture coordinates, or none when the page has no room.
  std::optional<Rect> Place(const std::shared_ptr<const std::string>& svg, glm::ivec2 size) {
    const glm::ivec2 cell = size + 2 * margin;
    auto shelf = std::ranges::find_if(shelves, [&](const Shelf& s) {
      return cell.y <= s.height && cell.y * 3 >= s.height * 2 && s.used + cell.x <= width;
    });
    if (shelf == shelves.end()) {
      const int bottom = shelves.empty() ? 0 : shelves.back().bottom + shelves.back().height;
      if (bottom + cell.y > height)
        return {};
      shelf = shelves.insert(shelves.end(), {bottom, cell.y, 0});
    }
    const glm::ivec2 corner(std::exchange(shelf->used, shelf->used + cell.x), shelf->bottom);
    // Made on a thread of its own from now on, while the rest of the frame is prepared and drawn up to this page. The
    // thread shares only the drawing's text, which nothing changes.
    unpainted.push_back({corner, std::async(std::launch::async, [svg, size] {
                           static std::counting_semaphore<rasterLanes> lanes(rasterLanes);
                           lanes.acquire();
                           const ScopeExit release([] { lanes.release(); });
                           Bitmap picture = WithMargin(Bitmap::FromSvg(*svg, size.x, size.y));
                           const Rect opaque = picture.OpaqueMiddle();
                           const auto plain = picture.PlainMiddle();
                           return Raster{std::move(picture), opaque, plain};
                         })});
    const Vec2 origin = Vec2(corner + margin) / Size(), extent = Vec2(size) / Size();
    return Rect{origin.x, origin.y, extent.x, extent.y};
  }

private:
  struct Shelf {
    int bottom, height, used;
  };
  struct Raster {
    Bitmap picture;
    /// Where it is opaque, and where it is of one colour, in its own pixels.
    Rect opaque;
    std::pair<Rect, Color32> plain;
  };

  /// The pixels that drawing a region samples.
  struct Sampled {
    Vec2 low, high;
    /// Whether they are all pixels of the block.
    bool Within(const Rect& block) const {
      return low.x >= block.x && low.y >= block.y && high.x <= block.Max().x && high.y <= block.Max().y;
    }
  };
  Sampled SampledBy(const Rect& uv) const {
    // Filtering may reach half a pixel beyond the region.
    const Vec2 size = Size();
    return {uv.Min() * size - 0.5f, uv.Max() * size + 0.5f};
  }
  struct Job {
    glm::ivec2 corner;
    std::future<Raster> raster;
  };

  void Prepare() override {
    lastDrawn = Time::RealNow();
    // Some page is drawn in nearly every frame, also when nothing on the screen changes.
    atlas.LetGoOfIdlePosters();
    // Each raster is handed on whole, so that no more than two copies of it are ever held.
    for (Job& job : std::exchange(unpainted, {})) {
      Raster raster = job.raster.get();
      const auto onPage = [&](const Rect& block) {
        return Rect{block.x + static_cast<float>(job.corner.x), block.y + static_cast<float>(job.corner.y), block.width,
                    block.height};
      };
      if (!raster.opaque.IsEmpty())
        opaque.push_back(onPage(raster.opaque));
      if (!raster.plain.first.IsEmpty())
        plain.emplace_back(onPage(raster.plain.first), raster.plain.second);
      Write(job.corner.x, job.corner.y, std::move(raster.picture));
      KnowMore();
    }
  }

  std::vector<Shelf> shelves;
  std::vector<Job> unpainted;
  /// Blocks of pixels known to be opaque, and to be of one colour.
  std::vector<Rect> opaque;
  std::vector<std::pair<Rect, Color32>> plain;
  SpriteAtlas& atlas;
  double lastDrawn;
  bool retired = false;
};

TextureRegion SpriteAtlas::Add(std::shared_ptr<const std::string> svg, glm::ivec2 size, bool moves) {
  const bool shared = std::max(size.x, size.y) <= largestSharedSide;
  // Only the newest page is filled: what appears together then shares a page, and so a draw call.
  if (shared && !pages.empty())
    if (const auto uv = pages.back()->Place(svg, size))
      return {pages.back(), *uv};

  if (!shared)
    LetGoOfIdlePosters();
  auto& kept = shared ? pages : posters;
  // A poster holds one picture, which moving would only draw again at the same cost, so it is never retired; and a
  // moved picture is never larger than the shared page it came from.
  for (; !moves && kept.size() >= pagesKept; kept.pop_front())
    if (shared)
      kept.front()->Retire();
  const glm::ivec2 pageSize = shared ? glm::ivec2(pageSide) : size + 2 * margin;
  kept.push_back(std::make_shared<Page>(*this, pageSize.x, pageSize.y));
  return {kept.back(), kept.back()->Place(svg, size).value()};
}

void SpriteAtlas::LetGoOfIdlePosters() {
  const double since = Time::RealNow() - posterRestSeconds;
  std::erase_if(posters, [since](const auto& poster) { return poster->IdleSince(since); });
}

} // namespace Engine
