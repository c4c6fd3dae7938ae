#pragma once

#include "engine/reflect/Record.h"
#include "ui/localisation/LocID.h"
#include "ui/panels/UIPanel.h"

namespace Engine {
class Image;
class Sprite;
} // namespace Engine

namespace Nimbrel::Localisation {
class UILocLabelBase;
}

namespace Kivo4 {

ENGINE_DEFINE_ENUM(DialoguePoisition, Top, Bottom, Center);

/// What the guide says, in one of several boxes.
class PNL_FTUE_Dialogue : public Nimbrel::UIPanels::UIPanel {
public:
  using DialoguePoisition = Kivo4::DialoguePoisition;

  struct DialogueBox {
    DialoguePoisition Position = DialoguePoisition::Top;
    Engine::Ref<Engine::GameObject> Container;
    Engine::Ref<Nimbrel::Localisation::UILocLabelBase> Text;
    Engine::Ref<Engine::Image> Headshot;

    ENGINE_RECORD(Position, Container, Text, Headshot);
  };

  /// Without a sprite the box keeps the headshot that it has. Throws if no box has that position.
  static void ShowDialogue(Nimbrel::Localisation::LocID text, DialoguePoisition position,
                           std::shared_ptr<Engine::Sprite> characterSprite);
  /// The box that was shown last, even if the panel has been hidden since.
  static const std::optional<DialogueBox>& ActiveDialogueBox();
  void HideAllDialogueBoxes();

private:
  void OnInit() override;

  std::vector<DialogueBox> dialogueBoxes;
  std::shared_ptr<Engine::Sprite> defaultHeadshot;

  ENGINE_TYPE(PNL_FTUE_Dialogue);
};

} // namespace Kivo4
