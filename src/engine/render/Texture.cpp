/*
 * Keeps a picture's pixels in memory and notes what was written until the device's `Bind` uploads
 * it. An ordinary texture holds a full copy and one rectangle around its pending writes; a
 * forgetful one queues the written blocks instead. Writes check the fit before they change
 * anything, then raise the revision. The opacity and colour queries are defaults that know
 * nothing.
 */
#include "engine/render/Texture.h"

#include "engine/base/Errors.h"
#include "engine/reflect/Register.h"

#include <atomic>

namespace Engine {

ENGINE_REGISTER(Texture, type) {
  type.Base<Asset>();
}

Texture::Texture(int width, int height, Format format)
    : width(std::max(width, 1)), height(std::max(height, 1)), format(format) {}

void Texture::Write(int x, int y, int blockWidth, int blockHeight, std::span<const std::uint8_t> block) {
  const size_t rowBytes = blockWidth * BytesPerPixel();
  CheckFits(x, y, blockWidth, blockHeight, block.size());
  // An empty block that fits is no change, so the revision stays.
  if (blockWidth == 0 || blockHeight == 0)
    return;
  ++revision;
  if (forgetful) {
    staged.push_back({{x, y}, {blockWidth, blockHeight}, {block.begin(), block.begin() + rowBytes * blockHeight}});
    return;
  }
  if (bytes.empty())
    bytes = std::vector<std::uint8_t>(BytesPerPixel() * width * height);
  for (int row = 0; row < blockHeight; ++row)
    std::copy_n(&block[row * rowBytes], rowBytes, &bytes[((y + row) * width + x) * BytesPerPixel()]);

  const Block written{{x, y}, {x + blockWidth, y + blockHeight}};
  // One rectangle grows around all pending writes: (0, 0)-(2, 2) and then (6, 6)-(8, 8) give (0,
  // 0)-(8, 8). The pixels between are uploaded too, rightly, since `bytes` holds them.
  changed = changed ? Block{glm::min(changed->min, written.min), glm::max(changed->max, written.max)} : written;
}

void Texture::Write(int x, int y, const Bitmap& bitmap) {
  Write(x, y, bitmap.width, bitmap.height,
        {reinterpret_cast<const std::uint8_t*>(bitmap.pixels.data()), bitmap.pixels.size() * sizeof(Color32)});
}

// Inside, `bitmap` is an lvalue, so the fallback picks the copying overload and does not call
// itself.
void Texture::Write(int x, int y, Bitmap&& bitmap) {
  if (!forgetful || format != Format::Rgba)
    return Write(x, y, bitmap);
  // A large raster is the most memory that a frame asks for, so it is kept as it came rather than copied.
  CheckFits(x, y, bitmap.width, bitmap.height, bitmap.pixels.size() * sizeof(Color32));
  if (bitmap.width > 0 && bitmap.height > 0)
    ++revision, staged.push_back({{x, y}, {bitmap.width, bitmap.height}, {}, std::move(bitmap.pixels)});
}

// A change already pending in `bytes` is still uploaded, ahead of the staged blocks, so later
// writes land on top.
void Texture::ForgetPixelsOnceUploaded() {
  forgetful = true;
}

void Texture::CheckFits(int x, int y, int blockWidth, int blockHeight, size_t blockBytes) const {
  if (std::min({x, y, blockWidth, blockHeight}) < 0 || x + blockWidth > width || y + blockHeight > height ||
      blockBytes < blockWidth * BytesPerPixel() * blockHeight)
    throw ArgumentException(fmt::format("A block of {}x{} at ({}, {}) with {} bytes does not fit a texture of {}x{}.",
                                        blockWidth, blockHeight, x, y, blockBytes, width, height));
}

std::vector<Color> Texture::Pixels() const {
  if (forgetful)
    throw InvalidOperationException("This texture keeps no copy of its pixels.");
  // A texture never written has no bytes: the loop is skipped and this fill is the answer.
  std::vector<Color> colors(static_cast<size_t>(width) * height, Color32().ToColor());
  for (size_t i = 0; i + 3 < bytes.size(); i += 4)
    colors[i / 4] = Color32{bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]}.ToColor();
  return colors;
}

void Texture::SetPixels(std::span<const Color> colors) {
  Bitmap bitmap(width, height);
  if (colors.size() != bitmap.pixels.size())
    throw ArgumentException(fmt::format("{} colours do not fill a texture of {}x{}.", colors.size(), width, height));
  std::ranges::transform(colors, bitmap.pixels.begin(), Color32::From);
  Write(0, 0, bitmap);
}

bool Texture::IsOpaque(const Rect&) const {
  return false;
}

// Asks the virtual `IsOpaque`, so a subclass that overrides only that one also answers here, with
// all or nothing.
std::optional<Rect> Texture::OpaquePart(const Rect& uv) const {
  return IsOpaque(uv) ? std::optional(uv) : std::nullopt;
}

std::optional<Color32> Texture::PlainColor(const Rect&) const {
  return {};
}

namespace {
// One count for all textures, atomic so that threads may raise and read it at once.
std::atomic<std::uint64_t> known = 0;
} // namespace

std::uint64_t Texture::KnownSoFar() {
  return known;
}

void Texture::KnowMore() {
  ++known;
}

} // namespace Engine
