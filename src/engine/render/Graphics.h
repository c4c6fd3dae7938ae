#pragma once

#include "engine/base/Delegate.h"
#include "engine/render/DrawList.h"
#include "engine/render/device/Device.h"
#include "engine/scene/System.h"

namespace Engine {

class Camera;
class Renderer;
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

/// Draws the picture: cameras with a target texture, then the other cameras by depth, then the overlays. With a window
/// it does so in every frame, and otherwise only when asked for pixels.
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

  /// The frame in which a picture was last drawn, or -1 before the first.
  std::int64_t LastPictureFrame() const { return lastPictureFrame; }

  /// Of the last picture drawn.
  int DrawCalls() const;
  int Triangles() const;
  /// What the device keeps for what it has drawn; nothing before the first picture.
  Device::Holdings DeviceHoldings() const;

  void Draw() override;

private:
  friend class Camera;
  friend class Renderer;

  struct Submission {
    const DrawList* list;
    DrawPlacement placement;
  };

  /// Opens the device if need be, and gathers the draw lists.
  void BeginPicture();
  /// None is the window.
  void DrawScreen(const std::shared_ptr<RenderTexture>& target);
  void DrawCamera(const Camera& camera);
  void DrawLists(DrawPlacement::Space space, const Camera* camera, Vec2 pixelSize);

  std::vector<Camera*> cameras;
  std::vector<Renderer*> renderers;
  std::vector<Submission> submissions;
  std::shared_ptr<RenderTexture> offscreen;
  std::unique_ptr<Device> device;
  int framesShown = 0;
  std::int64_t lastPictureFrame = -1;

  ENGINE_TYPE(Graphics);
};

} // namespace Engine
