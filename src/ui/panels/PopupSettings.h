#pragma once

#include "engine/tasks/Task.h"
#include "ui/localisation/LocStruct.h"

namespace Nimbrel::UIPanels {

class UIPanel;

/// One request to show a panel as a popup.
struct PopupSettings {
  /// Set when the request is queued, and cleared when its result is fixed.
  std::optional<Engine::CompletionSource<std::string>> PopupCompletionSource;
  /// The empty id stands for the text that the popup was authored with.
  Localisation::LocID TitleLocId;
  Localisation::LocID BodyTextLocId;
  std::vector<Localisation::LocSubstring> SubstituteStrings;
  Engine::Delegate<void(Engine::Ref<UIPanel>)> OnShown;
  /// Another request for the same panel took its place on screen.
  bool Replaced = false;
};

/// Holds back the results of popups until the outermost of these scopes ends. Whoever waits for a result may show the
/// same panel again, which must not happen while that panel is still being hidden or shown.
class PopupResultScope {
public:
  PopupResultScope();
  PopupResultScope(const PopupResultScope&) = delete;
  ~PopupResultScope();

  /// Fixes the request's result, unless it has one.
  void Resolve(PopupSettings& request, std::string result) const;
};

} // namespace Nimbrel::UIPanels
