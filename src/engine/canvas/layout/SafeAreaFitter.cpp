/*
 * Turns the safe area into fractions of the screen and sets them as anchors on the known
 * rectangles. OnUpdate does so again only when the area differs from the applied one.
 */
#include "engine/canvas/layout/SafeAreaFitter.h"

#include "engine/platform/Screen.h"
#include "engine/reflect/Register.h"

namespace Engine {

void SafeAreaFitter::Add(const Ref<RectTransform>& rect) {
  // Drops dead references and an earlier entry for this rectangle, so adding it twice leaves one.
  std::erase_if(rects, [&rect](const Ref<RectTransform>& known) { return !known || known == rect; });
  rects.push_back(rect);
  Refresh();
}

void SafeAreaFitter::Refresh() {
  applied = Area();
  for (const Ref<RectTransform>& rect : rects)
    if (rect)
      rect->SetAnchors(applied.Min(), applied.Max());
}

void SafeAreaFitter::OnEnable() {
  if (const Ref<RectTransform> own = GetComponent<RectTransform>())
    Add(own);
}

void SafeAreaFitter::OnUpdate() {
  if (Area() != applied)
    Refresh();
}

Rect SafeAreaFitter::Area() const {
  Rect area = Screen::SafeArea();
  // A safe area of 1920 by 1080 with a limit of 0.75 is cut to 810 wide, from x = 555 to 1365.
  if (const float widest = area.height * maxAspect; maxAspect > 0 && area.width > widest)
    area = {area.Center().x - widest / 2, area.y, widest, area.height};
  const Vec2 pixels = Screen::Size();
  return Rect::Between(area.Min() / pixels, area.Max() / pixels);
}

ENGINE_REGISTER(SafeAreaFitter, type) {
  type.Base<Component>().Field("maxAspect", &SafeAreaFitter::maxAspect);
}

} // namespace Engine
