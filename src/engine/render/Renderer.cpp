/*
 * Puts a renderer on the list in `Graphics` while it is enabled. A subclass that overrides either
 * method must call this one too, as `ParticleSystem` does.
 */
#include "engine/render/Renderer.h"

#include "engine/reflect/Register.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Application.h"

namespace Engine {

ENGINE_REGISTER(Renderer, type) {
  type.Base<Component>()
      .Field("color", &Renderer::color)
      .Field("sortingOrder", &Renderer::sortingOrder)
      .Method("SetColor", &Renderer::SetColor);
}

void Renderer::OnEnable() {
  App().Get<Graphics>().renderers.push_back(this);
}
void Renderer::OnDisable() {
  std::erase(App().Get<Graphics>().renderers, this);
}

} // namespace Engine
