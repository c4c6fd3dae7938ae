#include "engine/text/GlyphAtlas.h"

#include "engine/reflect/Register.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Application.h"
#include "engine/tasks/Time.h"

#include <future>

namespace Engine {
namespace {

constexpr int PageSize = 1024;
/// Threads that make the fields of one text, the caller's among them.
constexpr std::size_t Lanes = 4;

/// The characters that are made ahead, in the order of their use in the languages of the Latin script.
std::u32string CharactersMadeAhead() {
  std::u32string characters = U"etaoinsrhldcumfpgwybvkxjqzETAOINSRHLDCUMFPGWYBVKXJQZ0123456789";
  for (char32_t character = U'!'; character <= U'~'; ++character)
    characters += character;
  for (char32_t character = 0xA1; character <= 0xFF; ++character)
    characters += character;
  characters += U"\u2013\u2014\u2018\u2019\u201C\u201D\u2026\u20AC";
  return characters;
}

} // namespace

ENGINE_REGISTER(GlyphAtlas, type) {
  type.Base<System>();
}

Vec2 GlyphAtlas::Entry::Uv(Vec2 point) const {
  return (penTexel + point * float(TexelsPerEm)) / float(PageSize);
}

GlyphAtlas::~GlyphAtlas() = default;

const GlyphAtlas::Entry& GlyphAtlas::Find(const FontGlyph& glyph) {
  if (const auto known = entries.find(glyph.metrics); known != entries.end())
    return known->second;
  return Place(glyph, glyph.typeface->DistanceField(*glyph.metrics, TexelsPerEm, Spread));
}

void GlyphAtlas::Prepare(std::span<const FontGlyph> glyphs) {
  std::vector<FontGlyph> missing;
  for (const FontGlyph& glyph : glyphs)
    if (glyph.metrics && !entries.contains(glyph.metrics) &&
        std::ranges::none_of(missing, [&](const FontGlyph& known) { return known.metrics == glyph.metrics; }))
      missing.push_back(glyph);
  if (missing.size() < 2)
    return;

  // Lane 0 is this thread, with the fonts' own typefaces; the others take every Lanes-th glyph with twins of theirs,
  // since a typeface serves one thread at a time.
  const std::size_t lanes = std::min(Lanes, missing.size());
  std::vector<GlyphField> fields(missing.size());
  const auto make = [&missing, &fields, lanes](std::size_t lane, bool twins) {
    std::map<const Typeface*, std::unique_ptr<Typeface>> twinOf;
    for (std::size_t i = lane; i < missing.size(); i += lanes) {
      const Typeface* typeface = missing[i].typeface;
      if (twins) {
        std::unique_ptr<Typeface>& twin = twinOf[typeface];
        if (!twin)
          twin = typeface->Twin();
        typeface = twin.get();
      }
      fields[i] = typeface->DistanceField(*missing[i].metrics, TexelsPerEm, Spread);
    }
  };
  std::vector<std::future<void>> others;
  for (std::size_t lane = 1; lane < lanes; ++lane)
    others.push_back(std::async(std::launch::async, make, lane, true));
  make(0, false);
  for (std::future<void>& other : others)
    other.get();
  for (std::size_t i = 0; i < missing.size(); ++i)
    Place(missing[i], fields[i]);
}

const GlyphAtlas::Entry& GlyphAtlas::Place(const FontGlyph& glyph, const GlyphField& field) {
  const glm::ivec2 corner = Allocate(field.size);
  page->Write(corner.x, corner.y, field.size.x, field.size.y, field.distances);
  return entries[glyph.metrics] = {
             {page, Paint::Mode::DistanceField, 2 * Spread}, corner - field.origin, glyph.typeface->shared_from_this()};
}

void GlyphAtlas::AfterLateUpdate() {
  if (aheadTypeface) {
    std::vector<MadeAhead> ready;
    {
      const std::scoped_lock lock(madeMutex);
      ready.swap(made);
    }
    for (const MadeAhead& glyph : ready)
      if (!entries.contains(glyph.metrics))
        Place({aheadTypeface.get(), glyph.metrics}, glyph.field);
    return;
  }
  // Only once frames are shown and texts drawn: a run that draws no picture needs no glyphs, and the first frame
  // waits for nobody.
  if (entries.empty() || App().Get<Graphics>().LastPictureFrame() < Time::FrameCount() - 1)
    return;
  const std::shared_ptr<Font> font = Font::Default();
  std::vector<const Glyph*> wanted;
  for (const char32_t character : CharactersMadeAhead())
    if (const FontGlyph glyph = font->FindOwn(character);
        glyph.metrics && !entries.contains(glyph.metrics) && std::ranges::find(wanted, glyph.metrics) == wanted.end())
      wanted.push_back(glyph.metrics);
  aheadTypeface = font->FindOwn(U' ').typeface->shared_from_this();
  // The thread has a typeface of its own: the glyphs' metrics are only read, and their indices are the same in both.
  maker = std::jthread([this, twin = std::shared_ptr(aheadTypeface->Twin()), wanted](const std::stop_token& stop) {
    for (const Glyph* glyph : wanted) {
      if (stop.stop_requested())
        return;
      GlyphField field = twin->DistanceField(*glyph, TexelsPerEm, Spread);
      const std::scoped_lock lock(madeMutex);
      made.push_back({glyph, std::move(field)});
    }
    aheadDone = true;
  });
}

bool GlyphAtlas::AllMadeAhead() {
  const std::scoped_lock lock(madeMutex);
  return aheadDone && made.empty();
}

glm::ivec2 GlyphAtlas::Allocate(glm::ivec2 size) {
  if (cursor.x + size.x > PageSize)
    cursor = {0, cursor.y + std::exchange(rowHeight, 0)};
  if (!page || cursor.y + size.y > PageSize) {
    page = std::make_shared<Texture>(PageSize, PageSize, Texture::Format::Alpha);
    page->ForgetPixelsOnceUploaded();
    cursor = {0, 0};
    rowHeight = 0;
  }
  rowHeight = std::max(rowHeight, size.y);
  return std::exchange(cursor, cursor + glm::ivec2(size.x, 0));
}

} // namespace Engine
