/*
 * Writes "v1.1" with the revision stamp on the line below, once at start; an object without a text
 * component is left alone.
 */
#include "foundation/utilities/VersionNumber_Display.h"

#include "engine/canvas/Text.h"
#include "engine/reflect/Register.h"
#include "foundation/utilities/VersionNumber.h"

ENGINE_REGISTER(VersionNumber_Display, type) {
  type.Base<Component>();
}

void VersionNumber_Display::OnStart() {
  using namespace VersionNumber;
  if (const auto label = GetComponent<Engine::Text>())
    label->SetText(fmt::format("v{}.{}\n{}", Version_Major, Version_Minor, SSH_ID));
}
