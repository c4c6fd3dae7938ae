#pragma once

#include "engine/base/Delegate.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"
#include "engine/render/View.h"
#include "engine/render/device/Device.h"
#include "engine/scene/System.h"

#include <functional>
#include <future>
#include <map>

namespace Engine {

class Camera;
struct Geometry;
class Renderer;
class Scene;
class RenderTexture;

/// Where a draw list appears.
struct DrawPlacement {
  enum class Space {
    /// Screen pixels, above all cameras.
    Overlay,
    /// Pixels of `camera`'s target, above what that camera sees and below later cameras.
    Camera,
    /// World units, among the see-through things of every camera that sees `layer`.
    World
  };

  Space space = Space::Overlay;
  /// Takes the list's positions into the space.
  Mat4 transform{1};
  /// Higher is drawn later. Equals are drawn in the order they were submitted, or in the world from far to near.
  int order = 0;
  Ref<Engine::Camera> camera;
  int layer = 0;
};

/// Set through `ApplicationSettings::Options`.
struct GraphicsOptions {
  /// From the first picture on, every program is compiled and drawn once in each look on a thread of its own, so that
  /// no later picture waits for the driver to compile one: the first of each screen draws as fast as the hundredth.
  bool warmUp = false;
  /// What a window shows before the game's first picture, as a phone shows an app's launch screen until the app draws:
  /// a plain colour needs nothing compiled, so it shows at the start of the first frame, and the picture at its end.
  /// None shows nothing before the picture. Read at the first frame, so it may be set once the content is there.
  std::optional<Color> launchColor;
};

/// Draws the picture: the cameras with a target texture that something in it shows, then the other cameras by depth,
/// then the overlays. With a window it does so in every frame, and otherwise only when asked for pixels.
class Graphics final : public System {
public:
  Graphics();
  ~Graphics() override;

  /// Raised before each picture is drawn, and never in a run that draws nothing. Handlers call `Submit`.
  Event<> onCollect;
  /// For the picture being collected. The list must stay as it is until that is drawn.
  void Submit(const DrawList& list, DrawPlacement placement);

  /// Draws the screen as it is now and reads it back. These three throw in an application without graphics.
  Bitmap Screenshot();
  /// Draws one camera into its target texture, now, and reads that back.
  Bitmap Capture(Camera& camera);
  /// Draws the screen and waits until that is done, for measurements.
  void DrawNow();
  /// Gathers the draw lists and no more, for measurements.
  void Collect();

  /// Whether the warm-up has started and its programs are not drawn with yet.
  bool WarmingUp() const { return rehearsal.valid(); }
  /// How many looks the warm-up has drawn in so far.
  int LooksWarmedUp() const { return warmUpState->looksDrawn; }

  /// The frame in which a picture was last drawn, or -1 before the first.
  std::int64_t LastPictureFrame() const { return lastPictureFrame; }

  /// Of the last picture drawn.
  int DrawCalls() const;
  int Triangles() const;
  /// Blocks of pixels and meshes that the last picture copied to the device.
  int Uploads() const;
  /// The looks that the device has drawn in and that the warm-up does not draw, each of which has the driver compile
  /// a program while a picture waits.
  std::vector<Device::Look> LooksNotWarmedUp() const;
  /// What the device keeps for what it has drawn; nothing before the first picture.
  Device::Holdings DeviceHoldings() const;

  /// In a window's first frame, shows the launch colour.
  void BeginFrame() override;
  void Draw() override;

private:
  friend class Camera;
  friend class Renderer;

  struct Submission {
    const DrawList* list;
    DrawPlacement placement;
    size_t submitted = 0;
  };

  /// A solid thing as a camera draws it.
  struct Still {
    std::shared_ptr<const Geometry> geometry;
    Mat4 toWorld;
    Color tint;
    float glow;
    bool operator==(const Still&) const = default;
  };
  /// Everything but the things themselves that a camera's solid things look like.
  struct Outlook {
    Mat4 worldToView, worldToClip;
    Vec3 lightDirection;
    Color lightColor, shade, top, bottom;
    Vec2 size;
    bool operator==(const Outlook&) const = default;
  };
  /// Anything as a camera draws it; never alike for what may change unseen, such as a list or a painted thing.
  struct Look {
    Still thing;
    bool solidTriangles, blended;
    int order;
    bool changing;
    /// Where the boxes of its model's pieces lie among those of its picture, if it has pieces; not told apart by.
    std::uint32_t firstPiece = 0, pieces = 0;
    bool operator==(const Look& other) const {
      return !changing && !other.changing && thing == other.thing && solidTriangles == other.solidTriangles &&
             blended == other.blended && order == other.order;
    }
  };
  /// The solid things that a camera has drawn alike for a while are drawn once, with the sky behind them, and that
  /// picture is copied in for as long as each of them is drawn again exactly so, under the same outlook.
  struct KeptScene {
    Outlook outlook;
    /// In the kept picture; none when there is none.
    std::vector<Still> kept;
    /// The last frame's solid things, and in how many frames in a row each has been drawn alike.
    std::vector<std::pair<Still, int>> seen;
    /// What the camera's lasting picture shows, each with the pixels that it may cover. The picture is drawn again
    /// only where something has come, gone or changed since.
    std::vector<std::pair<Look, Device::Box>> shown;
    /// The pixels that the pieces of what it shows may cover, piece by piece.
    std::vector<Device::Box> pieceBoxes;
    /// The pixels that its changing things may cover, polygon by polygon where a list has few.
    std::vector<Device::Box> changingParts;
    /// Where something changed under an overlay that hid it, and has not been drawn since.
    std::vector<Device::Box> unseen;
    bool pictured = false;
    /// The picture in which the camera was last drawn.
    std::int64_t lastDrawn = 0;
    /// Whether the device holds room to keep its scene, and whether it let that go for want of use; the last picture in
    /// which something was about to be kept, or in which the room was made.
    bool room = false;
    bool roomLetGo = false;
    std::int64_t lastSettling = 0;
    /// What the picture was drawn onto, and whether that keeps the picture itself.
    std::weak_ptr<const void> target;
    bool ontoTarget = false;
  };

  /// The working room of `DrawCamera`, kept from camera to camera and from frame to frame.
  struct CameraRoom {
    std::vector<std::pair<Still, int>> seen;
    std::vector<bool> steady, matched, moved;
    std::vector<Still> wanted;
    std::vector<std::pair<Look, Device::Box>> shown;
    std::vector<Device::Box> pieceBoxes, deepUnder, boxes, hiddenChanges, changingParts, apart, pieces, overlapping,
        large, shownPart, hiddenPart;
  };

  /// Opens the device if need be, and gathers the draw lists.
  void BeginPicture();
  /// Bakes and copies to the device the models of every scene loaded since the last picture, those of objects not
  /// shown yet among them (the originals of clones, what a round shows later), so that a first appearance costs a
  /// frame nothing.
  void PrepareLoadedScenes();
  void EndPicture();
  /// With the device's opening, before its first picture, which the warm-up runs beside.
  void StartWarmUp();
  void Present(Window& window);
  /// None is the window.
  void DrawScreen(const std::shared_ptr<RenderTexture>& target);
  /// `later` are drawn over it. `meanwhile` runs while the rasteriser draws the camera's scene, before it is smoothed.
  /// Whether it drew anything.
  bool DrawCamera(const Camera& camera, std::span<Camera* const> later = {},
                  const std::function<void()>& meanwhile = {});
  /// Whether the submission is drawn onto the screen, over these cameras or over none.
  static bool OntoScreen(const Submission& submission, std::span<Camera* const> cameras);
  /// Into `screenChanges`, where the lists drawn onto the screen over these cameras, or the pictures they show, differ
  /// from the last picture's; false if they cannot be told apart so.
  bool ListsChanged(std::span<Camera* const> cameras);
  /// Keeps what the lists drawn onto the screen are now, for the next picture to be compared with.
  void NoteShownLists(std::span<Camera* const> cameras);
  /// The pixels of the camera's picture that the lists drawn over it and over the later ones paint over opaquely.
  /// Good until the next call.
  std::span<const Device::Box> Hidden(const Camera& camera, std::span<Camera* const> later);
  void ForgetKept(const Camera& camera);
  /// Leaves out what lies wholly under an opaque rectangle of a list drawn later on the same target.
  void DrawLists(DrawPlacement::Space space, const Camera* camera, Vec2 pixelSize, std::span<Camera* const> later = {});
  /// What to draw of a list, in the pixels of its camera's target or of the screen.
  struct Unhidden;
  /// Of the lists drawn over these cameras, in this order, and over the screen.
  void UnhideLists(std::span<Camera* const> onScreen);
  void Unhide(size_t index, const Camera* camera, std::span<Camera* const> later);
  /// The pixels of its target that the submission's list paints over opaquely with whole rectangles, and with those
  /// and the parts of them whose pictures are opaque (`overScenes`).
  static void CoversOf(const Submission& submission, std::vector<Device::Box>& covers,
                       std::vector<Device::Box>& overScenes);
  /// Whether anything drawn onto the screen, or by these cameras into their textures, samples the texture where it is
  /// not wholly hidden, with or without the overlays. Good once the lists drawn onto the screen are unhidden.
  bool Shown(const Texture& texture, std::span<Camera* const> onScreen, std::span<Camera* const> ontoTextures,
             bool overlays = true) const;
  /// Whether the submission's list is drawn over the camera's picture, and so over every one drawn before.
  bool DrawnOver(size_t index, const Camera& camera, std::span<Camera* const> later) const;

  std::vector<Camera*> cameras;
  std::vector<Renderer*> renderers;
  /// The scenes whose models are prepared, and how many scenes had been loaded then.
  std::vector<Ref<Scene>> preparedScenes;
  std::int64_t scenesPrepared = 0;
  std::vector<Submission> submissions;
  /// Of each submission, in this picture: where it hides the lists drawn before it, and where it hides the scene of a
  /// camera under it, which takes in also the parts of its rectangles whose pictures are opaque, joined where they
  /// meet.
  std::vector<std::vector<Device::Box>> covers, coversOverScenes;
  /// A submission's list as it is drawn, which what is worked out from it holds for while it is drawn again as it was,
  /// where it was, and textures know as much of their pixels.
  struct Drawn {
    const DrawList* list = nullptr;
    std::uint64_t stamp = 0;
    DrawPlacement::Space space = DrawPlacement::Space::Overlay;
    Mat4 transform{1};
    /// What textures knew of their pixels then.
    std::uint64_t known = 0;
    static Drawn Of(const Submission& submission) {
      return {submission.list, submission.list->Stamp(), submission.placement.space, submission.placement.transform,
              Texture::KnownSoFar()};
    }
    bool operator==(const Drawn&) const = default;
  };
  /// What the covers of each submission were worked out from.
  std::vector<Drawn> coversFrom;
  /// What to draw of a submission's list, and what that was worked out from. A list drawn again as it was, where it
  /// was and under the same covers, takes its cut from the last picture.
  struct Cut {
    Drawn drawn;
    std::vector<Device::Box> hiding;
    /// The pixels of the target it is drawn onto.
    Device::Box target;
    std::unique_ptr<Unhidden> shown;
    /// In this picture.
    bool done = false;
  };
  /// Of each submission, in this picture and in the last.
  std::vector<Cut> cuts, lastCuts;
  CameraRoom cameraRoom;
  /// The working room of `DrawScreen`.
  struct {
    std::vector<Camera*> byDepth, onScreen, ontoTextures, shownTextures, drawnTextures;
    /// Of the cameras on the screen, those whose first picture waits until what is drawn over them shows any of it.
    std::vector<Camera*> unpictured;
  } screenRoom;
  /// The room of `Hidden`.
  std::vector<Device::Box> hiddenRoom;
  std::map<const Camera*, KeptScene> keptScenes;
  /// The room of the items that a camera sees, kept from one to the next.
  std::vector<View::Item> viewRoom;
  std::shared_ptr<RenderTexture> offscreen;
  /// The screen is drawn into a picture that lasts from picture to picture, which is then copied onto the window: only
  /// where something changed is it drawn again.
  std::shared_ptr<RenderTexture> screenPicture;
  /// What was drawn onto the screen in the last picture, if it was drawn whole into `screenPicture`.
  struct ShownList {
    const DrawList* list = nullptr;
    std::uint64_t stamp = 0;
    DrawPlacement placement;
    struct Batch {
      /// Its paint, holding nothing alive.
      std::weak_ptr<const Texture> texture, mask;
      std::weak_ptr<const AlphaMask> maskShape;
      bool textured = false, masked = false;
      Paint::Mode mode = Paint::Mode::Color;
      float distanceRange = 0;
      /// Of its texture and its mask's.
      std::array<std::uint64_t, 2> revisions{};
      std::array<glm::ivec2, 2> sizes{};
      std::vector<Vertex2D> vertices;
      std::vector<std::uint32_t> indices;
    };
    std::vector<Batch> batches;
    size_t batchesUsed = 0;
  };
  std::vector<ShownList> shownLists;
  size_t shownListsUsed = 0;
  std::vector<Camera*> shownCameras;
  bool screenKept = false;
  /// While the screen is drawn only where it changed: its camera, and the pixels to draw again.
  const Camera* limitedCamera = nullptr;
  std::vector<Device::Box> screenChanges;
  /// What of a list to draw within a box of the screen: its triangles that reach into it.
  struct BoxRoom {
    /// Good until the next call.
    std::span<const DrawList::Selection> Within(const DrawList& list, std::span<const DrawList::Selection> shown,
                                                const Mat4& toPixels, const Device::Box& box);
    /// Makes room enough for drawing the list within a box.
    void Ready(const DrawList& list, std::span<const DrawList::Selection> shown);
    std::vector<DrawList::Selection> selections;
    std::vector<std::vector<std::uint32_t>> indices;
    std::vector<std::vector<DrawList::PlainRun>> runs;
  } boxRoom;
  bool warmUp = false;
  /// Tells the warm-up to stop, and how far it is.
  std::shared_ptr<Device::Rehearsal> warmUpState = std::make_shared<Device::Rehearsal>();
  /// The context of the warm-up, on a hidden surface of its own, until the window takes it.
  std::shared_ptr<Window::SharedContext> sharer;
  std::future<Device::Programs> rehearsal;
  /// Held while a picture is drawn during the warm-up, if the driver needs it.
  std::unique_lock<std::mutex> drawing;
  bool drawAlone = true;
  /// Whether the warm-up starts once the first picture is on the screen, which is then drawn as while it runs.
  bool warmUpAfterFirstPicture = false;
  std::unique_ptr<Device> device;
  int framesShown = 0;
  bool pictureShown = false;
  std::int64_t lastPictureFrame = -1;

  ENGINE_TYPE(Graphics);
};

} // namespace Engine
