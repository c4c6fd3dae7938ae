/*
 * Shows a template as a modal yes-or-no dialog and gives the caller a task for the answer. Ask
 * builds and labels the dialog; Close, registered by name and also called on Escape, completes
 * that task and destroys the object.
 */
#include "sdk/dialog/SimulatedDialog.h"

#include "engine/canvas/Text.h"
#include "engine/content/Assets.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"
#include "engine/scene/Template.h"

namespace Sdk {

using namespace Engine;

ENGINE_REGISTER(SimulatedDialog, type) {
  type.Base<Component>().Field("translations", &SimulatedDialog::translations).Method("Close", &SimulatedDialog::Close);
}

Task<bool> SimulatedDialog::Ask(std::string templateKey, std::string title) {
  const Ref<GameObject> shown = Instantiate(Assets::Load<Template>(templateKey)->Root());
  shown->MakePersistent();
  const Ref<SimulatedDialog> dialog = shown->GetComponent<SimulatedDialog>();
  dialog->Translate();
  // Set after Translate, so that the caller's title wins over a translated "Title".
  if (!title.empty())
    shown->FindDescendant("Title")->GetComponent<Text>()->SetText(std::move(title));
  App().Get<Input>().Capture(dialog);
  return dialog->answer.GetTask();
}

void SimulatedDialog::Translate() {
  // A language without an entry leaves the template's own texts in place.
  const auto texts = translations.find(App().Settings().Options<PlatformOptions>().language);
  if (texts != translations.end())
    for (const auto& [name, text] : texts->second)
      Owner().FindDescendant(name)->GetComponent<Text>()->SetText(text);
}

void SimulatedDialog::OnUpdate() {
  if (App().Get<Input>().RawKeyWentDown(Key::Escape))
    Close(false);
}

void SimulatedDialog::Close(bool accept) {
  // The answer is a member of this component, so it is given before the owner is destroyed.
  answer.SetResult(accept);
  Owner().Destroy();
}

} // namespace Sdk
