/*
 * Lists the fields of `TextMaterial` by name for reflection, with `Asset` as the base; a field
 * added to the class needs a line here too.
 */
#include "engine/text/TextMaterial.h"

#include "engine/reflect/Register.h"

namespace Engine {

ENGINE_REGISTER(TextMaterial, type) {
  type.Base<Asset>()
      .Field("weight", &TextMaterial::weight)
      .Field("outline", &TextMaterial::outline)
      .Field("outlineWidth", &TextMaterial::outlineWidth)
      .Field("shadow", &TextMaterial::shadow)
      .Field("shadowOffset", &TextMaterial::shadowOffset)
      .Field("shadowSoftness", &TextMaterial::shadowSoftness);
}

} // namespace Engine
