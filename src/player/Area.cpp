/*
 * Hides an area's decorations when it is created and reveals them one at a time by id, either at
 * once or with a timed animation.
 */
#include "player/Area.h"

#include "core/GameLogger.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Register.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"
#include "player/AreaItem.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(AreaCharacter, type) {
  type.Base<Component>();
}

ENGINE_REGISTER(Area, type) {
  type.Base<Component>()
      .Field("areaItems", &Area::areaItems)
      .Field("areaCharacter", &Area::areaCharacter)
      .Field("areaIcon", &Area::areaIcon)
      .Field("beanSpawnPoint", &Area::beanSpawnPoint)
      .Field("beanWayPoints", &Area::beanWayPoints)
      .Field("minWalkingTime", &Area::minWalkingTime)
      .Field("maxWalkingTime", &Area::maxWalkingTime)
      .Field("minIdleTime", &Area::minIdleTime)
      .Field("maxIdleTime", &Area::maxIdleTime);
}

void Area::OnCreate() {
  if (areaItems.empty())
    Log::Error("Area {} does not contain any area item.", Name());
  HideAllItems();
}

void Area::HideAllItems() {
  for (const Ref<AreaItem>& item : areaItems) {
    GameLogger::Log("Hiding item " + item->Id() + ".");
    item->Hide();
  }
}

// An exact id wins wherever it stands in the list; otherwise the first id containing the text is
// used. With "lamp_big" before "lamp", a search for "lamp" gives "lamp", and gives "lamp_big" only
// if "lamp" is absent.
Ref<AreaItem> Area::FindItem(const std::string& itemId) const {
  Ref<AreaItem> firstPartialMatch;
  for (const Ref<AreaItem>& item : areaItems) {
    if (item && item->Id() == itemId)
      return item;
    if (item && !firstPartialMatch && Contains(item->Id(), itemId))
      firstPartialMatch = item;
  }
  return firstPartialMatch;
}

Task<> Area::PlaceItem(std::string itemId, bool immediate) {
  const Ref<AreaItem> item = FindItem(itemId);
  GameLogger::Log((item ? "Placing item " : "Could not place item ") + itemId);
  if (!item)
    co_return;
  if (immediate) {
    item->RevealImmediate(false);
    co_return;
  }

  co_await Delay(0.3);
  // The item may have been destroyed during the delay.
  if (!item)
    co_return;
  item->Reveal(true);
  // Holds the task open while the reveal plays, 0.3 + 1.2 = 1.5 seconds in all, so a caller that
  // awaits it can place items one after another.
  co_await Delay(1.2);
}

} // namespace Kivo4
