/*
 * Switches an area's marks on the map to match the three flags that it is given.
 */
#include "screens/hub/world/MapAreaMarker.h"

#include "backend/ServerService.h"
#include "engine/canvas/Image.h"
#include "engine/reflect/Register.h"
#include "screens/LoadSprite.h"

namespace Kivo4 {

ENGINE_REGISTER(MapAreaMarker, type) {
  type.Base<Component>()
      .Field("locked", &MapAreaMarker::locked)
      .Field("completed", &MapAreaMarker::completed)
      .Field("line", &MapAreaMarker::line)
      .Field("character", &MapAreaMarker::character);
}

void MapAreaMarker::Show(bool reached, bool isCompleted, bool isCurrent) {
  locked->SetActive(!reached);
  line->SetActive(reached);
  completed->SetActive(isCompleted);
  character->Owner().SetActive(isCurrent);
  // Only the current area shows the character, so only there is a sprite loaded. The equipped bean
  // is read at each call, so a change appears at the next one.
  if (isCurrent)
    LoadSpriteInto(character, ServerService::User()->CoreData()->EquippedBean).Detach();
}

} // namespace Kivo4
