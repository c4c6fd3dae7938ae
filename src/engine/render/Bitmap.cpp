/*
 * Makes pictures from a single fill or an SVG, finds uniform areas in them and writes them out as
 * PNG. A bitmap starts with its bottom row while an SDL surface starts with its top one, so both
 * ways across go through one row lookup that turns the order over. SDL handles free themselves on
 * each way out, also when an error is thrown. The two searches for a middle area share one routine
 * and differ only in the test that a pixel must pass.
 */
#include "engine/render/Bitmap.h"

#include "engine/base/Errors.h"
#include "engine/storage/Files.h"

#include <SDL_image.h>

namespace Engine {
namespace {

using SurfaceHandle = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Steps in bytes, because a surface's pitch may exceed its width in pixels. In a surface 4 rows
// high, row 0 begins 3 pitches in. The row must lie within the surface, whose pixels must be laid
// out like `Color32`.
Color32* RowOf(const SDL_Surface& surface, int rowFromBottom) {
  return reinterpret_cast<Color32*>(static_cast<char*>(surface.pixels) +
                                    (surface.h - 1 - rowFromBottom) * surface.pitch);
}

} // namespace

Color32 Color32::From(Color color) {
  const auto byte = [](float value) {
    // Adding a half rounds to nearest: 0.5 gives 128, and 1 gives 255.5, cut to 255. NaN fails the
    // comparison and becomes 0.
    return static_cast<std::uint8_t>(value > 0 ? std::min(value, 1.f) * 255 + 0.5f : 0);
  };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Bitmap::Bitmap(int width, int height, Color32 fill)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {}

Bitmap Bitmap::FromSvg(std::string_view svg, int width, int height) {
  // The stream reads the caller's characters in place, and the loader leaves it open, so it is
  // closed here once drawing is done.
  SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  const SurfaceHandle drawn(source ? IMG_LoadSizedSVG_RW(source, width, height) : nullptr, SDL_FreeSurface);
  if (source)
    SDL_RWclose(source);
  if (!drawn)
    throw FormatException(fmt::format("The drawing cannot be read: {}", SDL_GetError()));

  // The rasteriser keeps the proportions, so one side may be a pixel off.
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    // Top rows are lined up. If 10 rows are wanted and 9 were drawn, y = 9 reads row 8, and y = 1
    // and y = 0 both read row 0.
    const Color32* row = RowOf(*drawn, std::max(0, drawn->h - height + y));
    for (int x = 0; x < width; ++x)
      bitmap.pixels[y * width + x] = row[std::min(x, drawn->w - 1)];
  }
  return bitmap;
}

Color32 Bitmap::At(int x, int y) const {
  // Both coordinates are checked, since an x that is too large could still give a valid index, in
  // the row above.
  if (x < 0 || y < 0 || x >= width || y >= height)
    throw ArgumentException(fmt::format("Pixel ({}, {}) lies outside a picture of {}x{}.", x, y, width, height));
  return pixels[y * width + x];
}

std::string Bitmap::EncodePng() const {
  const SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
                              SDL_FreeSurface);
  // The memory stream cannot grow, so room is set aside beforehand, and the unused tail is cut off
  // below.
  std::string png(pixels.size() * 5 + 4096, 0);
  // Without a surface nothing is copied, and the check below throws.
  for (int y = 0; surface && y < height; ++y)
    std::copy_n(&pixels[y * width], width, RowOf(*surface, y));
  const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> sink(SDL_RWFromMem(png.data(), static_cast<int>(png.size())),
                                                                SDL_RWclose);
  if (!surface || IMG_SavePNG_RW(surface.get(), sink.get(), 0) != 0)
    throw IOException(fmt::format("The picture cannot be encoded: {}", SDL_GetError()));
  png.resize(SDL_RWtell(sink.get()));
  return png;
}

void Bitmap::SavePng(const std::filesystem::path& file) const {
  Files::Write(file, EncodePng());
}

namespace {

/// A large rectangle about the middle of pixels that all pass the test; empty if the middle pixel does not.
template <class Test> Rect MiddleWhere(int width, int height, const Test& passes) {
  // With an even size this is the upper or right one of the two central pixels: 2 for a width of
  // 4.
  const int middleX = width / 2, middleY = height / 2;
  if (width == 0 || height == 0 || !passes(middleX, middleY))
    return {};
  // As wide as the middle row allows, then as high as every row of that width allows.
  int left = middleX, right = middleX + 1;
  while (left > 0 && passes(left - 1, middleY))
    --left;
  while (right < width && passes(right, middleY))
    ++right;
  // Sees `left` and `right` by reference, so it must run only after both have stopped moving.
  const auto rowPasses = [&](int y) {
    for (int x = left; x < right; ++x)
      if (!passes(x, y))
        return false;
    return true;
  };
  int bottom = middleY, top = middleY + 1;
  while (bottom > 0 && rowPasses(bottom - 1))
    --bottom;
  while (top < height && rowPasses(top))
    ++top;
  // `right` and `top` are one past the last passing pixel, so the differences are the size in
  // pixels.
  return Rect::Between(Vec2(left, bottom), Vec2(right, top));
}

} // namespace

Rect Bitmap::OpaqueMiddle() const {
  return MiddleWhere(width, height,
                     [this](int x, int y) { return pixels[static_cast<size_t>(y * width + x)].a == 255; });
}

std::pair<Rect, Color32> Bitmap::PlainMiddle() const {
  // Comes first because an empty picture has no middle pixel to read.
  if (width == 0 || height == 0)
    return {};
  const Color32 middle = pixels[static_cast<size_t>(height / 2 * width + width / 2)];
  return {
      MiddleWhere(width, height, [&](int x, int y) { return pixels[static_cast<size_t>(y * width + x)] == middle; }),
      middle};
}

} // namespace Engine
