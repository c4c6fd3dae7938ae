/*
 * Converts between world, viewport and screen points, and keeps the list of enabled cameras in
 * `Graphics` up to date. Projection and point conversions all take their extent from `HalfExtent`,
 * so what is drawn and what is picked agree. Screen points are viewport points scaled by the pixel
 * size of the target.
 */
#include "engine/render/Camera.h"

#include "engine/platform/Screen.h"
#include "engine/reflect/Register.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Application.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

constexpr float designAspect = 9.f / 16;

} // namespace

ENGINE_REGISTER(Camera, type) {
  type.Base<Component>()
      .Field("orthographic", &Camera::orthographic)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("clear", &Camera::clear)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("skyTop", &Camera::skyTop)
      .Field("skyBottom", &Camera::skyBottom)
      .Field("light", &Camera::light)
      .Field("targetTexture", &Camera::targetTexture);
}

Ref<Camera> Camera::Main() {
  // If several cameras carry the tag, the first in the list wins.
  for (Camera* camera : App().Get<Graphics>().cameras)
    if (camera->Owner().Tag() == "MainCamera")
      return camera;
  return {};
}

void Camera::OnEnable() {
  App().Get<Graphics>().cameras.push_back(this);
}
void Camera::OnDisable() {
  std::erase(App().Get<Graphics>().cameras, this);
  App().Get<Graphics>().ForgetKept(*this);
}

Vec2 Camera::PixelSize() const {
  return targetTexture ? targetTexture->Size() : Screen::Size();
}

float Camera::Aspect() const {
  const Vec2 size = PixelSize();
  return size.x / size.y;
}

// Below the design aspect both sides grow by the same factor. At an aspect of 0.45 it is 1.25: a
// half height of 5 becomes 6.25, and the half width stays at 2.8125, as at 9:16.
Vec2 Camera::HalfExtent(float distance) const {
  const float aspect = Aspect();
  const float height = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) / 2) * distance;
  return Vec2(aspect, 1) * height * std::max(1.f, designAspect / aspect);
}

// The inverse of the camera's pose: move back first, then turn back. The conjugate inverts only a
// unit quaternion, and the object's scale is ignored.
Mat4 Camera::WorldToView() const {
  return glm::translate(glm::mat4_cast(glm::conjugate(GetTransform().Rotation())), -GetTransform().Position());
}

Mat4 Camera::Projection() const {
  // At distance 1 the perspective half height is the tangent of half the angle, so the arctangent
  // below recovers the angle, widening for narrow screens included.
  const Vec2 half = HalfExtent(1);
  return orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane)
                      : glm::perspectiveLH_NO(2 * std::atan(half.y), Aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec3 view(WorldToView() * Vec4(world, 1));
  const Vec2 half = HalfExtent(view.z);
  // A perspective camera has no extent at its own depth, so such a point is put in the centre
  // instead of dividing by zero. A negative z means that the point lies behind the camera.
  return {half.y != 0 ? Vec2(view) / half / 2.f + 0.5f : Vec2(0.5f), view.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
  const Vec3 view((Vec2(viewport) * 2.f - 1.f) * HalfExtent(viewport.z), viewport.z);
  return GetTransform().Position() + GetTransform().Rotation() * view;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  return WorldToViewportPoint(world) * Vec3(PixelSize(), 1);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  return ViewportToWorldPoint(screen / Vec3(PixelSize(), 1));
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  // Two depths under the same pixel give the direction, which serves both projections: parallel
  // rays when orthographic, spreading ones in perspective.
  const Vec3 origin = ScreenToWorldPoint({screen, nearClipPlane});
  return {origin, glm::normalize(ScreenToWorldPoint({screen, nearClipPlane + 10}) - origin)};
}

} // namespace Engine
