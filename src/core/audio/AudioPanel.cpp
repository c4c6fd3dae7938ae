/*
 * Ties one cue to the shown event and one to the hidden event of the UIPanel on the same object;
 * without such a panel nothing is subscribed and the component stays silent.
 */
#include "core/audio/AudioPanel.h"

#include "engine/reflect/Register.h"
#include "ui/panels/UIPanel.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(AudioPanel, type) {
  type.Base<Component>()
      .Field("panelShowAudio", &AudioPanel::panelShowAudio)
      .Field("panelHideAudio", &AudioPanel::panelHideAudio)
      .Field("implementationNotes", &AudioPanel::implementationNotes);
}

void AudioPanel::OnCreate() {
  if (const auto panel = GetComponent<Nimbrel::UIPanels::UIPanel>()) {
    panel->OnPanelShown += {this, [this] { panelShowAudio.PlayClipIfValid(); }};
    panel->OnPanelHidden += {this, [this] { panelHideAudio.PlayClipIfValid(); }};
  }
}

} // namespace Kivo4
