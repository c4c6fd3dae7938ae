#pragma once

#include "engine/base/OrderedMap.h"
#include "framework/services/IService.h"
#include "ui/panels/UIPanel_Popup.h"

namespace Engine {
class Button;
class Camera;
class Canvas;
class SafeAreaFitter;
} // namespace Engine

namespace Nimbrel::UIPanels {

class UIPanelReference;
class UIPanelSettings;

/// Owns every panel and the canvases they lie on, shows and hides them, and runs the one queue of popups. Whatever is
/// asked of a panel that it does not have throws `InvalidOperationException`.
class UIPanelService : public Engine::Component, public GameFramework::IServiceStandard {
public:
  using Panel = Engine::Ref<UIPanel>;
  using Tags = std::vector<PanelTag>;

  void InitEssentials() override;
  void InitFinal() override;

  const Engine::Ref<Engine::Camera>& UICamera() const { return uiCamera; }
  void SetUICamera(Engine::Ref<Engine::Camera> value) { uiCamera = std::move(value); }
  /// Shown through this service and not hidden through it since.
  const PanelSet& ActivePanels() const { return activePanels; }
  bool PanelsAnimating() const;

  /// Every other form goes through `Show(id, push)` and `Hide(id)`, and gives the first panel it showed or hid.
  virtual Panel Show(const PanelID& id, bool pushNavigationState = false);
  virtual Panel Show(const PanelTag& tag, bool pushNavigationState = false);
  virtual Panel Show(bool pushNavigationState, const Tags& tags);
  virtual Panel ShowOnly(const PanelID& id, bool pushNavigationState = false);
  virtual Panel ShowOnly(const PanelTag& tag, bool pushNavigationState = false);
  virtual Panel ShowOnly(bool pushNavigationState, const Tags& tags);
  virtual Panel Hide(const PanelID& id);
  virtual void Hide(const Panel& panel);
  virtual Panel Hide(const PanelTag& tag);
  /// Unlike the form with one tag, this throws when it hid nothing.
  virtual Panel Hide(const Tags& tags);
  virtual void HideAll();
  virtual void HideAllExcept(const PanelID& spared);
  virtual void HideAllExcept(const std::vector<PanelID>& spared);
  virtual void HideTaggedExcept(const PanelTag& tag, const PanelID& spared);
  /// Hides and then shows. Gives the first panel shown, or else the first hidden, or none.
  Panel TransitionMultiple(const std::vector<PanelID>& toShow, const std::vector<PanelID>& toHide, bool push);

  Panel GetPanel(const PanelID& id) const;
  Panel GetPanel(const PanelTag& tag) const;
  Panel GetPanel(const Tags& tags) const;
  template <class T> Engine::Ref<T> GetPanel(const PanelID& id) const {
    return PanelOfType(id, Engine::TypeOf<T>()).template As<T>();
  }
  /// The first whose class is exactly `T`.
  template <class T> Engine::Ref<T> GetPanel() const { return PanelOfExactType(Engine::TypeOf<T>()).template As<T>(); }
  template <class T = UIPanel_Popup> Engine::Ref<T> GetPopup(const PanelID& id) const {
    PanelOfType(id, Engine::TypeOf<UIPanel_Popup>());
    return GetPanel<T>(id);
  }
  /// Whether its object is on, as it still is while it turns off.
  bool PanelIsActive(const PanelID& id) const { return GetPanel(id)->Owner().ActiveSelf(); }
  template <class T> bool PanelIsActive() const { return GetPanel<T>()->Owner().ActiveSelf(); }

  /// The open panel that lies above all others, as drawn, among those that stop the pointer: the screen or popup that
  /// the player is looking at. None when nothing is open.
  Panel TopmostPanel() const;
  /// True in the frame in which the back key went down, for the topmost panel alone, and only for the first
  /// who asks: a screen that closes on the key does not pass the same press on to the one it uncovers. An open list in
  /// the panel, or a card with a close of its own over the panel's content, takes the press instead and closes. A panel
  /// that nobody asks for in its update closes as if its close (`BackKeyButton`) were tapped.
  bool TakeBackKey(const UIPanel& panel);
  /// The same for the panel of that id, and false while it is not loaded.
  bool TakeBackKey(const PanelID& id);

  /// For `UIPanel::ShowPopupAsync`, which has just queued its request.
  void ShowPopup(const PanelID& id, bool clearQueue);

  PanelSet PushNavigationState();
  PanelSet PopNavigationState();
  PanelSet PeekNavigationState() const;
  void ClearNavHistory() { navHistory.clear(); }
  void ShowPanelSet(const PanelSet& set);
  void ShowPanelSetOnly(const PanelSet& set);
  /// Each gives the set that it returned to. When no set matches, that is the oldest, and the history ends up empty.
  PanelSet NavigateBack();
  PanelSet NavigateBackTo(const PanelID& id);
  PanelSet NavigateBackTo(const PanelTag& tag);
  PanelSet NavigateBackTo(const Tags& tags);

private:
  using SharedCanvases = Engine::OrderedMap<const UICanvasSettings*, Engine::Ref<Engine::Canvas>>;
  using PanelFilter = Engine::FunctionRef<bool(const PanelID&)>;

  /// A close that a tap could reach, the one nested deepest, and whether it lies deeper than the panel's own close.
  struct BackButton {
    Engine::Ref<Engine::Button> button;
    bool inner = false;
  };

  void OnUpdate() override;
  void OnLateUpdate() override;

  BackButton BackButtonOf(const UIPanel& panel) const;
  void CheckConfiguration() const;
  Engine::Ref<Engine::Camera> SpawnUICamera() const;
  void AddPanel(const UIPanelReference& reference, SharedCanvases& sharedCanvases);
  Engine::Ref<Engine::Canvas> CanvasFor(const UIPanel& panel, SharedCanvases& sharedCanvases) const;
  Panel Load(const PanelID& id, const Engine::Ref<Engine::GameObject>& parent);
  Panel LoadOnDemand(const PanelID& id);
  void InitPanels(bool early);
  Engine::Routine RefreshSafeAreaNextFrame();

  Panel FindLoaded(const PanelID& id) const;
  Panel PanelOfType(const PanelID& id, const Engine::Type& type) const;
  Panel PanelOfExactType(const Engine::Type& type) const;
  Panel FirstLoaded(Engine::FunctionRef<bool(const UIPanel&)> matches, std::string failure) const;
  std::vector<PanelID> IdsTagged(const Tags& tags) const;
  Panel ShowEach(const std::vector<PanelID>& ids);
  Panel ShowTagged(const Tags& tags, bool push, std::string failure);
  Panel HideEachOpen(const std::vector<PanelID>& ids);
  void HideActiveExcept(PanelFilter spared);
  PanelSet NavigateBackUntil(PanelFilter matches, std::string failure);
  Engine::Task<> ShowQueuedPopups();

  std::shared_ptr<UIPanelSettings> settings;
  Engine::Ref<Engine::GameObject> panelContainer;
  Engine::Ref<Engine::SafeAreaFitter> safeArea;

  Engine::Ref<Engine::Camera> uiCamera;
  Engine::Ref<Engine::Camera> mainCamera;
  PanelSet activePanels;
  Engine::OrderedMap<PanelID, Panel> loadedPanelLookup;
  Engine::OrderedMap<PanelTag, std::vector<PanelID>> panelTagLookup;
  /// Into `settings`.
  Engine::OrderedMap<PanelID, const UIPanelReference*> panelReferenceLookup;
  Engine::OrderedMap<PanelID, Engine::Ref<Engine::GameObject>> panelDisplayTargets;
  std::vector<PanelSet> navHistory;
  std::deque<PanelID> popupQueue;

  ENGINE_TYPE(UIPanelService);
};

} // namespace Nimbrel::UIPanels
