#pragma once

#include "engine/base/Math.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A colour in 8 bits a channel, not premultiplied.
struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  static Color32 From(Color color);
  Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
  bool operator==(const Color32&) const = default;
};

/// Pixels in memory, row by row from the bottom.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;

  Bitmap() = default;
  Bitmap(int width, int height, Color32 fill = {});

  /// Rasterises a drawing to exactly this size. Throws when it is no SVG.
  static Bitmap FromSvg(std::string_view svg, int width, int height);

  /// Throws outside the picture.
  Color32 At(int x, int y) const;
  /// A large rectangle of pixels about the middle that are all opaque, in pixels from the bottom left; empty if the
  /// middle pixel is not.
  Rect OpaqueMiddle() const;
  /// The same of the pixels that are all of the middle pixel's colour, and that colour.
  std::pair<Rect, Color32> PlainMiddle() const;
  std::string EncodePng() const;
  /// Makes the folder if need be, and replaces the file.
  void SavePng(const std::filesystem::path& file) const;
};

} // namespace Engine
