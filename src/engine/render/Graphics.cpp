#include "engine/render/Graphics.h"

#include "engine/base/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/reflect/Register.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/render/device/Device.h"
#include "engine/scene/Application.h"
#include "engine/tasks/Time.h"

namespace Engine {

ENGINE_REGISTER(Graphics, type) {
  type.Base<System>().Declare(UpdateOrder{100});
}

Graphics::Graphics() {
  App().Get<Screen>(); // Its context must outlive the device.
}

Graphics::~Graphics() = default;

void Graphics::Submit(const DrawList& list, DrawPlacement placement) {
  if (!list.IsEmpty())
    submissions.push_back({&list, std::move(placement)});
}

int Graphics::DrawCalls() const {
  return device ? device->Counts().drawCalls : 0;
}
int Graphics::Triangles() const {
  return device ? device->Counts().triangles : 0;
}

Device::Holdings Graphics::DeviceHoldings() const {
  return device ? device->Held() : Device::Holdings{};
}

void Graphics::Draw() {
  if (Screen::Mode() != DisplayMode::Window)
    return;
  Window& window = App().Get<Screen>().GetWindow();
  if (window.IsMinimised())
    return;
  DrawScreen(nullptr);
  window.Present();
  if (framesShown++ == 0)
    Log::Info("The first frame is on the screen.");
}

void Graphics::DrawNow() {
  if (!offscreen || offscreen->Size() != Screen::Size())
    offscreen = std::make_shared<RenderTexture>(Screen::Width(), Screen::Height());
  DrawScreen(offscreen);
  device->Finish();
}

Bitmap Graphics::Screenshot() {
  DrawNow();
  return device->ReadTarget();
}

Bitmap Graphics::Capture(Camera& camera) {
  if (!camera.targetTexture)
    throw InvalidOperationException(fmt::format("The camera \"{}\" has no target texture.", camera.Name()));
  BeginPicture();
  device->SetTarget(camera.targetTexture);
  DrawCamera(camera);
  return device->ReadTarget();
}

void Graphics::BeginPicture() {
  if (!device) {
    App().Get<Screen>().GetWindow();
    device = std::make_unique<Device>();
  }
  lastPictureFrame = Time::FrameCount();
  device->BeginPicture(lastPictureFrame);
  Collect();
}

void Graphics::Collect() {
  submissions.clear();
  Guarded([this] { onCollect(); });
  std::ranges::stable_sort(submissions, {}, [](const Submission& submission) { return submission.placement.order; });
}

void Graphics::DrawScreen(const std::shared_ptr<RenderTexture>& target) {
  BeginPicture();
  std::vector<Camera*> byDepth = cameras, onScreen;
  std::ranges::stable_sort(byDepth, {}, &Camera::depth);
  for (Camera* camera : byDepth) {
    if (camera->targetTexture) {
      device->SetTarget(camera->targetTexture);
      DrawCamera(*camera);
      continue;
    }
    if (camera->clear != ClearMode::Depth)
      onScreen.clear(); // It would paint over them.
    onScreen.push_back(camera);
  }

  target ? device->SetTarget(target) : device->SetWindowAsTarget(Screen::Size());
  if (onScreen.empty() || onScreen.front()->clear == ClearMode::Depth)
    device->Fill(Color::Black(), Color::Black());
  for (const Camera* camera : onScreen)
    DrawCamera(*camera);
  DrawLists(DrawPlacement::Space::Overlay, nullptr, Screen::Size());
}

void Graphics::DrawCamera(const Camera& camera) {
  View view(camera);
  for (Renderer* renderer : renderers)
    if (camera.Sees(renderer->Owner().Layer()))
      Guarded([&] { renderer->Collect(view); });
  for (const auto& [list, placement] : submissions)
    if (placement.space == DrawPlacement::Space::World && camera.Sees(placement.layer))
      view.Add(*list, placement.transform, placement.transform[3], placement.order);

  const bool overEarlier = camera.clear == ClearMode::Depth;
  Color top = Color::Clear(), bottom = top;
  if (camera.clear == ClearMode::Sky)
    std::tie(top, bottom) = std::pair(camera.skyTop, camera.skyBottom);
  else if (camera.clear == ClearMode::Color)
    top = bottom = camera.targetTexture ? camera.backgroundColor : camera.backgroundColor.WithAlpha(1);

  if (const auto items = view.SortedItems(); !items.empty()) {
    device->BeginScene(view.WorldToView(), view.WorldToClip(), camera.light);
    // A gradient is shaded only where no solid thing lies: it goes in behind them, before what blends over it.
    bool skyToCome = top != bottom;
    if (!skyToCome)
      device->Fill(top, bottom);
    for (const View::Item& item : items) {
      if (skyToCome && item.blended)
        device->FillBehind(top, bottom), skyToCome = false;
      if (item.list)
        device->Draw(*item.list, view.WorldToClip() * item.mesh.toWorld);
      else
        device->Draw(item.mesh, item.solidTriangles, item.blended);
    }
    if (skyToCome)
      device->FillBehind(top, bottom);
    device->EndScene(overEarlier);
  } else if (!overEarlier) {
    device->Fill(top, bottom);
  }
  DrawLists(DrawPlacement::Space::Camera, &camera, camera.PixelSize());
}

void Graphics::DrawLists(DrawPlacement::Space space, const Camera* camera, Vec2 pixelSize) {
  const Mat4 toClip = glm::scale(glm::translate(Mat4(1), {-1, -1, 0}), Vec3(2.f / pixelSize, 0));
  for (const auto& [list, placement] : submissions)
    if (placement.space == space && (!camera || placement.camera.Get() == camera))
      device->Draw(*list, toClip * placement.transform);
}

} // namespace Engine
