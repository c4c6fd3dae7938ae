/*
 * Builds the canvases and panels named in the settings, then shows, hides and navigates between
 * them by id or tag. `InitEssentials` has to run before anything else, since it fills the lookups
 * that the other methods read; `InitFinal` completes the set-up. Showing and hiding change
 * `activePanels`, the navigation history stores copies of that set, and going back shows such a
 * copy again. With on-demand loading a panel exists only from its showing until it turns off, so
 * code here looks panels up by id and copies collections before hiding from them.
 */
#include "ui/panels/UIPanelService.h"

#include "engine/base/Strings.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Dropdown.h"
#include "engine/canvas/PointerRouter.h"
#include "engine/canvas/layout/SafeAreaFitter.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/Transform.h"
#include "framework/services/DeclareService.h"
#include "ui/panels/BackKeyButton.h"
#include "ui/panels/UICanvasSettings.h"
#include "ui/panels/UIPanelSettings.h"

using namespace Engine;

namespace Nimbrel::UIPanels {
namespace {

using Panel = UIPanelService::Panel;

constexpr char NoPanelsWithTags[] = "No panels found with any of the given tags";

// Being `[[noreturn]]`, it lets `FirstLoaded` end in a call to it without a return value.
[[noreturn]] void Fail(const std::string& message) {
  throw InvalidOperationException(message);
}

// Counts the ancestors: a root gives 0, its grandchild 2.
int Depth(const GameObject& object) {
  int depth = 0;
  for (Ref<GameObject> above = object.Parent(); above; above = above->Parent())
    ++depth;
  return depth;
}

/// As a tap at its middle would: it is on, usable and not covered.
bool CanBeTapped(const Button& button) {
  if (!button.IsUsable())
    return false;
  // The hit may be a child of the button, such as its label, so the object that would take the
  // press is compared and not the hit itself.
  const Ref<GameObject> hit = App().Get<CanvasSystem>().HitTest(button.GetRect().ScreenRect().Center());
  return hit && PointerRouter::PressTarget(hit) == &button.Owner();
}

} // namespace

ENGINE_REGISTER(UIPanelService, type) {
  type.Base<Component>()
      .Field("settings", &UIPanelService::settings)
      .Field("panelContainer", &UIPanelService::panelContainer)
      .Field("safeArea", &UIPanelService::safeArea);
  GameFramework::DeclareService(type);
}

// The order matters: the canvases need the UI camera, and the panels need their canvases. The
// whole list is added before the first `Init`, so lookups are complete by then. On demand nothing
// is loaded yet at `InitPanels(true)`, and the startup panel is loaded and initialised by `Show`.
void UIPanelService::InitEssentials() {
  CheckConfiguration();
  mainCamera = Camera::Main();
  uiCamera = settings->SpawnUICamera ? SpawnUICamera() : mainCamera;

  SharedCanvases sharedCanvases;
  for (const UIPanelReference& reference : settings->PanelPrefabs)
    AddPanel(reference, sharedCanvases);
  StartRoutine(RefreshSafeAreaNextFrame());

  InitPanels(true);
  if (settings->StartupPanel != PanelID::None)
    Show(settings->StartupPanel, false);
}

void UIPanelService::InitFinal() {
  // On demand, whatever exists by now was initialised when it was made.
  if (!settings->LoadPanelsOnDemand)
    InitPanels(false);
  // Comes after the startup panel was shown, so the first set in the history contains it if it is
  // still active.
  if (settings->PushInitialState)
    PushNavigationState();
}

// Runs before any object is created. `settings` is tested first because the last check reads
// through it.
void UIPanelService::CheckConfiguration() const {
  if (!settings)
    Fail("UIPanelSettings have not been set on panel manager (" + Name() + ")");
  if (!panelContainer)
    Fail("panelContainer has not been set on UIPanelService");
  if (!settings->DefaultCanvas)
    Fail("DefaultCanvas has not been set on UIPanelSettings");
}

Ref<Camera> UIPanelService::SpawnUICamera() const {
  if (settings->UICameraPrefab)
    return Instantiate(settings->UICameraPrefab, panelContainer)->GetComponent<Camera>();

  const Ref<GameObject> object = GameObject::Create("Camera_UI", panelContainer);
  object->SetLayer(UILayer);
  const auto camera = object->AddComponent<Camera>();
  // Clears depth alone, so what cameras before it have drawn stays visible behind the UI.
  camera->clear = ClearMode::Depth;
  // A mask with the single bit of the UI layer, so this camera draws nothing from other layers.
  camera->cullingMask = 1 << UILayer;
  camera->orthographic = true;
  camera->orthographicSize = 5;
  camera->nearClipPlane = 0.01f;
  camera->farClipPlane = 100;
  camera->depth = 20;
  return camera;
}

// Reads id, tags and canvas choice from the template, which works even when no copy is made yet.
// The order of the calls is the order of the templates, on which `TopmostPanel` relies.
void UIPanelService::AddPanel(const UIPanelReference& reference, SharedCanvases& sharedCanvases) {
  const Panel original = reference.GetPanel();
  if (!original)
    Fail("Unable to load a UI Panel from " + reference.ToString());
  const PanelID& id = original->PanelId();
  if (id == PanelID::None)
    Fail(original->Name() + " has no assigned panel id");
  if (const Panel other = FindLoaded(id))
    Fail(fmt::format("Duplicate panel ids. Two panel prefabs ({} and {}) are both using the panel id '{}'",
                     other->Name(), original->Name(), id.ToString()));

  // Panels go under the canvas's first child, the same object that `CanvasFor` hands to the safe
  // area, so each canvas needs that child.
  const Ref<GameObject> parent = CanvasFor(*original, sharedCanvases)->Owner().Child(0);
  // The address is kept, not a copy, so the list in the settings must not be rebuilt while this
  // service uses it.
  panelReferenceLookup[id] = &reference;
  if (settings->LoadPanelsOnDemand) {
    // The empty target holds the panel's place among its siblings. A panel loaded later goes
    // inside it, so the drawing order does not depend on which panel was opened first.
    panelDisplayTargets[id] =
        GameObject::Create(fmt::format("[Target] {} - {}", original->Name(), id.ToString()), parent);
    panelDisplayTargets[id]->AddComponent<RectTransform>();
  } else {
    Load(id, parent);
  }
  for (const PanelTag& tag : original->PanelTags())
    panelTagLookup[tag].push_back(id);
  reference.ReleasePanel();
}

// Panels with the same canvas settings share one canvas, keyed by the address of those settings. A
// panel that wants its own gets a new one each time, and that one never enters the map, so no
// other panel can land on it.
Ref<Canvas> UIPanelService::CanvasFor(const UIPanel& panel, SharedCanvases& sharedCanvases) const {
  const UICanvasSettings& kind = *(panel.CustomCanvas() ? panel.CustomCanvas() : settings->DefaultCanvas);
  if (!panel.UseOwnCanvas() && sharedCanvases.contains(&kind))
    return sharedCanvases[&kind];

  const Ref<Canvas> canvas = kind.CreateCanvas(panelContainer, uiCamera, *settings);
  if (safeArea && kind.AffectedBySafeArea())
    safeArea->Add(canvas->Owner().Child(0)->GetComponent<RectTransform>());
  if (!panel.UseOwnCanvas())
    return sharedCanvases[&kind] = canvas;
  // Only a canvas of its own takes the panel's name and sorting order; a shared one keeps what
  // `CreateCanvas` gave it.
  canvas->Owner().SetName(canvas->Name() + " - " + panel.Name());
  canvas->SetSortingOrder(panel.SortingOrder());
  return canvas;
}

// Makes the copy and records it, without `Init`: callers must see to that before the panel is
// shown.
Panel UIPanelService::Load(const PanelID& id, const Ref<GameObject>& parent) {
  const Panel panel = panelReferenceLookup.at(id)->InstantiatePanel(parent);
  panel->Owner().SetName(Replace(panel->Name(), "(Clone)", ""));
  return loadedPanelLookup[id] = panel;
}

Panel UIPanelService::LoadOnDemand(const PanelID& id) {
  const Panel panel = Load(id, panelDisplayTargets.at(id));
  // Added before `Init`, so that turning off at any later point is noticed. The id is captured by
  // value because the caller's reference may be gone by then. The entry leaves the map before the
  // instance is released, so no lookup finds a destroyed panel, and the next `Show` loads a new
  // copy.
  panel->OnPanelOff.Add({this, [this, id, panel] {
                           loadedPanelLookup.erase(id);
                           panelReferenceLookup.at(id)->ReleaseInstance(*panel);
                         }});
  panel->Init();
  return panel;
}

// Called with true and later with false, the comparison puts each panel in one of the two passes.
// A panel that is neither immediate nor the startup panel gives false, so it is skipped when
// `early` is true and initialised when it is false.
void UIPanelService::InitPanels(bool early) {
  for (const auto& [id, panel] : loadedPanelLookup)
    if ((panel->InitialiseImmediately() || id == settings->StartupPanel) == early)
      panel->Init();
}

Routine UIPanelService::RefreshSafeAreaNextFrame() {
  co_await NextFrame();
  // Tested after the wait, since the fitter is optional and a frame has passed.
  if (safeArea)
    safeArea->Refresh();
}

// Makes the spawned UI camera follow the main camera's pose and zoom. Without a spawned camera
// both are the same object, and there is nothing to copy.
void UIPanelService::OnUpdate() {
  if (!settings || !uiCamera || !mainCamera || !settings->LockUICameraToMainCameraPos || !settings->SpawnUICamera)
    return;
  uiCamera->GetTransform().SetPosition(mainCamera->GetTransform().Position());
  uiCamera->GetTransform().SetRotation(mainCamera->GetTransform().Rotation());
  uiCamera->fieldOfView = mainCamera->fieldOfView;
  uiCamera->orthographicSize = mainCamera->orthographicSize;
}

bool UIPanelService::PanelsAnimating() const {
  return std::ranges::any_of(loadedPanelLookup,
                             [](const auto& entry) { return entry.second && entry.second->IsAnimating(); });
}

// Shows a panel, loading it first if that is done on demand. Showing an active panel again calls
// its `Show` again but does not list it twice. The local reference keeps the result valid even
// when the panel leaves the map while opening.
Panel UIPanelService::Show(const PanelID& id, bool pushNavigationState) {
  Panel panel = FindLoaded(id);
  if (!panel && !settings->LoadPanelsOnDemand)
    Fail("Could not find any panel with id: " + id.ToString());
  if (!panel)
    panel = LoadOnDemand(id);
  // Listed first, so that a panel which closes itself as it opens is not left among the active ones.
  const bool wasActive = !activePanels.Add(id);
  try {
    panel->Show();
  } catch (...) {
    // Undone only if this call added the id and the object is off. A panel that was active before,
    // or that came on before it threw, stays listed.
    if (!wasActive && !panel->Owner().ActiveSelf())
      activePanels.Remove(id);
    throw;
  }
  // Pushed after showing, so that the stored set includes this panel and reflects whatever its
  // opening changed.
  if (pushNavigationState)
    PushNavigationState();
  return panel;
}

Panel UIPanelService::Show(const PanelTag& tag, bool pushNavigationState) {
  return ShowTagged({tag}, pushNavigationState, "No panels found with the tag: " + tag.ToString());
}

Panel UIPanelService::Show(bool pushNavigationState, const Tags& tags) {
  return ShowTagged(tags, pushNavigationState, NoPanelsWithTags);
}

// Pushes once after the whole group, so one step back undoes the group and not a single panel.
// When nothing was shown it throws before pushing.
Panel UIPanelService::ShowTagged(const Tags& tags, bool push, std::string failure) {
  const Panel first = ShowEach(IdsTagged(tags));
  if (!first)
    Fail(failure);
  if (push)
    PushNavigationState();
  return first;
}

Panel UIPanelService::ShowEach(const std::vector<PanelID>& ids) {
  Panel first;
  for (const PanelID& id : ids) {
    Show(id, false);
    // Looked up again after showing: an on-demand panel that closed itself while opening is gone
    // from the map. For A and B, where A does so, the result is B.
    if (!first)
      first = FindLoaded(id);
  }
  return first;
}

// Hides the others first and spares the panel itself, so one that is already open is not closed
// and reopened.
Panel UIPanelService::ShowOnly(const PanelID& id, bool pushNavigationState) {
  HideActiveExcept([&](const PanelID& active) { return active == id; });
  return Show(id, pushNavigationState);
}

Panel UIPanelService::ShowOnly(const PanelTag& tag, bool pushNavigationState) {
  HideActiveExcept([&](const PanelID& active) { return GetPanel(active)->HasTag(tag); });
  return Show(tag, pushNavigationState);
}

Panel UIPanelService::ShowOnly(bool pushNavigationState, const Tags& tags) {
  HideActiveExcept([&](const PanelID& active) { return GetPanel(active)->HasTag(tags); });
  return Show(pushNavigationState, tags);
}

void UIPanelService::HideActiveExcept(PanelFilter spared) {
  const PopupResultScope results;
  // Goes over a copy, because `Hide` removes ids from `activePanels`. The filter is only borrowed
  // for this call and must not be stored.
  for (const PanelID& id : activePanels.Clone())
    if (!spared(id))
      Hide(id);
}

// Returns none once the service is no longer alive, so late callers during teardown do not throw.
// For an id that is not loaded, `GetPanel` throws.
Panel UIPanelService::Hide(const PanelID& id) {
  if (!IsAlive())
    return {};
  const PopupResultScope results;
  // Held in a local before hiding, since an on-demand panel may leave the map while it turns off
  // and is still needed as the result.
  const Panel panel = GetPanel(id);
  panel->Hide();
  activePanels.Remove(id);
  return panel;
}

void UIPanelService::Hide(const Panel& panel) {
  if (panel)
    Hide(panel->PanelId());
}

Panel UIPanelService::Hide(const PanelTag& tag) {
  return HideEachOpen(IdsTagged({tag}));
}

Panel UIPanelService::Hide(const Tags& tags) {
  const Panel first = HideEachOpen(IdsTagged(tags));
  if (!first)
    Fail(NoPanelsWithTags);
  return first;
}

// Passes over panels that are not loaded or not on, where `Hide(id)` would throw or hide again.
// The result is none if nothing was open.
Panel UIPanelService::HideEachOpen(const std::vector<PanelID>& ids) {
  const PopupResultScope results;
  Panel first;
  for (const PanelID& id : ids)
    if (const Panel panel = FindLoaded(id); panel && panel->IsActiveAndEnabled()) {
      Hide(id);
      if (!first)
        first = panel;
    }
  return first;
}

void UIPanelService::HideAll() {
  HideAllExcept(std::vector<PanelID>());
}

void UIPanelService::HideAllExcept(const PanelID& spared) {
  HideAllExcept(std::vector{spared});
}

// Works on the loaded panels and not on `activePanels`, so it also reaches panels that were shown
// without this service.
void UIPanelService::HideAllExcept(const std::vector<PanelID>& spared) {
  const PopupResultScope results;
  // A copy, because a panel that was loaded on demand leaves the map as it turns off.
  for (const auto loaded = loadedPanelLookup; const auto& [id, panel] : loaded)
    if (std::ranges::find(spared, id) == spared.end())
      Hide(id);
}

void UIPanelService::HideTaggedExcept(const PanelTag& tag, const PanelID& spared) {
  const PopupResultScope results;
  for (const PanelID& id : IdsTagged({tag}))
    if (id != spared)
      Hide(id);
}

// A panel named in both lists is only shown. With A and B to show and B and C to hide, C is
// hidden, B stays on without a break, and the result comes from showing A and B. The one push
// comes last, when both halves are done.
Panel UIPanelService::TransitionMultiple(const std::vector<PanelID>& toShow, const std::vector<PanelID>& toHide,
                                         bool push) {
  const PanelSet showing(toShow);
  PanelSet hiding(toHide);
  for (const PanelID& id : showing)
    hiding.Remove(id);

  Panel first = HideEachOpen({hiding.begin(), hiding.end()});
  if (!showing.empty())
    first = ShowEach({showing.begin(), showing.end()});
  if (push)
    PushNavigationState();
  return first;
}

Panel UIPanelService::FindLoaded(const PanelID& id) const {
  const auto found = loadedPanelLookup.find(id);
  return found == loadedPanelLookup.end() ? nullptr : found->second;
}

// Unknown tags add nothing. A panel that carries two of the given tags is listed twice, so callers
// must cope with repeats.
std::vector<PanelID> UIPanelService::IdsTagged(const Tags& tags) const {
  std::vector<PanelID> ids;
  for (const PanelTag& tag : tags)
    if (const auto found = panelTagLookup.find(tag); found != panelTagLookup.end())
      ids.insert(ids.end(), found->second.begin(), found->second.end());
  return ids;
}

Panel UIPanelService::GetPanel(const PanelID& id) const {
  const Panel panel = FindLoaded(id);
  if (!panel)
    Fail("No panel found with id: " + id.ToString());
  return panel;
}

Panel UIPanelService::GetPanel(const PanelTag& tag) const {
  return FirstLoaded([&](const UIPanel& panel) { return panel.HasTag(tag); },
                     "No panel found with tag: " + tag.ToString());
}

Panel UIPanelService::GetPanel(const Tags& tags) const {
  return FirstLoaded([&](const UIPanel& panel) { return panel.HasTag(tags); },
                     "No panel found with any of the given tags");
}

// Compares the addresses of the type objects, so a derived class does not match; `PanelOfType`
// accepts one.
Panel UIPanelService::PanelOfExactType(const Type& type) const {
  return FirstLoaded([&](const UIPanel& panel) { return &panel.GetType() == &type; },
                     "No panel found that has exact type: " + type.Name());
}

Panel UIPanelService::PanelOfType(const PanelID& id, const Type& type) const {
  const Panel panel = GetPanel(id);
  if (!type.IsInstance(*panel))
    Fail(fmt::format("Panel {} is not of type {}", id.ToString(), type.Name()));
  return panel;
}

Panel UIPanelService::FirstLoaded(FunctionRef<bool(const UIPanel&)> matches, std::string failure) const {
  for (const auto& [id, panel] : loadedPanelLookup)
    if (panel && matches(*panel))
      return panel;
  Fail(failure);
}

// Walks the templates' lookup instead of the loaded panels, because on-demand loading fills the
// latter in the order of opening.
Panel UIPanelService::TopmostPanel() const {
  Panel topmost;
  int topmostOrder = 0;
  // Canvases of one sorting order, and panels on one canvas, lie in the order of the templates.
  for (const auto& [id, reference] : panelReferenceLookup) {
    const Panel panel = FindLoaded(id);
    if (!panel || !panel->IsOpen() || !panel->IsActiveAndEnabled())
      continue;
    if (const auto group = panel->GetComponent<CanvasGroup>(); group && !group->BlocksPointer())
      continue;
    const auto canvas = panel->GetComponentInParent<Canvas>();
    const int order = canvas ? canvas->SortingOrder() : 0;
    // Using `>=` lets the later template win a tie: with orders 10, 20 and 20 the third panel is
    // chosen. The test for none yet lets a first panel with a negative order count as well.
    if (!topmost || order >= topmostOrder) {
      topmost = panel;
      topmostOrder = order;
    }
  }
  return topmost;
}

// True means that the caller should now close its panel. False means that the press was not its to
// take, or that it has already been spent on a list or an inner card.
bool UIPanelService::TakeBackKey(const UIPanel& panel) {
  auto& input = App().Get<Input>();
  if (!input.BackPressed() || TopmostPanel() != &panel)
    return false;
  // Consumed before anything closes, so a panel uncovered by the closing does not see the same
  // press.
  input.ConsumeKey(Key::Escape);
  // What lies over the panel's own content closes first: an open list, then a card with a close of its own.
  for (const Ref<Dropdown>& list : panel.Owner().GetComponentsInChildren<Dropdown>())
    if (list->IsOpen())
      return list->Close(), false;
  const auto [close, inner] = BackButtonOf(panel);
  if (close && inner)
    return close->Click(), false;
  return true;
}

auto UIPanelService::BackButtonOf(const UIPanel& panel) const -> BackButton {
  Ref<Button> innermost;
  int innermostDepth = 0;
  int shallowest = std::numeric_limits<int>::max();
  for (const Ref<BackKeyButton>& mark : panel.Owner().GetComponentsInChildren<BackKeyButton>(Search::All)) {
    const int depth = Depth(mark->Owner());
    // Counts marks whose button cannot be tapped too. If the panel's own close at depth 4 is
    // covered by a card with a close at depth 7, the result is the card's button with `inner`
    // true. With the mark at 4 alone, 4 is not above 4 and `inner` is false.
    shallowest = std::min(shallowest, depth);
    const Ref<Button> button = mark->GetComponent<Button>();
    if (button && depth >= innermostDepth && CanBeTapped(*button)) {
      innermost = button;
      innermostDepth = depth;
    }
  }
  return {innermost, innermost && innermostDepth > shallowest};
}

void UIPanelService::OnLateUpdate() {
  // The screens that treat the key in a way of their own have asked for it in their updates. Only Android has the key,
  // which the desktop stands in for by default.
  if (Platform::Current() != RuntimePlatform::Android || !App().Get<Input>().BackPressed())
    return;
  const Panel topmost = TopmostPanel();
  if (!topmost)
    return;
  // A panel without a close, such as the hub, leaves the press to whoever reads it later.
  if (const Ref<Button> close = BackButtonOf(*topmost).button; close && TakeBackKey(*topmost))
    close->Click();
}

// Uses `FindLoaded` and not `GetPanel`, so a panel that is not loaded gives false instead of
// throwing.
bool UIPanelService::TakeBackKey(const PanelID& id) {
  const Panel panel = FindLoaded(id);
  return panel && TakeBackKey(*panel);
}

// Queues a popup and starts a loop only if it is alone in the queue. With A showing, adding B
// makes the size 2, and A's loop goes on to B. After a clear the size is 1, so a new loop starts
// at once and shows the popup over what is there.
void UIPanelService::ShowPopup(const PanelID& id, bool clearQueue) {
  const PopupResultScope results;
  if (clearQueue) {
    popupQueue.clear();
    // The popup's own panel gets false, the others true, because its new request is already in its
    // queue.
    for (const auto& [loadedId, panel] : loadedPanelLookup)
      if (panel)
        panel->ClearPopupQueue(loadedId != id);
  }
  popupQueue.push_back(id);
  if (popupQueue.size() == 1)
    ShowQueuedPopups().Detach();
}

// Clearing the queue leaves the popup on screen and its loop waiting, so several of these may run at once.
Task<> UIPanelService::ShowQueuedPopups() {
  while (IsAlive() && !popupQueue.empty()) {
    // The id is copied, because showing a panel can run code that changes the queue and would
    // leave a reference to its head dangling.
    const Panel panel = Show(PanelID(popupQueue.front()), false);
    // Kept across the wait, so that the check below concerns this request and not a newer one on
    // the same panel.
    const auto request = panel->ApplyQueuedPopupSettings();
    co_await panel->WaitPopupAsync();
    // The head of the queue belongs to the loop that showed the replacement.
    if (request->Replaced)
      co_return;
    // The queue may have been emptied during the wait, and popping an empty one is undefined.
    if (!popupQueue.empty())
      popupQueue.pop_front();
  }
}

// Stores a copy of the active set, so later showing and hiding does not alter the history.
PanelSet UIPanelService::PushNavigationState() {
  return navHistory.emplace_back(activePanels);
}

PanelSet UIPanelService::PopNavigationState() {
  // The peek throws on an empty history before `pop_back` could be reached.
  PanelSet newest = PeekNavigationState();
  navHistory.pop_back();
  return newest;
}

PanelSet UIPanelService::PeekNavigationState() const {
  if (navHistory.empty())
    Fail("No panel sets pushed to navigation");
  return navHistory.back();
}

void UIPanelService::ShowPanelSet(const PanelSet& set) {
  ShowEach({set.begin(), set.end()});
}

// Active panels that belong to the set are not hidden, so they stay on through the change. Nothing
// is pushed.
void UIPanelService::ShowPanelSetOnly(const PanelSet& set) {
  HideActiveExcept([&](const PanelID& active) { return set.Contains(active); });
  ShowPanelSet(set);
}

// The newest set stands for the current screen, so two are needed, and with fewer it throws. From
// {A}, {B} it drops {B}, shows {A} and leaves {A} in the history as the current one.
PanelSet UIPanelService::NavigateBack() {
  PopNavigationState();
  PanelSet set = PeekNavigationState();
  ShowPanelSetOnly(set);
  return set;
}

PanelSet UIPanelService::NavigateBackTo(const PanelID& id) {
  return NavigateBackUntil([&](const PanelID& held) { return held == id; },
                           "No panel found in nav history with id: " + id.ToString());
}

PanelSet UIPanelService::NavigateBackTo(const PanelTag& tag) {
  return NavigateBackUntil([&](const PanelID& held) { return GetPanel(held)->HasTag(tag); },
                           "No panel found in nav history with tag: " + tag.ToString());
}

PanelSet UIPanelService::NavigateBackTo(const Tags& tags) {
  return NavigateBackUntil([&](const PanelID& held) { return GetPanel(held)->HasTag(tags); },
                           "No panel found in nav history with any of the given tags.");
}

// Starts with the newest set and keeps the match in the history. From {A}, {B}, {C}, a search for
// B drops {C} and stops at {B}. The condition assigns `set` before testing it, so after the loop
// it holds the last set looked at, even if that one was popped.
PanelSet UIPanelService::NavigateBackUntil(PanelFilter matches, std::string failure) {
  if (navHistory.empty())
    Fail(failure);
  PanelSet set;
  while (!navHistory.empty() && !std::ranges::any_of(set = navHistory.back(), matches))
    navHistory.pop_back();
  ShowPanelSetOnly(set);
  return set;
}

} // namespace Nimbrel::UIPanels
