/*
 * Turns the children of a holder into transparent PNG icons, one after another. The key check
 * starts a routine that shows a single child at a time, and each child is captured twice, over
 * black and over white. Comparing the two pictures gives the transparency of each pixel.
 */
#include "core/scene/IconGenerator.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Register.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Application.h"
#include "engine/storage/Files.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(IconGenerator, type) {
  type.Base<Component>()
      .Field("IconObjectHolder", &IconGenerator::iconObjectHolder)
      .Field("CameraLayerMask", &IconGenerator::cameraLayerMask)
      .Method("ScreenShotAllChildren", &IconGenerator::ScreenShotAllChildren);
}

void IconGenerator::OnUpdate() {
  const Input& input = App().Get<Input>();
  // The keys are tested as held, so this is true for many frames in a row. The lock keeps those
  // frames from starting further runs.
  if (lockScreenShotRoutine || !input.KeyHeld(Key::Shift) || !input.KeyHeld(Key::S))
    return;
  Log::Info("Taking photos");
  ScreenShotAllChildren();
}

void IconGenerator::ScreenShotAllChildren() {
  // Set before the routine starts and cleared as its last step.
  lockScreenShotRoutine = true;
  StartRoutine(CaptureRun());
}

Routine IconGenerator::CaptureRun() {
  const std::vector<Ref<GameObject>> items = iconObjectHolder->Children();
  // Everything goes dark first, so that no child shows up in the picture of another.
  for (const Ref<GameObject>& item : items)
    item->SetActive(false);
  const Ref<Camera> camera = Camera::Main();
  camera->cullingMask = cameraLayerMask;

  for (const Ref<GameObject>& item : items) {
    item->SetActive(true);
    CaptureTransparentScreenshot(*camera, Screen::Width(), GetChildsName(item->Name()));
    co_await Delay(1);
    item->SetActive(false);
  }
  lockScreenShotRoutine = false;
}

std::string IconGenerator::GetChildsName(std::string_view childName) {
  // Drops up to two leading parts and keeps the rest: "PF_Beach_Boat_Red" gives "Boat_Red",
  // "Beach_Boat" gives "Boat", and "Boat" stays as it is.
  for (int dropped = 0; dropped < 2; ++dropped)
    if (const std::size_t separator = childName.find('_'); separator != std::string_view::npos)
      childName.remove_prefix(separator + 1);
  // The name comes from content, and must not lead out of the folder.
  const std::string name = "AI_" + Replace(childName, "/", "_");
  Log::Info("Generating icon with file name: {}", name);

  std::string path = "./Assets/Art/UI/Textures/Icons/Area_Items/" + name + ".png";
  if (Files::Exists(path))
    Log::Warning("We have overriden a file");
  return path;
}

void IconGenerator::CaptureTransparentScreenshot(Camera& camera, int width, const std::string& path) {
  // The camera's own target, clear mode and background are held here and put back after the second
  // capture. Both captures share one target, so their pixels match index by index.
  const auto target = std::exchange(camera.targetTexture, std::make_shared<RenderTexture>(width, width));
  const ClearMode clear = std::exchange(camera.clear, ClearMode::Color);
  const Color background = std::exchange(camera.backgroundColor, Color::Black());
  Bitmap icon = App().Get<Graphics>().Capture(camera);
  camera.backgroundColor = Color::White();
  const Bitmap overWhite = App().Get<Graphics>().Capture(camera);
  camera.targetTexture = target;
  camera.clear = clear;
  camera.backgroundColor = background;

  // The more the background shows in the difference between the two, the clearer the pixel.
  for (std::size_t i = 0; i < icon.pixels.size(); ++i) {
    const Color overBlack = icon.pixels[i].ToColor();
    // A solid pixel looks the same in both pictures, so its alpha is 0 + 1 = 1. An empty one is 0
    // over black and 1 over white, which gives 0. A half-clear full red is 0.5 and 1, which gives
    // 0.5.
    const float alpha = overBlack.r - overWhite.pixels[i].ToColor().r + 1;
    // Over black a colour is darkened by its alpha, and dividing restores it: 0.5 / 0.5 = 1. An
    // alpha of 0 takes the empty colour, which avoids dividing by zero.
    icon.pixels[i] = alpha > 0 ? Color32::From(Color::From(overBlack.ToVec4() / alpha).WithAlpha(alpha)) : Color32();
  }
  icon.SavePng(path);
}

} // namespace Kivo4
