/*
 * Moves a panel between off, turning on, on and turning off, and hands popup results back to
 * whoever waits for them. `Show` and `Hide` ask the state machine for a turning state; entering it
 * starts the animation, and a routine moves on to the resting state once the animation's task
 * ends. Popup requests are built in one member, then queued, and become the visible one when the
 * service applies them. Their results pass through a `PopupResultScope`, so waiters hear of them
 * only after the change is done. `Init` must run before `Show`.
 */
#include "ui/panels/UIPanel.h"

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/reflect/Register.h"
#include "framework/fsm/StateMachine.h"
#include "framework/services/Service.h"
#include "ui/panels/AnimatorPanelAnimationHandler.h"
#include "ui/panels/TaskYieldInstruction.h"
#include "ui/panels/UICanvasSettings.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;
using namespace Nimbrel::GameFramework;

namespace Nimbrel::UIPanels {
namespace {

constexpr const char* Off = UIPanel::PanelOffState;
constexpr const char* TurningOn = UIPanel::PanelTurningOnState;
constexpr const char* On = UIPanel::PanelOnState;
constexpr const char* TurningOff = UIPanel::PanelTurningOffState;

// A turning state may be entered again or reversed halfway, so a request need not wait for the
// animation. There is no way from off to turning off, which `Hide` rules out beforehand.
constexpr struct {
  const char *from, *to, *name;
} Transitions[] = {{Off, TurningOn, "Turning Panel On"},
                   {TurningOn, On, "Panel Turned On"},
                   {On, TurningOff, "Panel Turning Off"},
                   {On, TurningOn, "Panel Turning On"},
                   {TurningOff, Off, "Panel Turned Off"},
                   {TurningOff, On, "Panel Turning On Fro Being Turned Off"},
                   {TurningOff, TurningOn, "Panel Turning On From Turning Off"},
                   {TurningOn, TurningOff, "Panel Immediately Turning Off"},
                   {TurningOn, TurningOn, "Panel Immediately Turn On Again"},
                   {TurningOff, TurningOff, "Panel Immediately Turn Off Again"},
                   {On, Off, "Immediate Full Turn Off"},
                   {Off, On, "Immediate Full Turn On"}};

Routine AsRoutine(FrameWait wait) {
  co_await wait;
}

// Both arguments are taken by value, so they live in the coroutine until the popup closes. If the
// wait throws, `onClosed` is not called.
Task<> ReportResult(Task<std::string> result, Delegate<void(std::string)> onClosed) {
  onClosed(co_await result);
}

} // namespace

ENGINE_REGISTER(UIPanel, type) {
  type.Base<Component>()
      .Field("panelId", &UIPanel::panelId)
      .Field("panelTags", &UIPanel::panelTags)
      .Field("customCanvas", &UIPanel::customCanvas)
      .Field("useOwnCanvas", &UIPanel::useOwnCanvas)
      .Field("sortingOrder", &UIPanel::sortingOrder)
      .Field("disableInputDuringTurnOnTransitions", &UIPanel::disableInputDuringTurnOnTransitions)
      .Field("disableInputDuringTurnOffTransitions", &UIPanel::disableInputDuringTurnOffTransitions)
      .Field("initialiseImmediately", &UIPanel::initialiseImmediately)
      .Field("OnPanelShown", &UIPanel::OnPanelShown)
      .Field("OnPanelHidden", &UIPanel::OnPanelHidden)
      .Field("OnPanelOff", &UIPanel::OnPanelOff)
      .Method("Show", &UIPanel::Show)
      .Method("Hide", &UIPanel::Hide)
      .Method("SetInteractable", &UIPanel::SetInteractable)
      .Method("SetLocked", &UIPanel::SetLocked)
      .Method("UI_ClosePopup_Confirm", &UIPanel::UI_ClosePopup_Confirm)
      .Method("UI_ClosePopup_Cancel", &UIPanel::UI_ClosePopup_Cancel)
      .Method("UI_ClosePopup_Custom", &UIPanel::UI_ClosePopup_Custom);
}

UIPanelService& UIPanel::PanelService() {
  return *Service::Get<UIPanelService>();
}

bool UIPanel::HasTag(const PanelTag& tag) const {
  return std::ranges::find(panelTags, tag) != panelTags.end();
}

// One tag in common is enough; an empty list on either side gives false.
bool UIPanel::HasTag(const std::vector<PanelTag>& tags) const {
  return std::ranges::find_first_of(panelTags, tags) != panelTags.end();
}

void UIPanel::Init() {
  // Without either flag no group is fetched here, and `SetInteractable` then does nothing.
  if (disableInputDuringTurnOnTransitions || disableInputDuringTurnOffTransitions)
    panelCanvasGroup = Owner().GetOrAddComponent<CanvasGroup>();

  // A handler on the object goes before the animator. With neither, turns are given an empty task.
  if (const auto handler = GetComponent<IPanelAnimationHandler>().As<Object>())
    animationHandler = handler->SharedAs<IPanelAnimationHandler>();
  else if (const auto animator = GetComponent<Animator>())
    animationHandler = std::make_shared<AnimatorPanelAnimationHandler>(animator);

  BuildStateMachine();
  OnInit();
}

void UIPanel::BuildStateMachine() {
  panelStateMachine = std::make_shared<StateMachine>(panelId.ToString());
  const auto addState = [this](const char* name, void (UIPanel::*enter)()) {
    // A screen's failing hook is logged, and does not reach whoever showed or hid it.
    panelStateMachine->AddState(std::make_shared<State>(
        name, [this, enter](StateMachine&, const Payload&) { Guarded([&] { (this->*enter)(); }); }));
  };
  addState(Off, &UIPanel::EnterOff);
  addState(TurningOn, &UIPanel::EnterTurningOn);
  addState(On, &UIPanel::EnterOn);
  addState(TurningOff, &UIPanel::EnterTurningOff);
  for (const auto& [from, to, name] : Transitions)
    panelStateMachine->AddTransition(from, to, {}, {}, name);
}

// Has no check of the state, so showing an open panel plays its opening again and fires
// `OnPanelShown` again. `Hide`, by contrast, fires its event only when there is something to hide.
void UIPanel::Show() {
  if (locked)
    return;
  if (!panelStateMachine)
    throw InvalidOperationException(Name() +
                                    " panel has not been initialised yet, try enabling 'initialiseImmediately'");
  panelStateMachine->ChangeState(TurningOn);
  OnPanelShown();
  OnShowCalled();
}

void UIPanel::Hide() {
  if (locked)
    return;
  // Declared before the work, so it ends after `OnHideCalled`, and a waiter may then show this
  // panel again.
  const PopupResultScope results;
  if (Owner().ActiveSelf() && panelStateMachine && !panelStateMachine->IsInState(TurningOff) &&
      !panelStateMachine->IsInState(Off)) {
    // Does nothing if the result is already fixed: after `UI_ClosePopup_Confirm` the waiter still
    // gets "Confirm", not "Cancel".
    results.Resolve(*visiblePopupSettings, PopupResult_Cancel);
    panelStateMachine->ChangeState(TurningOff);
    OnPanelHidden();
  }
  OnHideCalled();
}

bool UIPanel::IsOpen() const {
  return panelStateMachine && (panelStateMachine->IsInState(TurningOn) || panelStateMachine->IsInState(On));
}

bool UIPanel::IsAnimating() const {
  return Owner().ActiveInHierarchy() && panelStateMachine &&
         (panelStateMachine->IsInState(TurningOn) || panelStateMachine->IsInState(TurningOff));
}

void UIPanel::SetInteractable(bool interactable) {
  if (panelCanvasGroup)
    panelCanvasGroup->SetInteractable(interactable);
}

void UIPanel::EnterTurningOn() {
  Owner().SetActive(true);
  if (disableInputDuringTurnOnTransitions)
    SetInteractable(false);
  OnTurnOn();
  // The hook may have hidden the panel again.
  if (panelStateMachine->IsInState(TurningOn))
    FinishTurn(animationHandler ? animationHandler->TurnOn() : Task<>(), On);
}

void UIPanel::EnterOn() {
  if (disableInputDuringTurnOnTransitions)
    SetInteractable(true);
  OnShown();
}

void UIPanel::EnterTurningOff() {
  if (disableInputDuringTurnOffTransitions)
    SetInteractable(false);
  OnTurnOff();
  if (panelStateMachine->IsInState(TurningOff))
    FinishTurn(animationHandler ? animationHandler->TurnOff() : Task<>(), Off);
}

void UIPanel::EnterOff() {
  // Either flag counts, because an opening cut short by `Hide` goes to off without passing through
  // `EnterOn`, which would have given input back.
  if (disableInputDuringTurnOnTransitions || disableInputDuringTurnOffTransitions)
    SetInteractable(true);
  Owner().SetActive(false);
  OnHidden();
  OnPanelOff();
  // Emptied before the result is set, so a waiter that calls `WaitClosed` again does not have its
  // new source wiped.
  if (const auto waiting = std::exchange(waitClosedCompletionSource, std::nullopt))
    waiting->SetResult();
}

void UIPanel::FinishTurn(Task<> animation, std::string state) {
  // The handler has abandoned the wait of the turn before, and stopping that turn is what frees it.
  turn.Stop();
  RoutineHandle::Start(ChangeStateAfter(std::move(animation), std::move(state)),
                       [this](RoutineHandle started) { turn = std::move(started); });
}

Routine UIPanel::ChangeStateAfter(Task<> animation, std::string state) {
  co_await animation;
  // The panel may have been destroyed while the animation ran.
  if (IsAlive())
    panelStateMachine->ChangeState(state);
}

Task<> UIPanel::WaitClosed() {
  // A panel that was never initialised, or has not entered a state yet, counts as closed.
  if (!panelStateMachine || !panelStateMachine->CurrentState() || panelStateMachine->IsInState(Off))
    return CompletedTask();
  const CompletionSource<> closed;
  // The new source is in place before the old wait is cancelled. The task returned comes from the
  // local copy, as the member may have been replaced by then.
  if (const auto earlier = std::exchange(waitClosedCompletionSource, closed))
    earlier->SetCancelled();
  return closed.GetTask();
}

UIPanel& UIPanel::HideWhen(FrameWait waitInstruction) {
  return HideWhen(AsRoutine(std::move(waitInstruction)));
}

UIPanel& UIPanel::HideWhen(Routine waitRoutine) {
  if (!waitRoutine)
    throw ArgumentException("The argument '_waitRoutine' is missing.");
  StartRoutine(HideAfter(std::move(waitRoutine)));
  return *this;
}

UIPanel& UIPanel::HideWhen(TaskBase task) {
  if (!task.IsValid())
    throw ArgumentException("The argument '_task' is missing.");
  return HideWhen(TaskYieldInstruction(std::move(task)));
}

// Goes through the service, so that its set of active panels stays right.
Routine UIPanel::HideAfter(Routine wait) {
  co_await wait;
  PanelService().Hide(panelId);
}

// Actions gather in a list and run in the order they were added, all at the same hide.
void UIPanel::WhenNextHidden(Action action) {
  hiddenActions.push_back(std::move(action));
  OnPanelHidden.AddOnce({this, &UIPanel::RunHiddenActions});
}

void UIPanel::RunHiddenActions() {
  // The list is emptied before the loop, so an action added by one of these waits for the next
  // hide.
  for (const Action& action : std::exchange(hiddenActions, {}))
    action();
}

// The lambda holds its own copy of the id, since the caller's may be gone by the time this panel
// is hidden. The panel returned is looked up now, before it is shown. The other overloads work
// alike.
Ref<UIPanel> UIPanel::ThenShow(const PanelID& id, bool push) {
  WhenNextHidden([=] { PanelService().Show(id, push); });
  return PanelService().GetPanel(id);
}

Ref<UIPanel> UIPanel::ThenShow(const PanelTag& tag, bool push) {
  WhenNextHidden([=] { PanelService().Show(tag, push); });
  return PanelService().GetPanel(tag);
}

Ref<UIPanel> UIPanel::ThenShow(bool push, const std::vector<PanelTag>& tags) {
  WhenNextHidden([=] { PanelService().Show(push, tags); });
  return PanelService().GetPanel(tags);
}

Ref<UIPanel> UIPanel::ThenShowOnly(const PanelID& id, bool push) {
  WhenNextHidden([=] { PanelService().ShowOnly(id, push); });
  return PanelService().GetPanel(id);
}

Ref<UIPanel> UIPanel::ThenShowOnly(const PanelTag& tag, bool push) {
  WhenNextHidden([=] { PanelService().ShowOnly(tag, push); });
  return PanelService().GetPanel(tag);
}

Ref<UIPanel> UIPanel::ThenShowOnly(bool push, const std::vector<PanelTag>& tags) {
  WhenNextHidden([=] { PanelService().ShowOnly(push, tags); });
  return PanelService().GetPanel(tags);
}

// Belongs to the request being built, so it must be called before `ShowPopup`, which queues that
// request and starts an empty one.
UIPanel& UIPanel::OnPopupShown(Delegate<void(Ref<UIPanel>)> onShown) {
  currentPopupSettings.OnShown = std::move(onShown);
  return *this;
}

Task<std::string> UIPanel::ShowPopupAsync(bool clearQueue, CancellationToken token) {
  const CompletionSource<std::string> result;
  currentPopupSettings.PopupCompletionSource = result;
  // Queued before the service is asked, because `ApplyQueuedPopupSettings` throws on an empty
  // queue.
  queuedPopupSettings.push_back(std::exchange(currentPopupSettings, {}));
  PanelService().ShowPopup(panelId, clearQueue);
  co_return co_await WithCancellation(result.GetTask(), std::move(token));
}

void UIPanel::ShowPopup(Delegate<void(std::string)> onClosed, bool clearQueue) {
  ReportResult(ShowPopupAsync(clearQueue), std::move(onClosed)).Detach();
}

// Once the result is fixed the source is gone, so a call made while the popup is still closing
// gives "" at once.
Task<std::string> UIPanel::WaitPopupAsync(CancellationToken token) {
  const auto& source = visiblePopupSettings->PopupCompletionSource;
  return source ? WithCancellation(source->GetTask(), std::move(token)) : TaskFromResult(std::string());
}

// The result must be fixed before hiding, or `Hide` would fix it as "Cancel". The scope in `Hide`
// is nested in this one: the count goes from 2 to 1 there, and the result is released at 0, when
// this method returns.
void UIPanel::UI_ClosePopup_Custom(std::string result) {
  const PopupResultScope results;
  results.Resolve(*visiblePopupSettings, std::move(result));
  PanelService().Hide(panelId);
}

std::shared_ptr<const PopupSettings> UIPanel::ApplyQueuedPopupSettings() {
  if (queuedPopupSettings.empty())
    throw InvalidOperationException("The popup queue of " + Name() + " is empty.");
  const PopupResultScope results;
  // Read before `Resolve` clears the source. It is true only if the earlier request was still
  // without a result.
  visiblePopupSettings->Replaced = visiblePopupSettings->PopupCompletionSource.has_value();
  results.Resolve(*visiblePopupSettings, "");

  // The local pointer keeps this request alive and returns the right one, even if
  // `ApplyPopupSettings` or `OnShown` leads to another taking its place.
  const auto request = std::make_shared<PopupSettings>(std::move(queuedPopupSettings.front()));
  queuedPopupSettings.pop_front();
  visiblePopupSettings = request;
  ApplyPopupSettings(*request);
  request->OnShown(this);
  return request;
}

// Drops from the front, the oldest first. With A, B and C queued and `clearLastEntry` false, A and
// B get "" and C stays. The scope holds the results until the loop is over, so no waiter can queue
// a request in the middle of it.
void UIPanel::ClearPopupQueue(bool clearLastEntry) {
  const PopupResultScope results;
  for (const std::size_t kept = clearLastEntry ? 0 : 1; queuedPopupSettings.size() > kept;
       queuedPopupSettings.pop_front())
    results.Resolve(queuedPopupSettings.front(), "");
}

} // namespace Nimbrel::UIPanels
