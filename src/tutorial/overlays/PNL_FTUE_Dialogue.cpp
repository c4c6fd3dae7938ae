/*
 * Shows a line of tutorial dialogue in the box that has the wanted position. `ShowDialogue` hides
 * all boxes, copies the matching one into a value shared across the app, fills it and then shows
 * the panel. `WaitTap_FTUEStep` reads that shared value to find a container for the overlay to
 * point at.
 */
#include "tutorial/overlays/PNL_FTUE_Dialogue.h"

#include "core/constants/UIPanelIds.h"
#include "engine/canvas/Image.h"
#include "engine/reflect/Register.h"
#include "engine/render/Sprite.h"
#include "events/EventManager.h"
#include "ui/labels/UILocLabelBase.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;
using namespace Nimbrel::Localisation;

namespace Kivo4 {
namespace {

// Holds a copy, not a pointer into a panel's vector. It is empty until a box is shown and again
// after `HideAllDialogueBoxes`.
AppStatic<std::optional<PNL_FTUE_Dialogue::DialogueBox>> activeDialogueBox;

} // namespace

ENGINE_REGISTER(PNL_FTUE_Dialogue, type) {
  type.Base<UIPanel>()
      .Field("dialogueBoxes", &PNL_FTUE_Dialogue::dialogueBoxes)
      .Field("defaultHeadshot", &PNL_FTUE_Dialogue::defaultHeadshot);
}

const std::optional<PNL_FTUE_Dialogue::DialogueBox>& PNL_FTUE_Dialogue::ActiveDialogueBox() {
  return *activeDialogueBox;
}

void PNL_FTUE_Dialogue::OnInit() {
  HideAllDialogueBoxes();
  if (!dialogueBoxes.empty())
    defaultHeadshot = dialogueBoxes.front().Headshot ? dialogueBoxes.front().Headshot->GetSprite() : nullptr;
}

void PNL_FTUE_Dialogue::HideAllDialogueBoxes() {
  activeDialogueBox->reset();
  for (const DialogueBox& box : dialogueBoxes)
    if (box.Container)
      box.Container->SetActive(false);
}

void PNL_FTUE_Dialogue::ShowDialogue(LocID text, DialoguePoisition position, std::shared_ptr<Sprite> characterSprite) {
  const auto panel = PanelService().GetPanel<PNL_FTUE_Dialogue>(UIPanelIds::FTUEDialogue);
  // Must come before the search: if no box matches, the exception leaves the containers hidden and
  // no box active.
  panel->HideAllDialogueBoxes();
  // If two boxes share a position, the first one wins.
  const auto box = std::ranges::find(panel->dialogueBoxes, position, &DialogueBox::Position);
  if (box == panel->dialogueBoxes.end())
    throw InvalidOperationException(fmt::format("No dialogue box found for position {}", EnumName(position)));

  *activeDialogueBox = *box;
  if (box->Text)
    box->Text->Set(text);
  if (box->Container)
    box->Container->SetActive(true);
  if (box->Headshot && characterSprite)
    box->Headshot->SetSprite(std::move(characterSprite));
  Nimbrel::Events::EventManager::Fire("FTUEBox", nullptr);
  PanelService().Show(UIPanelIds::FTUEDialogue);
}

} // namespace Kivo4
