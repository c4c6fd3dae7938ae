#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string_view>

namespace Engine {

class DrawList;
class Program;
class Texture;
struct Geometry;
struct Lighting;
struct MeshDraw;
struct Paint;

/// All our use of OpenGL, whose context must be current while it lives. It keeps a copy of each texture and mesh that
/// it has drawn for as long as the original exists.
class Device {
public:
  /// How many pixels away from a pixel of a scene its smoothed picture reads.
  static constexpr int smoothingReach = 2;
  /// A scene buffer that no picture has drawn for so many frames is let go: a scratch buffer of a size no longer drawn,
  /// and the kept scene and picture of an owner, such as a camera hidden behind an opaque one.
  static constexpr std::int64_t framesIdleScenesOutlast = 120;

  struct Tally {
    int drawCalls = 0;
    int triangles = 0;
    /// Blocks of pixels written to textures, and meshes copied to the device.
    int uploads = 0;
  };
  /// How a program draws, as far as the driver tells draws apart: it compiles a program again for each look, at the
  /// first draw in it, which is what a warm-up does ahead.
  struct Look {
    enum class Target : std::uint8_t { Window, Texture, Scene };
    /// Of a texture that the program samples.
    enum class Sampled : std::uint8_t { None, Rgba, RgbaUneven, Alpha, AlphaUneven };

    /// None for what the driver draws with programs of its own: `copy` onto the target from a picture of the kind
    /// sampled, with its depth where it is written, or `clear` of a part of the target, of its depth where that is
    /// written.
    const char* fragment = nullptr;
    std::string_view definitions;
    Target target = Target::Window;
    bool blended = false, depthTested = false, depthWritten = false;
    std::array<Sampled, 2> units{};
    /// Whether polygons are moved towards the viewer, which the driver also compiles apart.
    bool offset = false;

    static constexpr std::string_view copy = "a copy", clear = "a clear of a part";

    auto operator<=>(const Look&) const = default;
  };
  /// What the device keeps for the content that it has drawn.
  struct Holdings {
    int textures = 0;
    int meshes = 0;
    /// Scenes drawn before they are smoothed, shared by size or lasting for one owner.
    int scratches = 0;
    int programs = 0;
    /// Scenes kept with their depth for an owner, to be restored where nothing changed.
    int kept = 0;

    bool operator==(const Holdings&) const = default;
  };

  Device();
  ~Device();
  Device(const Device&) = delete;

  /// Every look that the engine draws in, each program's together.
  static std::vector<std::vector<Look>> EveryLook();
  /// Compiles the programs and draws each once in every look, on a context current on this thread that shares with
  /// the device's. The driver keeps what it compiled for a look with the context it was drawn on, which the device
  /// then moves to, taking these programs for its own.
  using Programs = std::map<std::pair<const char*, std::string_view>, std::unique_ptr<Program>>;
  /// Between a rehearsal's thread and the one that waits for it.
  struct Rehearsal {
    /// Set to have it stop at its next look.
    std::atomic<bool> stop = false;
    std::atomic<int> looksDrawn = 0;
  };
  static Programs Rehearse(std::span<const Look> looks, Rehearsal& rehearsal);
  /// Held by a rehearsal for each look, and by whatever draws meanwhile on a context it shares with, where the driver
  /// does not bear two threads drawing at once on contexts that share. A thread that waits for its turn has it once the
  /// look being drawn is done.
  static std::unique_lock<std::mutex> TakeTurn();
  /// Before the device's context is left for another that shares with it: lets go of what belongs to the context
  /// alone, which is made again in the next.
  void LeaveContext();
  /// In the context that the programs were rehearsed on, now current. From then on lists are drawn with the programs
  /// made for each way of filling.
  void EnterContext(Programs rehearsed);
  /// While on, lists are drawn with one program that fills in every way, where the textures are of the kinds that it
  /// reads: the driver then compiles it once for each target, blending and evenness of the textures, which a first
  /// picture drawn while the warm-up compiles the rest must wait for, though each pixel costs more.
  void FillWithOneProgram(bool on) { oneProgram = on; }
  /// The looks that this device has drawn in.
  const std::set<Look>& Looks() const { return looks; }

  /// `frame` is the frame that the picture shows.
  void BeginPicture(std::int64_t frame);
  const Tally& Counts() const { return counts; }
  Holdings Held() const;

  void SetTarget(const std::shared_ptr<Texture>& texture);
  void SetWindowAsTarget(glm::ivec2 size);
  Bitmap ReadTarget();
  /// Has a texture that puts off painting paint what it owes, as drawing it would.
  static void Prepare(Texture& texture);
  /// Copies a texture that was drawn into, of the target's size, onto the whole target.
  void CopyOntoTarget(const std::shared_ptr<Texture>& texture);
  void Finish();

  /// Pixels of the target from `min` up to but not including `max`.
  struct Box {
    glm::ivec2 min{0}, max{0};

    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
    bool Overlaps(const Box& other) const {
      return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    Box Union(const Box& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
    /// Empty where they do not overlap.
    Box Intersection(const Box& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    int Area() const { return IsEmpty() ? 0 : (max.x - min.x) * (max.y - min.y); }
    bool operator==(const Box&) const = default;
  };

  /// What is drawn between these two is tested for depth, and reaches the target with its edges smoothed. An owner's
  /// scene lasts from picture to picture, and so does the smoothed picture of it, so that only the boxes in which
  /// something changed need be drawn and smoothed again; the whole picture is then copied to the target. Without an
  /// owner the scene is drawn whole and smoothed straight onto the target, over what is there if `blended`.
  /// An owner whose target keeps its pixels from picture to picture and has nothing else drawn on it (`targetLasts`)
  /// needs no picture apart: its boxes are smoothed straight onto the target.
  void BeginScene(const Mat4& worldToView, const Mat4& worldToClip, const Lighting& light, const void* owner = nullptr,
                  bool targetLasts = false);
  /// `shown` are the parts of an owner's picture that are copied to the target.
  void EndScene(bool blended, std::span<const Box> redrawn = {}, std::span<const Box> shown = {});
  /// Lets the rasteriser start on what has been drawn, while the caller goes on with other work, once it has done what
  /// was asked of it before the last flush, target or copy.
  void Flush();
  /// Until the next call, drawing, filling and clearing reach only the box; none is the whole target.
  void Limit(const std::optional<Box>& box);
  void ClearDepth();

  /// Replaces everything by a gradient.
  void Fill(Color top, Color bottom);
  /// In a scene, paints a gradient where nothing has been drawn yet: after the solid things, which the depth test then
  /// keeps, and before anything that blends.
  void FillBehind(Color top, Color bottom);
  /// Copies the scene drawn so far, with its depth, to keep it for its owner; or back again within the boxes, in place
  /// of drawing it there, all before anything is drawn in them.
  void KeepScene(const void* owner);
  /// Makes, in a scene, the room that keeping it for its owner takes, ahead of the picture that keeps it.
  void MakeRoomToKeep(const void* owner);
  void RestoreScene(const void* owner, std::span<const Box> boxes);
  void ForgetKeptScene(const void* owner);
  /// Lets go of all that the device keeps for the owner.
  void Forget(const void* owner);
  void Draw(const MeshDraw& mesh, bool solidTriangles, bool blended);
  /// Copies the mesh to the device ahead of its first draw.
  void Upload(const std::shared_ptr<const Geometry>& geometry);
  /// `only`, unless empty, holds what to draw of each batch.
  void Draw(const DrawList& list, const Mat4& toClip, std::span<const DrawList::Selection> only = {});

private:
  struct Image;
  struct Buffers;
  template <class Original, class Copy>
  using Copies = std::map<std::weak_ptr<const Original>, std::unique_ptr<Copy>, std::owner_less<>>;

  struct Scene {
    Mat4 worldToView, worldToClip;
    Vec3 toLight, lightColor, shadeColor;
  };

  /// Where the scene is kept for its owner, made at the size of the scene if need be.
  Image& RoomToKeep(const void* owner);
  /// Brings the copy up to date and binds it to a texture unit.
  Image& Bind(const std::shared_ptr<Texture>& texture, int unit);
  /// The mesh's copy on the device, made if there is none yet.
  Buffers& Copy(const std::shared_ptr<const Geometry>& geometry);
  void Bind(const std::shared_ptr<const Geometry>& geometry);
  Program& Use(const char* vertex, const char* fragment, std::string_view definitions = {});
  static std::mutex& Exclusive();
  /// What the context's state starts from.
  void SetUp();
  /// Notes the look of the draw that follows.
  void Note();
  /// Notes the look of a copy onto the target, or of a clear of a part of it.
  void NoteCopy(glm::ivec2 sourceSize, bool withDepth);
  void NoteClear(bool depth);
  void Blend(bool on);
  void TestDepth(bool on);
  void WriteDepth(bool on);
  void Offset(bool on);
  /// `plain` is what a paint without a picture multiplies its colours by.
  void UsePaint(const Paint& paint, const Mat4& toClip, Color plain = {1, 1, 1, 1});
  /// False, with nothing set up, where the paint's texture is not of a kind that the one program reads on its unit.
  bool UseAnyFill(const Paint& paint, int filling, const Mat4& toClip, Color plain);
  void Gradient(Color top, Color bottom, bool testDepth);
  void CoverTarget(bool testDepth = false);
  void CopyScene(const Image& from, const Image& to, const Box& box);
  /// Binds where the next draws go, or the next copy.
  void DrawTo(unsigned framebuffer, Look::Target kind, bool forACopy = false);
  /// Waits until the rasteriser has done all but what was asked of it since the last call.
  void KeepPace();

  Programs programs;
  Programs::const_iterator inUse;
  std::set<Look> looks;
  bool oneProgram = false;
  /// Of one pixel, bound to the units that the one program does not read for a fill: colour, then coverage.
  std::array<std::unique_ptr<Image>, 2> blanks;

  Look::Target drawnKind = Look::Target::Window, targetKind = Look::Target::Window;
  bool blending = false, testingDepth = false, writingDepth = true, offsetting = false, limited = false;
  std::array<Look::Sampled, 2> bound{};
  Copies<Texture, Image> images;
  Copies<Geometry, Buffers> meshes;
  /// Where scenes are drawn before they are smoothed: one for each size of target in use, and none for a size that
  /// has not been drawn for a while, such as the window's before it was resized.
  struct Scratch {
    std::unique_ptr<Image> image;
    std::int64_t lastFrame = 0;
  };
  std::vector<Scratch> scratches;
  Image* scratch = nullptr;
  std::map<const void*, std::unique_ptr<Image>> keptScenes;
  /// Of an owner whose scene lasts from picture to picture: the scene with its depth, and its smoothed picture.
  struct Lasting {
    std::unique_ptr<Image> scene, picture;
  };
  std::map<const void*, Lasting> lasting;
  Image* lastingPicture = nullptr;
  bool smoothOntoTarget = false;
  unsigned targetFramebuffer = 0;
  unsigned drawnTo = 0;
  bool copying = false;
  /// Where the rasteriser must have come before the next target or copy starts.
  void* behind = nullptr;
  glm::ivec2 targetSize{1};
  Scene scene;
  Tally counts;
  std::int64_t frame = 0;
};

} // namespace Engine
