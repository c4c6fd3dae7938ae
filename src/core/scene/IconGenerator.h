#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Camera;
}

namespace Kivo4 {

/// A developer's tool that photographs each child of a holder into an icon file, on Shift+S. Keep it out of the game's
/// scenes.
class IconGenerator : public Engine::Component {
public:
  void ScreenShotAllChildren();
  /// The path of a child's icon: "PF_Beach_Boat" gives ".../AI_Boat.png".
  static std::string GetChildsName(std::string_view childName);
  /// Writes a square PNG of what the camera sees, without its background.
  static void CaptureTransparentScreenshot(Engine::Camera& camera, int width, const std::string& path);

private:
  void OnUpdate() override;
  Engine::Routine CaptureRun();

  Engine::Ref<Engine::GameObject> iconObjectHolder;
  int cameraLayerMask = -1;
  bool lockScreenShotRoutine = false;

  ENGINE_TYPE(IconGenerator);
};

} // namespace Kivo4
