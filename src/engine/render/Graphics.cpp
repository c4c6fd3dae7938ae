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
namespace {

/// A solid thing is kept in its camera's picture once it has been drawn alike in this many frames in a row, so that
/// one which only pauses is not kept and dropped again at once.
constexpr int framesBeforeKeeping = 8;

} // namespace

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
    // What is solid and painted by no texture, whose pixels may change, may be kept.
    const auto keepable = [](const View::Item& item) {
      return !item.list && !item.blended && !item.mesh.picture.texture;
    };
    const auto still = [](const View::Item& item) {
      return Still{item.mesh.geometry, item.mesh.toWorld, item.mesh.tint, item.mesh.glow};
    };
    const Outlook outlook{view.WorldToView(),
                          view.WorldToClip(),
                          camera.light.direction,
                          camera.light.color,
                          camera.light.shade,
                          top,
                          bottom,
                          camera.PixelSize()};
    KeptScene& keeping = keptScenes[&camera];
    const bool sameOutlook = keeping.outlook == outlook;
    keeping.outlook = outlook;

    // Each thing's frames in a row alike, and which of them have been alike long enough to keep.
    std::vector<std::pair<Still, int>> seen;
    std::vector<bool> steady(items.size());
    std::vector<Still> wanted;
    for (size_t i = 0; i < items.size(); ++i) {
      if (!keepable(items[i]))
        continue;
      Still thing = still(items[i]);
      int frames = 1;
      if (sameOutlook)
        if (const auto found = std::ranges::find(keeping.seen, thing, &std::pair<Still, int>::first);
            found != keeping.seen.end()) {
          frames = found->second + 1;
          keeping.seen.erase(found);
        }
      if (frames >= framesBeforeKeeping) {
        steady[i] = true;
        wanted.push_back(thing);
      }
      seen.emplace_back(std::move(thing), frames);
    }
    keeping.seen = std::move(seen);

    const bool reuse = sameOutlook && !keeping.kept.empty() && keeping.kept == wanted;
    if (!reuse)
      keeping.kept.clear();
    const bool rebuild = !reuse && !wanted.empty();

    // A gradient is shaded only where no solid thing lies: it goes in behind them, before what blends over it.
    bool skyToCome = top != bottom;
    if (reuse) {
      device->RestoreScene(&camera);
      skyToCome = false;
    } else {
      if (!skyToCome)
        device->Fill(top, bottom);
      if (rebuild) {
        for (size_t i = 0; i < items.size(); ++i)
          if (steady[i])
            device->Draw(items[i].mesh, true, false);
        if (skyToCome)
          device->FillBehind(top, bottom), skyToCome = false;
        device->KeepScene(&camera);
        keeping.kept = std::move(wanted);
      } else {
        device->ForgetScene(&camera);
      }
    }
    for (size_t i = 0; i < items.size(); ++i) {
      const View::Item& item = items[i];
      if (steady[i] && (reuse || rebuild))
        continue;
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

void Graphics::ForgetKept(const Camera& camera) {
  keptScenes.erase(&camera);
  if (device)
    device->ForgetScene(&camera);
}

void Graphics::DrawLists(DrawPlacement::Space space, const Camera* camera, Vec2 pixelSize) {
  const Mat4 toClip = glm::scale(glm::translate(Mat4(1), {-1, -1, 0}), Vec3(2.f / pixelSize, 0));
  for (const auto& [list, placement] : submissions)
    if (placement.space == space && (!camera || placement.camera.Get() == camera))
      device->Draw(*list, toClip * placement.transform);
}

} // namespace Engine
