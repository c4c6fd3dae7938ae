#pragma once

#include "engine/reflect/Record.h"
#include "engine/scene/Component.h"

namespace Engine {

class RenderTexture;

/// What lies behind the things that a camera sees. `Depth` keeps what earlier cameras drew.
enum class ClearMode { Sky, Color, Depth };
ENGINE_ENUM(ClearMode, Sky, Color, Depth);

/// The one light of a camera's picture.
struct Lighting {
  /// Towards the light, as the camera sees it.
  Vec3 direction{-0.45f, 0.65f, -0.62f};
  Color color{1.09f, 1.08f, 1.04f};
  /// What multiplies the colours on the side away from the light.
  Color shade{0.76f, 0.73f, 0.86f};

  ENGINE_RECORD(direction, color, shade);
};

/// Looks along its +z. Screen points are pixels of its target, viewport points run from 0 to 1, and the z of both is
/// the distance in front of the camera.
class Camera final : public Component {
public:
  /// The enabled camera whose object is tagged "MainCamera", or none.
  static Ref<Camera> Main();

  Vec2 PixelSize() const;
  float Aspect() const;
  Mat4 WorldToView() const;
  Mat4 Projection() const;

  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  /// Starts on the near plane.
  Ray ScreenPointToRay(Vec2 screen) const;

  bool Sees(int layer) const { return (static_cast<unsigned>(cullingMask) >> layer) & 1; }

  bool orthographic = false;
  /// From bottom to top, in degrees. A screen narrower than 9:16 shows more height instead of less width.
  float fieldOfView = 40;
  /// Half the height that an orthographic camera sees.
  float orthographicSize = 5;
  float nearClipPlane = 0.3f;
  float farClipPlane = 300;
  /// Higher is drawn later.
  float depth = 0;
  /// A bit for each layer.
  int cullingMask = -1;
  ClearMode clear = ClearMode::Sky;
  Color backgroundColor = Color::Clear();
  Color skyTop{0.43f, 0.78f, 0.94f};
  Color skyBottom{0.9f, 0.97f, 0.96f};
  Lighting light;
  /// None is the screen.
  std::shared_ptr<RenderTexture> targetTexture;

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  /// Half the width and height that it sees at a distance.
  Vec2 HalfExtent(float distance) const;

  ENGINE_TYPE(Camera);
};

} // namespace Engine
