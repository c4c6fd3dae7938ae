#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WiredEvent.h"
#include "ui/panels/PanelID.h"
#include "ui/panels/PopupSettings.h"

#include <deque>

namespace Engine {
class CanvasGroup;
}

namespace Nimbrel::GameFramework {
class StateMachine;
}

namespace Nimbrel::UIPanels {

class IPanelAnimationHandler;
class UICanvasSettings;
class UIPanelService;

/// A screen or popup. The panel service makes it, switched off, and shows and hides it; a screen puts its behaviour in
/// the seven hooks. Any panel can be shown as a popup, whose result text goes back to whoever asked for it.
class UIPanel : public Engine::Component {
public:
  static constexpr char PopupResult_Cancel[] = "Cancel";
  static constexpr char PopupResult_Confirm[] = "Confirm";
  static constexpr char PanelOffState[] = "Off";
  static constexpr char PanelTurningOnState[] = "TurningOn";
  static constexpr char PanelOnState[] = "On";
  static constexpr char PanelTurningOffState[] = "TurningOff";

  /// The one in the service container.
  static UIPanelService& PanelService();

  const PanelID& PanelId() const { return panelId; }
  const std::vector<PanelTag>& PanelTags() const { return panelTags; }
  bool HasTag(const PanelTag& tag) const;
  bool HasTag(const std::vector<PanelTag>& tags) const;
  const std::shared_ptr<UICanvasSettings>& CustomCanvas() const { return customCanvas; }
  bool UseOwnCanvas() const { return useOwnCanvas; }
  int SortingOrder() const { return sortingOrder; }
  bool InitialiseImmediately() const { return initialiseImmediately; }

  /// Called once by the service, while the object is still off and so before any `OnCreate`.
  virtual void Init();
  /// Prefer the service's `Show` and `Hide`, which also keep its set of active panels.
  void Show();
  void Hide();
  /// While it is locked, `Show` and `Hide` do nothing.
  bool Locked() const { return locked; }
  void SetLocked(bool value) { locked = value; }
  /// On, or turning on.
  bool IsOpen() const;
  /// A popup request for it waits its turn.
  bool IsQueued() const { return !queuedPopupSettings.empty(); }
  bool IsAnimating() const;
  void SetInteractable(bool interactable);

  /// Ends when the panel is off. A second call cancels the first one's wait.
  Engine::Task<> WaitClosed();
  /// Hides it through the service once the wait is over.
  UIPanel& HideWhen(Engine::FrameWait waitInstruction);
  UIPanel& HideWhen(Engine::Routine waitRoutine);
  UIPanel& HideWhen(Engine::TaskBase task);

  /// Each shows other panels when this one is next hidden, and gives the first of them.
  Engine::Ref<UIPanel> ThenShow(const PanelID& id, bool push = false);
  Engine::Ref<UIPanel> ThenShow(const PanelTag& tag, bool push = false);
  Engine::Ref<UIPanel> ThenShow(bool push, const std::vector<PanelTag>& tags);
  Engine::Ref<UIPanel> ThenShowOnly(const PanelID& id, bool push = false);
  Engine::Ref<UIPanel> ThenShowOnly(const PanelTag& tag, bool push = false);
  Engine::Ref<UIPanel> ThenShowOnly(bool push, const std::vector<PanelTag>& tags);

  /// The request being built, which the next `ShowPopup` queues.
  PopupSettings& CurrentPopupSettings() { return currentPopupSettings; }
  UIPanel& OnPopupShown(Engine::Delegate<void(Engine::Ref<UIPanel>)> onShown);
  /// Gives the text that the popup was closed with, "Cancel" if it was hidden, or "" if the request was dropped or
  /// replaced. `clearQueue` drops all waiting requests and shows this one at once, over whatever is open. The token
  /// ends only the caller's wait.
  Engine::Task<std::string> ShowPopupAsync(bool clearQueue = false, Engine::CancellationToken token = {});
  void ShowPopup(Engine::Delegate<void(std::string)> onClosed = {}, bool clearQueue = false);
  /// The result of the request on screen now, or "" at once if there is none.
  Engine::Task<std::string> WaitPopupAsync(Engine::CancellationToken token = {});

  void UI_ClosePopup_Confirm() { UI_ClosePopup_Custom(PopupResult_Confirm); }
  void UI_ClosePopup_Cancel() { UI_ClosePopup_Custom(PopupResult_Cancel); }
  void UI_ClosePopup_Custom(std::string result);

  /// For the service: puts the oldest queued request on screen, and gives it.
  std::shared_ptr<const PopupSettings> ApplyQueuedPopupSettings();
  /// For the service: drops the queued requests, or all but the newest.
  void ClearPopupQueue(bool clearLastEntry);

  /// As it starts to turn on, as it starts to turn off, and when it is off.
  Engine::WiredEvent<> OnPanelShown;
  Engine::WiredEvent<> OnPanelHidden;
  Engine::WiredEvent<> OnPanelOff;

protected:
  virtual void OnInit() {}
  /// Before and after the opening animation.
  virtual void OnTurnOn() {}
  virtual void OnShown() {}
  /// Before and after the closing animation.
  virtual void OnTurnOff() {}
  virtual void OnHidden() {}
  /// At the end of every `Show` and `Hide`, even one that changed nothing.
  virtual void OnShowCalled() {}
  virtual void OnHideCalled() {}
  virtual void ApplyPopupSettings(const PopupSettings& /*request*/) {}

private:
  void BuildStateMachine();
  void EnterTurningOn();
  void EnterOn();
  void EnterTurningOff();
  void EnterOff();
  void FinishTurn(Engine::Task<> animation, std::string state);
  Engine::Routine ChangeStateAfter(Engine::Task<> animation, std::string state);
  Engine::Routine HideAfter(Engine::Routine wait);
  void WhenNextHidden(Engine::Action action);
  void RunHiddenActions();

  PanelID panelId;
  std::vector<PanelTag> panelTags;
  std::shared_ptr<UICanvasSettings> customCanvas;
  bool useOwnCanvas = false;
  int sortingOrder = 0;
  bool disableInputDuringTurnOnTransitions = true;
  bool disableInputDuringTurnOffTransitions = true;
  bool initialiseImmediately = false;
  bool locked = false;

  PopupSettings currentPopupSettings;
  std::deque<PopupSettings> queuedPopupSettings;
  std::shared_ptr<PopupSettings> visiblePopupSettings = std::make_shared<PopupSettings>();

  std::shared_ptr<GameFramework::StateMachine> panelStateMachine;
  std::shared_ptr<IPanelAnimationHandler> animationHandler;
  Engine::RoutineHandle turn;
  Engine::Ref<Engine::CanvasGroup> panelCanvasGroup;
  std::optional<Engine::CompletionSource<>> waitClosedCompletionSource;
  std::vector<Engine::Action> hiddenActions;

  ENGINE_TYPE(UIPanel);
};

} // namespace Nimbrel::UIPanels
