/*
 * Fills a popup's title and body labels from a request, falling back on the texts that the labels
 * held at Init. The setters write into the request and return the popup so that calls chain;
 * ApplyPopupSettings puts a request on the labels.
 */
#include "ui/panels/UIPanel_Popup.h"

#include "engine/reflect/Register.h"
#include "ui/labels/UILocLabelBase.h"

using namespace Engine;
using namespace Nimbrel::Localisation;

namespace Nimbrel::UIPanels {

ENGINE_REGISTER(UIPanel_Popup, type) {
  type.Base<UIPanel>()
      .Field("popupTitle", &UIPanel_Popup::popupTitle)
      .Field("popupBodyText", &UIPanel_Popup::popupBodyText);
}

UIPanel_Popup& UIPanel_Popup::SetTitle(LocID title) {
  CurrentPopupSettings().TitleLocId = title;
  return *this;
}

UIPanel_Popup& UIPanel_Popup::SetBodyText(LocID body, std::vector<LocSubstring> substitutions) {
  CurrentPopupSettings().BodyTextLocId = body;
  CurrentPopupSettings().SubstituteStrings = std::move(substitutions);
  return *this;
}

// SetBodyText is called without substitutions here, so those set earlier on the same request are
// dropped.
void UIPanel_Popup::ShowPopup(LocID title, LocID body, Delegate<void(std::string)> onClosed, bool clearQueue) {
  SetTitle(title).SetBodyText(body).ShowPopup(std::move(onClosed), clearQueue);
}

void UIPanel_Popup::Init() {
  UIPanel::Init();
  // Read now, since a request's text later replaces what the label was authored with.
  if (popupTitle)
    defaultPopupTitleLocId = popupTitle->AssignedLocID();
  if (popupBodyText)
    defaultPopupBodyTextLocId = popupBodyText->AssignedLocID();
}

// An empty id in the request selects the authored text, and the request's substitutions are then
// left out. A missing label is accepted while the request has no text for it, but asking for a
// title on a popup without a title label throws.
void UIPanel_Popup::ApplyPopupSettings(const PopupSettings& request) {
  const auto fill = [this](const Ref<UILocLabelBase>& label, const char* field, const LocStruct& text, LocID authored) {
    if (label)
      label->Set(text.locId.IsEmpty() ? authored : text);
    else if (!text.locId.IsEmpty())
      throw InvalidOperationException(fmt::format("Field '{}' has not been assigned on popup '{}'", field, Name()));
  };
  fill(popupTitle, "popupTitle", request.TitleLocId, defaultPopupTitleLocId);
  fill(popupBodyText, "popupBodyText", {request.BodyTextLocId, request.SubstituteStrings}, defaultPopupBodyTextLocId);
}

} // namespace Nimbrel::UIPanels
