/*
 * Reads a drawing's size, border and detail from its root element, and keeps the text to rasterise
 * later. `Region` then picks a raster that is close enough to the wanted scale, or has the shared
 * atlas make one. Rasters hold their pages weakly, so it is the atlas and the regions handed out
 * that keep a page alive.
 */
#include "engine/render/Sprite.h"

#include "engine/base/AppStatic.h"
#include "engine/base/Errors.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Register.h"
#include "engine/render/SpriteAtlas.h"

#include <charconv>

namespace Engine {
namespace {

constexpr float largestSide = 2048;

AppStatic<SpriteAtlas> atlas;

/// The numbers in an attribute of `element`; none if it is absent.
std::vector<float> NumbersOf(std::string_view element, std::string_view attribute) {
  size_t at = 0;
  do {
    // The character before must be a space, so that "width" is not found inside "stroke-width".
    // Searching from 1 onwards keeps `at - 1` in range.
    at = element.find(fmt::format("{}=", attribute), at + 1);
  } while (at != element.npos && !std::isspace(static_cast<unsigned char>(element[at - 1])));
  if (at == element.npos)
    return {};
  // Skips the equals sign and the opening quote. The limit keeps `substr` from throwing when the
  // element ends there.
  std::string_view text = element.substr(std::min(at + attribute.size() + 2, element.size()));
  text = text.substr(0, text.find_first_of("\"'"));

  std::vector<float> numbers;
  for (const char* next = text.begin(); next != text.end();) {
    float number = 0;
    const auto [end, error] = std::from_chars(next, text.end(), number);
    if (error == std::errc())
      numbers.push_back(number);
    // `from_chars` stops at spaces, commas and units without moving on, so at least one character
    // is passed each time. "0 0 32 16" gives four numbers, and "10px" gives 10.
    next = std::max(end, next + 1);
  }
  return numbers;
}

} // namespace

ENGINE_REGISTER(Sprite, type) {
  type.Base<Asset>().Declare(AssetFormat{".svg", &Sprite::Load});
}

std::shared_ptr<Asset> Sprite::Load(const AssetFile& file) {
  try {
    return FromSvg(std::string(file.bytes));
  } catch (const FormatException& problem) {
    throw FormatException(fmt::format("{}: {}", file.source, problem.what()));
  }
}

std::shared_ptr<Sprite> Sprite::FromSvg(std::string svg) {
  // Without "<svg" the root is empty and each attribute reads as absent.
  const size_t start = std::min(svg.find("<svg"), svg.size());
  const std::string_view root = std::string_view(svg).substr(start, svg.find('>', start) - start);
  const auto width = NumbersOf(root, "width"), height = NumbersOf(root, "height"), box = NumbersOf(root, "viewBox");
  const auto border = NumbersOf(root, "data-border"), detail = NumbersOf(root, "data-detail");

  auto sprite = std::make_shared<Sprite>();
  // Width and height win over the viewBox, of which only the last two numbers count.
  if (!width.empty() && !height.empty())
    sprite->size = {width[0], height[0]};
  else if (box.size() == 4)
    sprite->size = {box[2], box[3]};
  // Written as a negation so that NaN is refused too.
  if (!(sprite->size.x > 0 && sprite->size.y > 0))
    throw FormatException("The drawing needs an <svg> element with a viewBox, or a width and a height.");
  if (border.size() == 1)
    sprite->border = Vec4(border[0]);
  else if (border.size() == 4)
    sprite->border = {border[0], border[1], border[2], border[3]};
  else if (!border.empty())
    throw FormatException("data-border takes one number or four.");
  if (detail.size() > 1 || (detail.size() == 1 && !(detail[0] > 0 && detail[0] <= 1)))
    throw FormatException("data-detail takes one number above 0 and at most 1.");
  if (!detail.empty())
    sprite->detail = detail[0];
  // `root` looks into this text, so it is moved only after the attributes are read.
  sprite->svg = std::make_shared<const std::string>(std::move(svg));
  return sprite;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture) {
  auto sprite = std::make_shared<Sprite>();
  sprite->size = texture->Size();
  sprite->texture = std::move(texture);
  return sprite;
}

TextureRegion Sprite::Region(float scale) {
  if (!svg)
    return {texture};
  const float longest = std::max(size.x, size.y);
  // No window shows more of a picture than its longest side, and the eye does not tell a large picture made a little
  // larger from one drawn at that size.
  const float largest = std::min(largestSide, std::max(Screen::Size().x, Screen::Size().y));
  // The longest side gets at least 8 pixels, also for a scale of 0. At scale 3 and detail 0.5, a
  // drawing 100 units long needs 1.5, or 150 pixels.
  const float needed = std::clamp(scale > 0 ? scale * detail : 0, 8 / longest, std::max(largest, 8.f) / longest);

  // Filtering blurs a raster that is enlarged, and frays one that is shrunk to less than half.
  std::erase_if(rasters, [](const Raster& raster) { return raster.page.expired(); });
  const auto pixels = [this](float scale) { return glm::max(glm::ivec2(glm::round(size * scale)), 1); };
  for (Raster& raster : rasters) {
    // For a needed scale of 1, the first raster between 0.95 and 1.8 serves, not the nearest.
    if (raster.scale < needed * leastShare || raster.scale > needed * 1.8f)
      continue;
    std::shared_ptr<Texture> page = raster.page.lock();
    if (page->Retired()) {
      // Redrawn at its own scale on a page still in use. The last argument keeps this move from
      // retiring further pages.
      const TextureRegion moved = atlas->Add(svg, pixels(raster.scale), true);
      raster.page = moved.texture;
      raster.uv = moved.uv;
      return moved;
    }
    return {std::move(page), raster.uv};
  }

  // Rounded up to a step, so that a growing picture is not drawn anew in every frame.
  const float stepped = std::exp2(std::ceil(std::log2(needed) * 3 - 0.1f) / 3);
  // Three steps double the scale: 1.5 becomes about 1.59. The 0.1 lets a scale just above a step
  // use that step, at no less than about 0.977 of what is needed. That stays above `leastShare`,
  // so the next call finds this raster.
  const TextureRegion region = atlas->Add(svg, pixels(stepped));
  rasters.push_back({stepped, region.texture, region.uv});
  return region;
}

} // namespace Engine
