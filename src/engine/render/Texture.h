#pragma once

#include "engine/content/Asset.h"
#include "engine/render/Bitmap.h"

#include <optional>
#include <span>

namespace Engine {

/// A writable picture. It needs no graphics device: what changed is uploaded when it is next drawn.
class Texture : public Asset {
public:
  /// `Alpha` has one byte a pixel, for glyphs.
  enum class Format { Rgba, Alpha };

  /// Starts transparent. A side below 1 becomes 1.
  explicit Texture(int width = 1, int height = 1, Format format = Format::Rgba);

  virtual glm::ivec2 PixelSize() const { return {width, height}; }
  int Width() const { return PixelSize().x; }
  int Height() const { return PixelSize().y; }
  Vec2 Size() const { return PixelSize(); }

  /// Replaces a block whose bottom-left is (x, y) by tightly packed rows, bottom row first. Throws if it does not fit.
  void Write(int x, int y, int blockWidth, int blockHeight, std::span<const std::uint8_t> block);
  void Write(int x, int y, const Bitmap& bitmap);
  /// The same, keeping the bitmap's pixels until the upload instead of copying them.
  void Write(int x, int y, Bitmap&& bitmap);

  /// Different whenever its pixels may have changed since: written here, or drawn into on the device, which says so
  /// with `MarkChanged`.
  std::uint64_t Revision() const { return revision; }
  void MarkChanged() { ++revision; }

  /// All pixels of an `Rgba` texture, row by row from the bottom. Throws for one that forgets its pixels.
  std::vector<Color> Pixels() const;

  /// For a texture that is only ever drawn, such as a page of an atlas: from now on it keeps no copy of its pixels,
  /// only what was written since it was last uploaded.
  void ForgetPixelsOnceUploaded();
  void SetPixels(std::span<const Color> colors);

  /// Whether every pixel that drawing that region may sample is known to be opaque. Known only of some textures.
  virtual bool IsOpaque(const Rect& uv) const;
  /// A large part of that region, the whole of it if it is opaque, where every pixel that drawing it may sample is
  /// known to be opaque, such as the middle of the sides of a rounded card; none if no part is known to be.
  virtual std::optional<Rect> OpaquePart(const Rect& uv) const;
  /// The one colour of every pixel that drawing that region may sample, if it is known to have one. Known only of some
  /// textures.
  virtual std::optional<Color32> PlainColor(const Rect& uv) const;
  /// Raised whenever a texture comes to know more of what `IsOpaque`, `OpaquePart` and `PlainColor` tell, so that what
  /// asked them before may ask again. Nothing known is ever unknown again while the texture is drawn.
  static std::uint64_t KnownSoFar();
  /// Whether its maker no longer fills it and keeps it only while something draws it. What draws it should ask for its
  /// picture again, which then lies on a texture that is kept, so that this one can go.
  virtual bool Retired() const { return false; }

protected:
  /// Called before the texture is drawn, for those that put off painting until somebody looks.
  virtual void Prepare() {}
  /// Raises `KnownSoFar`.
  static void KnowMore();

  int width;
  int height;

private:
  friend class Device;

  struct Block {
    glm::ivec2 min, max;
  };

  size_t BytesPerPixel() const { return format == Format::Rgba ? 4 : 1; }
  /// Throws if the block does not fit.
  void CheckFits(int x, int y, int blockWidth, int blockHeight, size_t blockBytes) const;

  /// Written and not yet uploaded, for a texture that forgets its pixels.
  struct Staged {
    glm::ivec2 corner, size;
    /// One of these two holds the rows.
    std::vector<std::uint8_t> bytes;
    std::vector<Color32> picture;

    std::span<std::uint8_t> Rows() {
      return picture.empty()
                 ? std::span(bytes)
                 : std::span(reinterpret_cast<std::uint8_t*>(picture.data()), picture.size() * sizeof(Color32));
    }
  };

  Format format;
  /// Empty until the first write, and once uploaded for a texture that forgets its pixels.
  std::vector<std::uint8_t> bytes;
  std::optional<Block> changed;
  bool forgetful = false;
  std::vector<Staged> staged;
  std::uint64_t revision = 0;

  ENGINE_TYPE(Texture);
};

} // namespace Engine
