#include "engine/render/device/Device.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/View.h"
#include "engine/render/device/Program.h"
#include "engine/render/device/Shaders.h"
#include "engine/render/model/Geometry.h"

#include <GLES3/gl3.h>

namespace Engine {
namespace {

constexpr size_t scratchesKept = 4;

constexpr std::string_view picture = "#define PICTURE\n";
/// Of the flat program: by mask, then by texture.
constexpr std::array<std::string_view, 8> flatVariants{"",
                                                       "#define PICTURE\n",
                                                       "#define COVERAGE\n",
                                                       "#define DISTANCE_FIELD\n",
                                                       "#define MASK\n",
                                                       "#define MASK\n#define PICTURE\n",
                                                       "#define MASK\n#define COVERAGE\n",
                                                       "#define MASK\n#define DISTANCE_FIELD\n"};
constexpr std::string_view anyFill = "#define ANY_FILL\n";
/// What the one program that fills in every way samples on each unit, where it reads nothing.
constexpr std::array<Device::Look::Sampled, 2> anyFillSamples{Device::Look::Sampled::Rgba,
                                                              Device::Look::Sampled::Alpha};

/// Whether the one program that fills in every way reads a texture of the kind on the unit: a picture on the first, of
/// either evenness, and coverage and distances, which lie on pages of the glyphs' size, on the second.
bool AnyFillReads(int unit, Device::Look::Sampled kind) {
  using enum Device::Look::Sampled;
  return kind == anyFillSamples[unit] || (unit == 0 && kind == RgbaUneven);
}
/// Nanoseconds.
constexpr GLuint64 waitAtMost = 1'000'000'000;

void Switch(GLenum feature, bool on) {
  on ? glEnable(feature) : glDisable(feature);
}

/// `base` is where the vertices lie in memory, or 0 in a bound buffer.
template <class Vertex> void Attribute(GLuint index, int count, GLenum type, std::uintptr_t base, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, count, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex),
                        reinterpret_cast<const void*>(base + offset));
}

bool IsPowerOfTwo(int side) {
  return (side & (side - 1)) == 0;
}

Device::Look::Sampled SampledOf(bool colored, glm::ivec2 size) {
  using enum Device::Look::Sampled;
  const bool even = IsPowerOfTwo(size.x) && IsPowerOfTwo(size.y);
  return colored ? (even ? Rgba : RgbaUneven) : (even ? Alpha : AlphaUneven);
}

void Premultiply(std::span<std::uint8_t> bytes) {
  for (std::uint8_t *pixel = bytes.data(), *end = pixel + bytes.size(); pixel != end; pixel += 4)
    if (pixel[3] != 255)
      for (int channel = 0; channel < 3; ++channel)
        pixel[channel] = static_cast<std::uint8_t>((pixel[channel] * pixel[3] + 127) / 255);
}

} // namespace

/// A texture on the device, which can also be drawn into.
struct Device::Image {
  Image(glm::ivec2 size, GLenum format) : size(size) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, format, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  Image(const Image&) = delete;
  ~Image() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &depth);
    glDeleteTextures(1, &texture);
  }

  void DrawInto(Device& device, bool withDepth) {
    const bool isNew = framebuffer == 0;
    if (isNew)
      glGenFramebuffers(1, &framebuffer);
    device.DrawTo(framebuffer, depth != 0 || (isNew && withDepth) ? Look::Target::Scene : Look::Target::Texture);
    if (isNew)
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (isNew && withDepth) {
      glGenRenderbuffers(1, &depth);
      glBindRenderbuffer(GL_RENDERBUFFER, depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
  }

  glm::ivec2 size;
  GLuint texture = 0, framebuffer = 0, depth = 0;
};

/// A mesh on the device. Its see-through triangles follow the solid ones.
struct Device::Buffers {
  explicit Buffers(const Geometry& geometry) {
    std::vector<std::uint32_t> indices = geometry.solid;
    indices.insert(indices.end(), geometry.seeThrough.begin(), geometry.seeThrough.end());
    glGenBuffers(2, buffers.data());
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, std::span(geometry.vertices).size_bytes(), geometry.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  }

  /// Binds the layout, which belongs to the context alone, made in each that draws the mesh.
  void BindLayout() {
    using Vertex = Geometry::Vertex;
    const bool isNew = layout == 0;
    if (isNew)
      glGenVertexArrays(1, &layout);
    glBindVertexArray(layout);
    if (!isNew)
      return;
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    Attribute<Vertex>(0, 3, GL_FLOAT, 0, offsetof(Vertex, position));
    Attribute<Vertex>(1, 3, GL_FLOAT, 0, offsetof(Vertex, normal));
    Attribute<Vertex>(2, 4, GL_UNSIGNED_BYTE, 0, offsetof(Vertex, color));
    Attribute<Vertex>(3, 4, GL_FLOAT, 0, offsetof(Vertex, uv));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
  }
  Buffers(const Buffers&) = delete;
  ~Buffers() {
    glDeleteVertexArrays(1, &layout);
    glDeleteBuffers(2, buffers.data());
  }

  GLuint layout = 0;
  std::array<GLuint, 2> buffers{};
};

Device::Device() {
  SetUp();
}

void Device::SetUp() {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_DITHER);
  // What is see-through wins against the solid face it lies on, as a shadow must.
  glPolygonOffset(-1, -4);
}

Device::~Device() {
  glDeleteSync(static_cast<GLsync>(behind));
}

void Device::DrawTo(unsigned framebuffer, Look::Target kind, bool forACopy) {
  if (forACopy || copying || framebuffer != drawnTo)
    KeepPace();
  drawnTo = framebuffer;
  drawnKind = kind;
  copying = forACopy;
  glBindFramebuffer(forACopy ? GL_DRAW_FRAMEBUFFER : GL_FRAMEBUFFER, framebuffer);
}

void Device::KeepPace() {
  // The rasteriser works through its work one batch at a time: what is drawn into one target, a copy, what was drawn
  // before a flush. Keeping it busy needs only the next batch ready; running further ahead gains nothing, and has the
  // driver make a further queue for each batch waiting, which keeps what it held last, textures let go of since among
  // it, until that queue is needed again.
  // A driver need not send the work before a fence on its own: unsent, the fence would hold the wait to its end.
  if (behind) {
    glClientWaitSync(static_cast<GLsync>(behind), GL_SYNC_FLUSH_COMMANDS_BIT, waitAtMost);
    glDeleteSync(static_cast<GLsync>(behind));
  }
  behind = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void Device::BeginPicture(std::int64_t pictureFrame) {
  counts = {};
  const auto orphaned = [](const auto& entry) { return entry.first.expired(); };
  std::erase_if(images, orphaned);
  std::erase_if(meshes, orphaned);
  frame = pictureFrame;
  std::erase_if(scratches, [&](const Scratch& kept) { return frame - kept.lastFrame > framesIdleScenesOutlast; });
}

Device::Holdings Device::Held() const {
  const auto count = [](const auto& range) { return static_cast<int>(std::size(range)); };
  return {count(images), count(meshes), count(scratches) + count(lasting), count(programs), count(keptScenes)};
}

void Device::SetTarget(const std::shared_ptr<Texture>& texture) {
  Image& image = Bind(texture, 0);
  image.DrawInto(*this, false);
  targetFramebuffer = image.framebuffer;
  targetKind = Look::Target::Texture;
  targetSize = image.size;
  glViewport(0, 0, targetSize.x, targetSize.y);
}

void Device::SetWindowAsTarget(glm::ivec2 size) {
  targetFramebuffer = 0;
  targetKind = Look::Target::Window;
  targetSize = size;
  DrawTo(0, targetKind);
  glViewport(0, 0, size.x, size.y);
}

Bitmap Device::ReadTarget() {
  Bitmap bitmap(targetSize.x, targetSize.y);
  glReadPixels(0, 0, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
  for (Color32& pixel : bitmap.pixels)
    if (pixel.a != 0 && pixel.a != 255)
      for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b})
        *channel = static_cast<std::uint8_t>(std::min(*channel * 255 / pixel.a, 255));
  return bitmap;
}

void Device::CopyOntoTarget(const std::shared_ptr<Texture>& texture) {
  const Image& image = *images.at(texture);
  Limit({});
  glBindFramebuffer(GL_READ_FRAMEBUFFER, image.framebuffer);
  DrawTo(targetFramebuffer, targetKind, true);
  NoteCopy(image.size, false);
  glBlitFramebuffer(0, 0, image.size.x, image.size.y, 0, 0, targetSize.x, targetSize.y, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  DrawTo(targetFramebuffer, targetKind);
}

void Device::Finish() {
  glFinish();
}

void Device::BeginScene(const Mat4& worldToView, const Mat4& worldToClip, const Lighting& light, const void* owner,
                        bool targetLasts) {
  scene = {worldToView, worldToClip, Normalized(light.direction), Vec3(light.color.ToVec4()),
           Vec3(light.shade.ToVec4())};
  lastingPicture = nullptr;
  smoothOntoTarget = false;
  if (owner) {
    Lasting& own = lasting[owner];
    if (!own.scene || own.scene->size != targetSize)
      own = {std::make_unique<Image>(targetSize, GL_RGBA8), nullptr};
    // A target that keeps its pixels from picture to picture is the picture.
    if (targetLasts)
      own.picture.reset();
    else if (!own.picture)
      own.picture = std::make_unique<Image>(targetSize, GL_RGBA8);
    scratch = own.scene.get();
    lastingPicture = own.picture.get();
    smoothOntoTarget = targetLasts;
    scratch->DrawInto(*this, true);
    return;
  }
  auto found = std::ranges::find(scratches, targetSize, [](const Scratch& kept) { return kept.image->size; });
  if (found == scratches.end()) {
    if (scratches.size() == scratchesKept)
      scratches.erase(std::ranges::min_element(scratches, {}, &Scratch::lastFrame));
    found = scratches.insert(scratches.end(), {std::make_unique<Image>(targetSize, GL_RGBA8)});
  }
  found->lastFrame = frame;
  scratch = found->image.get();
  scratch->DrawInto(*this, true);
}

void Device::EndScene(bool blended, std::span<const Box> redrawn, std::span<const Box> shown) {
  Image& drawn = *std::exchange(scratch, nullptr);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, drawn.texture);
  bound[0] = SampledOf(true, drawn.size);
  Use(Shaders::fullScreenVertex, Shaders::smoothEdgesFragment).Set("texel", 1.f / Vec2(targetSize));
  Blend(blended);
  if (!lastingPicture && !smoothOntoTarget) {
    DrawTo(targetFramebuffer, targetKind);
    Limit({});
    CoverTarget();
    return;
  }
  // A smoothed pixel depends on the scene's pixels up to `smoothingReach` away.
  if (smoothOntoTarget)
    DrawTo(targetFramebuffer, targetKind);
  else
    lastingPicture->DrawInto(*this, false);
  for (const Box& box : redrawn) {
    Limit(Box{box.min - smoothingReach, box.max + smoothingReach});
    CoverTarget();
  }
  Limit({});
  if (smoothOntoTarget)
    return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, lastingPicture->framebuffer);
  for (const Box& box : shown) {
    const glm::ivec2 min = glm::clamp(box.min, glm::ivec2(0), targetSize);
    const glm::ivec2 max = glm::clamp(box.max, min, targetSize);
    DrawTo(targetFramebuffer, targetKind, true);
    NoteCopy(lastingPicture->size, false);
    glBlitFramebuffer(min.x, min.y, max.x, max.y, min.x, min.y, max.x, max.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  DrawTo(targetFramebuffer, targetKind);
  lastingPicture = nullptr;
}

void Device::Flush() {
  KeepPace();
  glFlush();
}

void Device::Limit(const std::optional<Box>& box) {
  limited = box.has_value();
  if (!box) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  const glm::ivec2 min = glm::clamp(box->min, glm::ivec2(0), targetSize);
  const glm::ivec2 max = glm::clamp(box->max, min, targetSize);
  glEnable(GL_SCISSOR_TEST);
  glScissor(min.x, min.y, max.x - min.x, max.y - min.y);
}

void Device::ClearDepth() {
  WriteDepth(true);
  NoteClear(true);
  glClear(GL_DEPTH_BUFFER_BIT);
}

Device::Image& Device::RoomToKeep(const void* owner) {
  std::unique_ptr<Image>& kept = keptScenes[owner];
  if (!kept || kept->size != scratch->size) {
    kept = std::make_unique<Image>(scratch->size, GL_RGBA8);
    // With its depth, and drawing goes on into the scene.
    kept->DrawInto(*this, true);
    scratch->DrawInto(*this, true);
  }
  return *kept;
}

void Device::MakeRoomToKeep(const void* owner) {
  RoomToKeep(owner);
}

void Device::KeepScene(const void* owner) {
  Image& kept = RoomToKeep(owner);
  kept.DrawInto(*this, true);
  CopyScene(*scratch, kept, {{0, 0}, scratch->size});
  scratch->DrawInto(*this, true);
}

void Device::RestoreScene(const void* owner, std::span<const Box> boxes) {
  Limit({});
  for (const Box& box : boxes)
    CopyScene(*keptScenes.at(owner), *scratch, box);
}

void Device::ForgetKeptScene(const void* owner) {
  keptScenes.erase(owner);
}

void Device::Forget(const void* owner) {
  keptScenes.erase(owner);
  lasting.erase(owner);
}

void Device::CopyScene(const Image& from, const Image& to, const Box& box) {
  const glm::ivec2 min = glm::clamp(box.min, glm::ivec2(0), to.size);
  const glm::ivec2 max = glm::clamp(box.max, min, to.size);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from.framebuffer);
  DrawTo(to.framebuffer, Look::Target::Scene, true);
  NoteCopy(from.size, true);
  glBlitFramebuffer(min.x, min.y, max.x, max.y, min.x, min.y, max.x, max.y, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                    GL_NEAREST);
  DrawTo(to.framebuffer, Look::Target::Scene);
}

void Device::Fill(Color top, Color bottom) {
  if (top == bottom) {
    glClearColor(top.r * top.a, top.g * top.a, top.b * top.a, top.a);
    NoteClear(false);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  Gradient(top, bottom, false);
}

void Device::FillBehind(Color top, Color bottom) {
  WriteDepth(false);
  // The cover lies on the far plane, where the cleared depth is: it passes only where nothing nearer was drawn.
  Gradient(top, bottom, true);
}

void Device::Gradient(Color top, Color bottom, bool testDepth) {
  Program& program = Use(Shaders::fullScreenVertex, Shaders::skyFragment);
  program.Set("top", top.ToVec4());
  program.Set("bottom", bottom.ToVec4());
  Blend(false);
  CoverTarget(testDepth);
}

void Device::CoverTarget(bool testDepth) {
  TestDepth(testDepth);
  // Left on by what a scene drew last, the offset would have the driver compile the cover again for it.
  Offset(false);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  for (GLuint attribute = 0; attribute < 4; ++attribute)
    glDisableVertexAttribArray(attribute);
  Note();
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  ++counts.drawCalls;
}

void Device::Draw(const MeshDraw& mesh, bool solidTriangles, bool blended) {
  const bool painted = mesh.picture.texture != nullptr;
  Program& program = Use(Shaders::meshVertex, Shaders::meshFragment, painted ? picture : "");
  if (painted) {
    Bind(mesh.picture.texture, 0);
    program.Set("uvRect", mesh.picture.uv);
  }
  const glm::mat3 toView(scene.worldToView * mesh.toWorld);
  program.Set("toClip", scene.worldToClip * mesh.toWorld);
  program.Set("normalToView", glm::transpose(glm::inverse(toView)));
  program.Set("tint", mesh.tint.ToVec4());
  program.Set("glow", mesh.glow);
  program.Set("toLight", scene.toLight);
  program.Set("halfway", Normalized(scene.toLight + Vec3(0, 0, -0.5f)));
  program.Set("lightColor", scene.lightColor);
  program.Set("shadeColor", scene.shadeColor);

  TestDepth(true);
  WriteDepth(!blended);
  Blend(blended);
  Offset(blended);
  glEnable(GL_CULL_FACE);
  glFrontFace(glm::determinant(toView) > 0 ? GL_CW : GL_CCW);

  Bind(mesh.geometry);
  const Geometry& geometry = *mesh.geometry;
  const auto count = static_cast<GLsizei>(solidTriangles ? geometry.solid.size() : geometry.seeThrough.size());
  const size_t offset = solidTriangles ? 0 : std::span(geometry.solid).size_bytes();
  Note();
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
  ++counts.drawCalls;
  counts.triangles += count / 3;
}

void Device::Draw(const DrawList& list, const Mat4& toClip, std::span<const DrawList::Selection> only) {
  TestDepth(scratch != nullptr);
  Offset(scratch != nullptr);
  WriteDepth(false);
  Blend(true);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  // The position and the place of the picture are read as one, from the first.
  glDisableVertexAttribArray(1);
  for (size_t b = 0; b < list.Batches().size(); ++b) {
    const DrawList::Batch& batch = list.Batches()[b];
    const auto [vertices, indices, plain] = only.empty() ? DrawList::Selection{batch.vertices, batch.indices} : only[b];
    if (indices.empty())
      continue;
    const auto draw = [&](std::span<const std::uint32_t> drawn) {
      if (drawn.empty())
        return;
      // Read from where they lie: a software rasteriser needs no copy, and a graphics card's driver streams one.
      const auto base = reinterpret_cast<std::uintptr_t>(vertices.data());
      static_assert(offsetof(Vertex2D, uv) == offsetof(Vertex2D, position) + sizeof(Vec2));
      Attribute<Vertex2D>(0, 4, GL_FLOAT, base, offsetof(Vertex2D, position));
      Attribute<Vertex2D>(2, 4, GL_UNSIGNED_BYTE, base, offsetof(Vertex2D, color));
      Attribute<Vertex2D>(3, 3, GL_FLOAT, base, offsetof(Vertex2D, edge));
      const auto count = static_cast<GLsizei>(drawn.size());
      // The driver copies and shades the vertices of the range it is told, so a few triangles drawn within a box, of a
      // batch that holds many, cost only theirs.
      const auto [first, last] = std::ranges::minmax(drawn);
      Note();
      glDrawRangeElements(GL_TRIANGLES, first, last, count, GL_UNSIGNED_INT, drawn.data());
      ++counts.drawCalls;
      counts.triangles += count / 3;
    };
    // Sampling a picture costs a software rasteriser far more than the colour it would give.
    std::uint32_t painted = 0;
    if (!plain.empty())
      Bind(batch.paint.texture, 0); // Still drawn with, as far as its maker can tell.
    for (const DrawList::PlainRun& run : plain) {
      // As the picture holds it: premultiplied, rounded as when it was sent.
      std::array<std::uint8_t, 4> sent{run.color.r, run.color.g, run.color.b, run.color.a};
      Premultiply(sent);
      UsePaint({}, toClip, Color32{sent[0], sent[1], sent[2], sent[3]}.ToColor());
      draw(indices.subspan(run.first, run.count));
      painted = std::max(painted, run.first + run.count);
    }
    if (painted < indices.size()) {
      UsePaint(batch.paint, toClip);
      draw(indices.subspan(painted));
    }
  }
}

void Device::UsePaint(const Paint& paint, const Mat4& toClip, Color plain) {
  const AlphaMask* mask = paint.mask && paint.mask->texture ? paint.mask.get() : nullptr;
  const size_t filling = !paint.texture                        ? 0
                         : paint.mode == Paint::Mode::Color    ? 1
                         : paint.mode == Paint::Mode::Coverage ? 2
                                                               : 3;
  if (oneProgram && !mask && UseAnyFill(paint, static_cast<int>(filling), toClip, plain))
    return;
  Program& program = Use(Shaders::flatVertex, Shaders::flatFragment, flatVariants[(mask ? 4 : 0) + filling]);
  program.Set("toClip", toClip);
  if (mask) {
    Bind(mask->texture, 1);
    program.Set("mask", 1);
    program.Set("toMask", mask->toUnit);
    program.Set("maskRect", mask->uv);
    program.Set("maskBorder", mask->border);
    program.Set("maskUvBorder", mask->uvBorder);
  }
  if (paint.texture)
    program.Set("valuesPerUv", Vec2(Bind(paint.texture, 0).size) / paint.distanceRange);
  else
    program.Set("plain", Vec4(plain.r, plain.g, plain.b, plain.a));
}

bool Device::UseAnyFill(const Paint& paint, int filling, const Mat4& toClip, Color plain) {
  // A picture is read on the first unit, coverage and distances on the second.
  const int read = filling >= 2 ? 1 : 0;
  Vec2 valuesPerUv(0);
  if (paint.texture) {
    valuesPerUv = Vec2(Bind(paint.texture, read).size) / paint.distanceRange;
    // The driver compiles the program once more for a picture of a size of its own, which is seldom a power of two,
    // in about half the time that another program would take.
    if (!AnyFillReads(read, bound[read]))
      return false;
  }
  for (int unit = 0; unit < 2; ++unit) {
    if (paint.texture && unit == read)
      continue;
    glActiveTexture(GL_TEXTURE0 + unit);
    std::unique_ptr<Image>& blank = blanks[unit];
    if (!blank) {
      blank = std::make_unique<Image>(glm::ivec2(1), unit == 0 ? GL_RGBA8 : GL_R8);
      constexpr std::array<std::uint8_t, 4> nothing{};
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, unit == 0 ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, nothing.data());
    }
    glBindTexture(GL_TEXTURE_2D, blank->texture);
    bound[unit] = anyFillSamples[unit];
  }
  Program& program = Use(Shaders::flatVertex, Shaders::flatFragment, anyFill);
  program.Set("toClip", toClip);
  program.Set("lettering", 1);
  program.Set("filling", filling);
  program.Set("valuesPerUv", valuesPerUv);
  program.Set("plain", Vec4(plain.r, plain.g, plain.b, plain.a));
  return true;
}

std::vector<std::vector<Device::Look>> Device::EveryLook() {
  using enum Look::Target;
  using enum Look::Sampled;
  std::vector<std::vector<Look>> all;
  const auto program = [&all]() -> std::vector<Look>& { return all.emplace_back(); };
  // The sky fills a scene behind what is solid, or a whole target.
  std::vector<Look>& sky = program();
  sky.push_back({Shaders::skyFragment, "", Scene, false, true});
  for (const Look::Target target : {Scene, Texture, Window})
    sky.push_back({Shaders::skyFragment, "", target});
  // A scene is smoothed onto its target, over what is there or not.
  std::vector<Look>& smooth = program();
  for (const Look::Target target : {Texture, Window})
    for (const bool blended : {false, true})
      for (const Look::Sampled scene : {Rgba, RgbaUneven})
        smooth.push_back({Shaders::smoothEdgesFragment, "", target, blended, false, false, {scene}});
  // Models are drawn in scenes: solid, then see-through over them.
  for (const std::string_view definitions : {std::string_view(), picture}) {
    std::vector<Look>& mesh = program();
    for (const Look::Sampled painted : definitions.empty() ? std::vector{None} : std::vector{Rgba, RgbaUneven}) {
      mesh.push_back({Shaders::meshFragment, definitions, Scene, false, true, true, {painted}});
      mesh.push_back({Shaders::meshFragment, definitions, Scene, true, true, false, {painted}, true});
    }
  }
  // Lists blend onto any target, in a scene tested for depth.
  for (size_t variant = 0; variant < flatVariants.size(); ++variant) {
    const std::string_view definitions = flatVariants[variant];
    std::vector<Look>& flat = program();
    const size_t filling = variant % 4;
    const std::vector<Look::Sampled> fills = filling == 0   ? std::vector{None}
                                             : filling == 1 ? std::vector{Rgba, RgbaUneven}
                                                            : std::vector{Alpha};
    // A mask is a sprite's picture, on a page of the atlas or of a size of its own.
    const std::vector<Look::Sampled> masks = variant >= 4 ? std::vector{Rgba, RgbaUneven} : std::vector{None};
    for (const Look::Target target : {Scene, Texture, Window})
      for (const Look::Sampled fill : fills)
        for (const Look::Sampled mask : masks) {
          const bool inScene = target == Scene;
          flat.push_back({Shaders::flatFragment, definitions, target, true, inScene, false, {fill, mask}, inScene});
        }
  }
  // Lists of one colour once more, after all the others. The driver compiles their vertex stage again for the state
  // that drawing the other lists leaves, and the game draws them after others: drawn only first, they were compiled
  // again in the first opening of every screen and minigame, 20-30 ms of one frame without the driver's cache.
  const std::vector<Look> plain = *std::ranges::find_if(all, [](const std::vector<Look>& looks) {
    return looks.front().fragment == Shaders::flatFragment && looks.front().definitions == flatVariants[0];
  });
  all.push_back(plain);
  // The driver's own: a part of a target cleared, as a box of a scene drawn again or of a plain sky is, and a target
  // copied onto another, as a lasting picture, a kept scene with its depth and the kept screen are.
  std::vector<Look>& own = program();
  own.push_back({.definitions = Look::clear, .target = Scene, .depthWritten = true});
  for (const Look::Target target : {Scene, Texture, Window}) {
    own.push_back({.definitions = Look::clear, .target = target});
    for (const Look::Sampled source : {Rgba, RgbaUneven})
      own.push_back({.definitions = Look::copy, .target = target, .depthWritten = target == Scene, .units = {source}});
  }
  return all;
}

std::mutex& Device::Exclusive() {
  static std::mutex exclusive;
  return exclusive;
}

namespace {
/// Threads waiting for their turn, which a rehearsal lets go first between its looks.
std::atomic<int> waitingTurns = 0;
} // namespace

std::unique_lock<std::mutex> Device::TakeTurn() {
  ++waitingTurns;
  std::unique_lock turn(Exclusive());
  --waitingTurns;
  waitingTurns.notify_all();
  return turn;
}

Device::Programs Device::Rehearse(std::span<const Look> plan, Rehearsal& rehearsal) {
  // Held from here to the end but for the gaps between looks, in which the other threads draw.
  std::unique_lock alone(Exclusive());
  Device device;
  {
    // Small targets of each kind, and textures of each kind to sample.
    Image texture({4, 4}, GL_RGBA8), scene({4, 4}, GL_RGBA8);
    std::map<Look::Sampled, std::unique_ptr<Image>> sampled;
    const Geometry triangle{.vertices = {{{-1, -1, 0.5f}, {0, 0, -1}, {255, 255, 255, 255}},
                                         {{3, -1, 0.5f}, {0, 0, -1}, {255, 255, 255, 255}},
                                         {{-1, 3, 0.5f}, {0, 0, -1}, {255, 255, 255, 255}}},
                            .solid = {0, 1, 2},
                            .seeThrough = {0, 1, 2}};
    Buffers model(triangle);
    std::map<Look::Sampled, std::shared_ptr<Texture>> textures;
    for (const Look& look : plan) {
      alone.unlock();
      // Taken again at once, the lock would seldom pass to a thread waiting for it.
      for (int waiting; (waiting = waitingTurns) > 0;)
        waitingTurns.wait(waiting);
      alone.lock();
      if (rehearsal.stop)
        break;
      Image* onto = look.target == Look::Target::Window  ? nullptr
                    : look.target == Look::Target::Scene ? &scene
                                                         : &texture;
      const auto drawOnto = [&] {
        onto ? onto->DrawInto(device, look.target == Look::Target::Scene) : device.DrawTo(0, look.target);
        glViewport(0, 0, onto ? 4 : 1, onto ? 4 : 1);
      };
      if (!look.fragment) {
        // The driver compiles its own programs for these at the first such clear or copy on each context, for which
        // the first pictures on this context, and the first of each in play, waited otherwise.
        if (look.definitions == Look::clear) {
          drawOnto();
          device.Limit(Box{{0, 0}, {1, 1}});
          look.depthWritten ? device.ClearDepth() : device.Fill(Color::Black(), Color::Black());
          device.Limit({});
        } else {
          Image source(glm::ivec2(look.units[0] == Look::Sampled::Rgba ? 4 : 3), GL_RGBA8);
          source.DrawInto(device, look.depthWritten);
          drawOnto();
          glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer);
          device.DrawTo(onto ? onto->framebuffer : 0, look.target, true);
          glBlitFramebuffer(0, 0, 1, 1, 0, 0, 1, 1, GL_COLOR_BUFFER_BIT | (look.depthWritten ? GL_DEPTH_BUFFER_BIT : 0),
                            GL_NEAREST);
          glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        }
        ++rehearsal.looksDrawn;
        continue;
      }
      drawOnto();
      for (int unit = 0; unit < 2; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        if (look.units[unit] == Look::Sampled::None)
          continue;
        std::unique_ptr<Image>& image = sampled[look.units[unit]];
        if (!image) {
          using enum Look::Sampled;
          const bool colored = look.units[unit] == Rgba || look.units[unit] == RgbaUneven;
          const bool even = look.units[unit] == Rgba || look.units[unit] == Alpha;
          image = std::make_unique<Image>(glm::ivec2(even ? 4 : 3), colored ? GL_RGBA8 : GL_R8);
        }
        glBindTexture(GL_TEXTURE_2D, image->texture);
        device.bound[unit] = look.units[unit];
      }
      glActiveTexture(GL_TEXTURE0);
      const bool fullScreen = look.fragment == Shaders::skyFragment || look.fragment == Shaders::smoothEdgesFragment;
      const bool isMesh = look.fragment == Shaders::meshFragment;
      Program& program = device.Use(fullScreen ? Shaders::fullScreenVertex
                                    : isMesh   ? Shaders::meshVertex
                                               : Shaders::flatVertex,
                                    look.fragment, look.definitions);
      program.Set("toClip", Mat4(1));
      program.Set("mask", 1);
      device.Blend(look.blended);
      device.TestDepth(look.depthTested);
      device.WriteDepth(look.depthWritten);
      device.Offset(look.offset);
      if (fullScreen) {
        device.CoverTarget(look.depthTested);
      } else if (isMesh) {
        glEnable(GL_CULL_FACE);
        model.BindLayout();
        const size_t offset = look.blended ? std::span(triangle.solid).size_bytes() : 0;
        for (const GLenum front : {GL_CW, GL_CCW}) {
          glFrontFace(front);
          device.Note();
          glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
        }
      } else {
        // A list goes the way that the game's lists take, with textures and a mask of the same kinds.
        const auto textureOf = [&textures](Look::Sampled kind) {
          using enum Look::Sampled;
          std::shared_ptr<Texture>& texture = textures[kind];
          if (!texture) {
            const int side = kind == Rgba || kind == Alpha ? 4 : 3;
            texture = std::make_shared<Texture>(
                side, side, kind == Rgba || kind == RgbaUneven ? Texture::Format::Rgba : Texture::Format::Alpha);
          }
          return texture;
        };
        Paint paint;
        if (look.units[0] != Look::Sampled::None) {
          paint.texture = textureOf(look.units[0]);
          paint.mode = look.definitions.find("COVERAGE") != std::string_view::npos         ? Paint::Mode::Coverage
                       : look.definitions.find("DISTANCE_FIELD") != std::string_view::npos ? Paint::Mode::DistanceField
                                                                                           : Paint::Mode::Color;
        }
        if (look.units[1] != Look::Sampled::None)
          paint.mask = std::make_shared<AlphaMask>(AlphaMask{.texture = textureOf(look.units[1])});
        DrawList list;
        list.AddRect(paint, {-1, -1, 2, 2}, {0, 0, 1, 1}, Color::White());
        device.scratch = look.target == Look::Target::Scene ? &scene : nullptr;
        device.Draw(list, Mat4(1));
        device.scratch = nullptr;
      }
      ++rehearsal.looksDrawn;
    }
    glBindVertexArray(0);
    device.Finish();
  }
  // What the driver made for each look now lies with the programs, which the other context can take.
  return std::move(device.programs);
}

Program& Device::Use(const char* vertex, const char* fragment, std::string_view definitions) {
  inUse = programs.find({fragment, definitions});
  if (inUse == programs.end())
    inUse = programs.emplace(std::pair(fragment, definitions), std::make_unique<Program>(vertex, fragment, definitions))
                .first;
  inUse->second->Use();
  return *inUse->second;
}

void Device::LeaveContext() {
  glFinish();
  // The driver frees what it compiled for a program in the context that compiled it, where the rehearsed programs
  // take the place of these.
  programs.clear();
  inUse = programs.end();
  glDeleteSync(static_cast<GLsync>(std::exchange(behind, nullptr)));
  // Scenes are drawn whole again in the next context; what it keeps of them would outlast them.
  scratches.clear();
  keptScenes.clear();
  lasting.clear();
  // Framebuffers and layouts belong to the context alone, and are made again in the next when they are drawn into;
  // textures and buffers are shared.
  for (auto& [texture, image] : images) {
    glDeleteFramebuffers(1, &image->framebuffer);
    image->framebuffer = 0;
  }
  for (auto& [geometry, buffers] : meshes)
    glDeleteVertexArrays(1, &buffers->layout), buffers->layout = 0;
  // Nor does it keep a hold on what it drew with last.
  for (const GLenum unit : {GL_TEXTURE1, GL_TEXTURE0}) {
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  glUseProgram(0);
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  blanks = {};
  glFinish();
}

void Device::EnterContext(Programs rehearsed) {
  SetUp();
  programs = std::move(rehearsed);
  inUse = programs.end();
  oneProgram = false;
  blending = testingDepth = offsetting = limited = false;
  writingDepth = true;
  bound = {};
  drawnTo = ~0u;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Device::Note() {
  Look look{.fragment = inUse->first.first,
            .definitions = inUse->first.second,
            .target = drawnKind,
            .blended = blending,
            .depthTested = testingDepth && drawnKind == Look::Target::Scene};
  look.depthWritten = look.depthTested && writingDepth;
  look.offset = offsetting;
  // Only what the program samples sets it apart.
  const bool paints = look.fragment == Shaders::smoothEdgesFragment ||
                      look.definitions.find("#define PICTURE") != std::string_view::npos ||
                      look.definitions.find("#define COVERAGE") != std::string_view::npos ||
                      look.definitions.find("#define DISTANCE_FIELD") != std::string_view::npos;
  if (paints)
    look.units[0] = bound[0];
  if (look.definitions.find("#define MASK") != std::string_view::npos)
    look.units[1] = bound[1];
  // Drawn in only until the device moves to the rehearsed context, which needs none of them.
  if (look.definitions == anyFill)
    return;
  looks.insert(look);
}

void Device::NoteCopy(glm::ivec2 sourceSize, bool withDepth) {
  const Look look{.definitions = Look::copy,
                  .target = drawnKind,
                  .depthWritten = withDepth,
                  .units = {SampledOf(true, sourceSize)}};
  looks.insert(look);
}

void Device::NoteClear(bool depth) {
  // A whole target is cleared without drawing.
  const Look look{.definitions = Look::clear, .target = drawnKind, .depthWritten = depth};
  if (limited)
    looks.insert(look);
}

void Device::Blend(bool on) {
  Switch(GL_BLEND, on);
  blending = on;
}

void Device::Offset(bool on) {
  Switch(GL_POLYGON_OFFSET_FILL, on);
  offsetting = on;
}

void Device::TestDepth(bool on) {
  Switch(GL_DEPTH_TEST, on);
  testingDepth = on;
}

void Device::WriteDepth(bool on) {
  glDepthMask(on);
  writingDepth = on;
}

Device::Buffers& Device::Copy(const std::shared_ptr<const Geometry>& geometry) {
  std::unique_ptr<Buffers>& copy = meshes[geometry];
  if (!copy) {
    copy = std::make_unique<Buffers>(*geometry);
    ++counts.uploads;
  }
  return *copy;
}

void Device::Upload(const std::shared_ptr<const Geometry>& geometry) {
  Copy(geometry);
}

void Device::Bind(const std::shared_ptr<const Geometry>& geometry) {
  Copy(geometry).BindLayout();
}

void Device::Prepare(Texture& texture) {
  Guarded([&] { texture.Prepare(); });
}

Device::Image& Device::Bind(const std::shared_ptr<Texture>& texture, int unit) {
  Prepare(*texture);
  const bool colored = texture->format == Texture::Format::Rgba;
  const GLenum format = colored ? GL_RGBA : GL_RED;
  const glm::ivec2 size = texture->PixelSize();
  const size_t pixelBytes = texture->BytesPerPixel();

  glActiveTexture(GL_TEXTURE0 + unit);
  bound[unit] = SampledOf(colored, size);
  std::unique_ptr<Image>& image = images[texture];
  if (!image || image->size != size) {
    image = std::make_unique<Image>(size, colored ? GL_RGBA8 : GL_R8);
    // What a written block is about to cover whole needs no clearing, such as a page that holds one large raster.
    const auto coversAll = [size](glm::ivec2 corner, glm::ivec2 extent) {
      return corner == glm::ivec2() && extent == size;
    };
    const bool covered =
        (texture->changed && coversAll(texture->changed->min, texture->changed->max - texture->changed->min)) ||
        std::ranges::any_of(texture->staged,
                            [&](const Texture::Staged& block) { return coversAll(block.corner, block.size); });
    // Cleared a strip at a time: a whole page of zeros would cost as much memory as the page.
    const int strip = std::clamp(static_cast<int>((1 << 16) / (pixelBytes * size.x)), 1, size.y);
    const std::vector<std::uint8_t> nothing(covered ? 0 : pixelBytes * size.x * strip);
    for (int row = 0; !covered && row < size.y; row += strip)
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, size.x, std::min(strip, size.y - row), format, GL_UNSIGNED_BYTE,
                      nothing.data());
  }
  glBindTexture(GL_TEXTURE_2D, image->texture);

  const auto upload = [&](glm::ivec2 corner, glm::ivec2 extent, std::span<std::uint8_t> rows) {
    if (colored)
      Premultiply(rows);
    glTexSubImage2D(GL_TEXTURE_2D, 0, corner.x, corner.y, extent.x, extent.y, format, GL_UNSIGNED_BYTE, rows.data());
    ++counts.uploads;
  };
  if (const auto changed = std::exchange(texture->changed, {})) {
    const glm::ivec2 corner = changed->min, extent = changed->max - corner;
    std::vector<std::uint8_t> block(pixelBytes * extent.x * extent.y);
    for (int row = 0; row < extent.y; ++row)
      std::copy_n(&texture->bytes[((corner.y + row) * texture->width + corner.x) * pixelBytes], extent.x * pixelBytes,
                  &block[row * extent.x * pixelBytes]);
    upload(corner, extent, block);
  }
  if (texture->forgetful)
    texture->bytes = {};
  for (Texture::Staged& block : std::exchange(texture->staged, {}))
    upload(block.corner, block.size, block.Rows());
  return *image;
}

} // namespace Engine
