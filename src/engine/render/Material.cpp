/*
 * Lists the material's fields for reflection, mixes them into one tint, and gives its numbers by
 * name. `GetFloat` and `SetFloat` share one lookup, so both accept the same names.
 */
#include "engine/render/Material.h"

#include "engine/reflect/Register.h"
#include "engine/render/Sprite.h"

namespace Engine {
namespace {

// Null stands for an unknown name, which both callers test before they use it.
float Material::* FloatNamed(std::string_view name) {
  return name == "blend"     ? &Material::blend
         : name == "opacity" ? &Material::opacity
         : name == "glow"    ? &Material::glow
                             : nullptr;
}

} // namespace

ENGINE_REGISTER(Material, type) {
  type.Base<Asset>()
      .Field("color", &Material::color)
      .Field("secondColor", &Material::secondColor)
      .Field("blend", &Material::blend)
      .Field("opacity", &Material::opacity)
      .Field("glow", &Material::glow)
      .Field("picture", &Material::picture);
}

Color Material::Tint() const {
  const Color tint = Lerp(color, secondColor, blend);
  // An alpha of 0.8 at opacity 0.5 gives 0.4, and an opacity of 3 still gives 0.8.
  return tint.WithAlpha(tint.a * Clamp01(opacity));
}

float Material::GetFloat(std::string_view name) const {
  const auto member = FloatNamed(name);
  return member ? this->*member : 0;
}

void Material::SetFloat(std::string_view name, float value) {
  if (const auto member = FloatNamed(name))
    this->*member = value;
}

} // namespace Engine
