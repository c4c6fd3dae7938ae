/*
 * Keeps the label's text as an address and opens it on request, with no text component involved.
 */
#include "ui/labels/LocalisedURLOpener.h"

#include "engine/base/Strings.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/Register.h"

using namespace Engine;

namespace Nimbrel::Localisation {

ENGINE_REGISTER(LocalisedURLOpener, type) {
  type.Base<UILocLabelBase>()
      .Field("fallbackUrlToOpen", &LocalisedURLOpener::fallbackUrlToOpen)
      .Method("OpenURL", &LocalisedURLOpener::OpenURL);
}

void LocalisedURLOpener::OpenURL() const {
  Platform::OpenAddress(urlToOpen);
}

int LocalisedURLOpener::CharacterCount() const {
  // The qualifier is needed because this member hides the engine's function of the same name.
  return static_cast<int>(Engine::CharacterCount(urlToOpen));
}

void LocalisedURLOpener::SetTextContent(const std::string& text, bool /*shouldRenderRightToLeft*/) {
  // An empty text selects the fallback, which may itself be empty.
  urlToOpen = text.empty() ? fallbackUrlToOpen : text;
}

} // namespace Nimbrel::Localisation
