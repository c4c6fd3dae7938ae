#include "screens/hub/world/MapAreaMarker.h"

#include "engine/reflect/Register.h"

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
  character->SetActive(isCurrent);
}

} // namespace Kivo4
