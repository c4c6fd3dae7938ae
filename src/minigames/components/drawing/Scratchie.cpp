/*
 * Lets the held pointer paint over a mask texture and checks its path against a list of points.
 * `Start` builds the texture and the rasteriser that the updates need; each update converts the
 * pointer to mask pixels, tests the points and then draws. Finding enough points leads to
 * `Complete`, which by default also ends the drawing.
 */
#include "minigames/components/drawing/Scratchie.h"

#include "engine/base/Random.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/reflect/Register.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Application.h"
#include "minigames/round/MinigameController.h"
#include "minigames/session/MinigameService.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(Scratchie, type) {
  type.Base<MinigameComponent>()
      .Field("onCoordinateCovered", &Scratchie::onCoordinateCovered)
      .Field("onCompleted", &Scratchie::onCompleted)
      .Field("scratchMask", &Scratchie::scratchMask)
      .Field("scratchRadius", &Scratchie::scratchRadius)
      .Field("minVertDistance", &Scratchie::minVertDistance)
      .Field("winCoordinateCount", &Scratchie::winCoordinateCount)
      .Field("winCoordinates", &Scratchie::winCoordinates)
      .Field("coordinatesRequired", &Scratchie::coordinatesRequired)
      .Field("coordinatesCompleted", &Scratchie::coordinatesCompleted)
      .Field("coordinateDistanceThreshold", &Scratchie::coordinateDistanceThreshold)
      .Field("paintColor", &Scratchie::paintColor)
      .Field("disableDrawingOnCompletion", &Scratchie::disableDrawingOnCompletion)
      .Method("Start", &Scratchie::Start)
      .Method("Complete", &Scratchie::Complete)
      .Method("GenerateRandomCoordinates", &Scratchie::GenerateRandomCoordinates);
}

void Scratchie::Start() {
  // Recorded at the first start only, so a later start restores the first colours and not those
  // changed since.
  if (initColors.empty())
    for (const auto& graphic : Owner().GetComponentsInChildren<Graphic>(Search::All))
      initColors.emplace_back(graphic, graphic->GetColor());
  for (const auto& [graphic, color] : initColors)
    if (graphic)
      graphic->SetColor(color);

  const glm::ivec2 size = ToVec2Int(scratchMask->GetComponent<RectTransform>()->Size());
  const auto texture = std::make_shared<Texture>(size.x, size.y);
  textureSize = texture->Size();
  scratchMask->SetSprite(Sprite::FromTexture(texture));
  rasteriser.emplace(texture);
  rasteriser->Clear(Color::White());
  rasteriser->WriteTexture();
  Completed = false;
}

void Scratchie::OnUpdate() {
  const Input& input = App().Get<Input>();
  if (!rasteriser || (Completed && disableDrawingOnCompletion) || !input.PointerHeld() ||
      MinigameService()->MinigamePaused())
    return;
  const Vec2 position = ToMaskPixels(input.PointerPosition());
  // Tested before the distance check, so a point can be found even in a frame that moves too
  // little to draw.
  TestWinPoints(position);
  if (glm::distance(position, lastScratchPos) < minVertDistance)
    return;
  // The frame of the press draws no disc; it only sets the place from which the next distance is
  // measured.
  if (!input.PointerWentDown())
    rasteriser->DrawCircle(ToVec2Int(position), static_cast<int>(scratchRadius), paintColor);
  rasteriser->WriteTexture();
  lastScratchPos = position;
}

// Scales by two opposite corners, so the card must not look rotated on the screen. The corners are
// of this object's rectangle but `textureSize` is the mask's, so both must cover the same area.
// With corners at x = 100 and 500 and a mask 200 wide, a pointer at 300 gives 200 / 400 * 200 =
// 100.
Vec2 Scratchie::ToMaskPixels(Vec2 screenPoint) const {
  const auto corners = GetComponent<RectTransform>()->WorldCorners();
  const auto camera = Controller()->GetPlayStateCamera();
  const Vec2 bottomLeft = camera->WorldToScreenPoint(corners[0]), topRight = camera->WorldToScreenPoint(corners[2]);
  return (screenPoint - bottomLeft) / (topRight - bottomLeft) * textureSize;
}

void Scratchie::TestWinPoints(Vec2 position) {
  if (Completed)
    return;
  // The count is a float, and a fraction takes in one more point: 2.5 tests points 0, 1 and 2.
  for (int i = 0; static_cast<float>(i) < winCoordinateCount; ++i)
    if (glm::distance(position, At(winCoordinates, i)) < coordinateDistanceThreshold && !At(coordinatesCompleted, i)) {
      // Marked first, so that a handler already sees the point as found and no later frame raises
      // the event for it.
      coordinatesCompleted[i] = true;
      onCoordinateCovered(this);
    }
  if (static_cast<float>(std::ranges::count(coordinatesCompleted, true)) >= coordinatesRequired)
    Complete();
}

void Scratchie::Complete() {
  // Set before the event: a handler that calls `Start` clears it again, and setting it afterwards
  // would undo that.
  Completed = true;
  onCompleted(this);
}

// Replaces the old points with new ones spread over this object's rectangle.
void Scratchie::GenerateRandomCoordinates() {
  const Vec2 size = GetComponent<RectTransform>()->Size();
  winCoordinates.clear();
  while (static_cast<float>(winCoordinates.size()) < winCoordinateCount)
    winCoordinates.push_back({Random::Range(0.f, size.x), Random::Range(0.f, size.y)});
}

// Turns about the origin: (1, 0) by 90 degrees becomes (0, 1).
Vec2 Scratchie::Rotated(Vec2 point, float degrees) {
  return AngleAxis(degrees, {0, 0, 1}) * Vec3(point, 0);
}

} // namespace Kivo4
