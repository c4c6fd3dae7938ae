#pragma once

#include "ui/panels/UIPanel.h"

namespace Nimbrel::Localisation {
class UILocLabelBase;
}

namespace Nimbrel::UIPanels {

/// A popup with a title and a body. A request that sets neither shows the texts it was authored with.
///
///     co_await panels.GetPopup(id)->SetTitle("Popups_Error_Title"_loc).SetBodyText("Popups_Error"_loc, {reason})
///         .ShowPopupAsync();
class UIPanel_Popup : public UIPanel {
public:
  const Engine::Ref<Localisation::UILocLabelBase>& PopupTitle() const { return popupTitle; }
  const Engine::Ref<Localisation::UILocLabelBase>& PopupBody() const { return popupBodyText; }

  /// Both write into the request being built.
  UIPanel_Popup& SetTitle(Localisation::LocID title);
  UIPanel_Popup& SetBodyText(Localisation::LocID body, std::vector<Localisation::LocSubstring> substitutions = {});

  using UIPanel::ShowPopup;
  void ShowPopup(Localisation::LocID title, Localisation::LocID body, Engine::Delegate<void(std::string)> onClosed = {},
                 bool clearQueue = false);

  void Init() override;

protected:
  void ApplyPopupSettings(const PopupSettings& request) override;

private:
  Engine::Ref<Localisation::UILocLabelBase> popupTitle;
  Engine::Ref<Localisation::UILocLabelBase> popupBodyText;
  Localisation::LocID defaultPopupTitleLocId;
  Localisation::LocID defaultPopupBodyTextLocId;

  ENGINE_TYPE(UIPanel_Popup);
};

} // namespace Nimbrel::UIPanels
