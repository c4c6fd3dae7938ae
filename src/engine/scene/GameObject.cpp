/*
 * Keeps the tree of scene objects: which object owns which, what components they carry and which
 * of them are active. A change of place goes through `Move`, which relinks the object, tells those
 * concerned and ends in `RefreshActive`, as `SetActive` does. That call settles
 * `activeInHierarchy` for the whole subtree before it runs a single creation or enable hook.
 * Ownership runs downwards through shared pointers, while `parent`, `scene` and `attachedTo` are
 * raw and must be reset when their link goes. The transform is component 0, which loops starting
 * at 1 rely on.
 */
#include "engine/scene/GameObject.h"

#include "engine/base/AppStatic.h"
#include "engine/reflect/Register.h"
#include "engine/scene/ComponentLoop.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <deque>
#include <fmt/format.h>
#include <ranges>

namespace Engine {
namespace {

Task<> DestroyLater(Ref<GameObject> object, float seconds) {
  co_await Delay(seconds);
  // The object may have been destroyed during the wait.
  if (object)
    object->Destroy();
}

/// The lists of one change of activity, kept from one change to the next. A hook that changes activity again takes the
/// next room of the stack, so switching objects on and off allocates nothing once each depth has been reached.
struct ActivityRoom {
  std::vector<std::shared_ptr<Component>> changed;
  /// By update order, then by place in `changed`.
  std::vector<std::tuple<int, std::size_t, Component*>> ordered;
};
struct ActivityRooms {
  // Held by pointer, so a room keeps its address when a nested change makes this vector grow.
  std::vector<std::unique_ptr<ActivityRoom>> all;
  std::size_t taken = 0;
};
AppStatic<ActivityRooms> activityRooms;

/// A room of the stack for as long as it lives, emptied when it is given back, so that it holds no component alive.
class TakenRoom {
public:
  TakenRoom() : rooms(*activityRooms) {
    if (rooms.taken == rooms.all.size())
      rooms.all.push_back(std::make_unique<ActivityRoom>());
    room = rooms.all[rooms.taken++].get();
  }
  TakenRoom(const TakenRoom&) = delete;
  TakenRoom& operator=(const TakenRoom&) = delete;
  // Clearing keeps the capacity for the next taker. Giving back is a mere decrement, so rooms must
  // be returned in the reverse order of taking, which their use as locals ensures.
  ~TakenRoom() {
    room->changed.clear();
    room->ordered.clear();
    --rooms.taken;
  }
  ActivityRoom* operator->() const { return room; }

private:
  ActivityRooms& rooms;
  ActivityRoom* room;
};

} // namespace

ENGINE_REGISTER(GameObject, type) {
  type.Base<Object>()
      .Property("active", &GameObject::ActiveSelf, &GameObject::SetActive)
      .Method("SetActive", &GameObject::SetActive)
      .Method("SetAsLastSibling", &GameObject::SetAsLastSibling)
      .Method("Destroy", &GameObject::Destroy);
}

GameObject::GameObject(std::string name) : name(std::move(name)) {
  const auto own = std::make_shared<Transform>();
  own->attachedTo = this;
  // The transform does not pass through `Attach`. Marked as created and started, with all three
  // phases unused, it gets no `OnCreate` or `OnStart` and joins no update list.
  own->created = own->started = true;
  own->unusedPhases = Component::Update | Component::LateUpdate | Component::FixedUpdate;
  transform = own.get();
  components.push_back(own);
}

GameObject::~GameObject() {
  // A waiting task may keep any of these for longer.
  MarkTreeDestroyed();
  // A child that something else still holds outlives this object, and its raw `parent` would
  // dangle.
  for (const auto& child : children)
    child->parent = nullptr;
}

std::shared_ptr<GameObject> GameObject::MakeLoose(std::string name) {
  return std::shared_ptr<GameObject>(new GameObject(std::move(name)));
}

Ref<GameObject> GameObject::Create(std::string name, const Ref<GameObject>& parent) {
  const std::shared_ptr<GameObject> object = MakeLoose(std::move(name));
  // The new object has `activeInHierarchy` false, so the refresh at the end of `Move` is what
  // switches it on.
  object->Move(parent.Watcher().IsSet() ? &*parent : nullptr, Scenes::Active().Get(), Keep::LocalPlacement);
  return object;
}

std::string GameObject::Path() const {
  return parent ? parent->Path() + "/" + name : name;
}

void GameObject::SetLayer(int value) {
  if (value < 0 || value > 31)
    throw ArgumentException(fmt::format("There is no layer {}.", value));
  layer = value;
}

Ref<Scene> GameObject::GetScene() const {
  // Only the top object stores a scene, so the answer is found by climbing.
  return parent ? parent->GetScene() : scene;
}

void GameObject::MakePersistent() {
  Move(nullptr, Scenes::Instance().persistent.get(), Keep::WorldPlacement);
}

// Activity

void GameObject::SetActive(bool value) {
  if (std::exchange(activeSelf, value) == value)
    return;
  if (parent)
    parent->AnnounceChildren();
  RefreshActive();
}

std::vector<Ref<Object>>& GameObject::GatheringRoom() {
  static thread_local std::vector<Ref<Object>> room;
  return room;
}

void GameObject::RefreshActive() {
  // This room's shared pointers keep the gathered components alive while the hooks run, even if a
  // hook removes one of them.
  const TakenRoom room;
  CollectActivityChanges(room->changed);
  RunActivityHooks(room->changed);
}

// Needs the parent's `activeInHierarchy` to be settled already, hence the walk from the top down.
// It stops where the state stays the same: if A is switched off and its child B was off by its own
// flag, B returns at once and nothing below B is gathered, since that was inactive too.
void GameObject::CollectActivityChanges(Components& changed) {
  const bool active = activeSelf && !ending && (parent ? parent->activeInHierarchy : scene != nullptr);
  if (std::exchange(activeInHierarchy, active) == active)
    return;
  changed.insert(changed.end(), components.begin() + 1, components.end());
  for (const auto& child : children)
    child->CollectActivityChanges(changed);
}

// Sorts by update order, then by place: components gathered with orders 0, -5, 0 run as places 1,
// 0, 2. Creation and enabling are separate passes, so an `OnEnable` can count on the others of
// this change having had their `OnCreate`, unless a hook has switched them off meanwhile.
void GameObject::RunActivityHooks(const Components& changed) {
  // The caller still holds its own room, whose `changed` is being read here, so one change of
  // activity takes two rooms of the stack.
  const TakenRoom room;
  auto& ordered = room->ordered;
  for (std::size_t i = 0; i < changed.size(); ++i)
    ordered.emplace_back(UpdateOrderOf(*changed[i]), i, changed[i].get());
  // Equals stay in the order they were gathered in, without the buffer of a stable sort.
  std::ranges::sort(ordered, {}, [](const auto& entry) { return std::pair(std::get<0>(entry), std::get<1>(entry)); });

  // A hook may switch things again; both steps look at how they stand when their turn comes.
  for (const auto& [order, place, component] : ordered)
    component->CreateIfDue();
  for (const auto& [order, place, component] : ordered)
    component->Refresh();
}

void GameObject::TellLoadedHidden() {
  if (!activeInHierarchy)
    for (const auto& component : components | std::views::drop(1))
      if (!component->created && !component->ending)
        component->CallHook([&component] { component->OnLoadedHidden(); });
  for (const auto& child : children)
    child->TellLoadedHidden();
}

// The hierarchy

Ref<GameObject> GameObject::Root() {
  return parent ? parent->Root() : this;
}

bool GameObject::IsWithin(const GameObject& ancestor) const {
  return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

// The object itself counts as within itself, so it is refused as its own parent. The scene handed
// to `Move` matters only when there is no new parent; below a parent in another scene, the object
// belongs to that scene.
void GameObject::SetParent(const Ref<GameObject>& newParent, Keep keep) {
  if (newParent && newParent->IsWithin(*this))
    throw InvalidOperationException(fmt::format("{} cannot be put below itself.", Path()));
  if (!GetScene())
    throw InvalidOperationException(fmt::format("{} is in no scene; instantiate it first.", Path()));
  if (newParent.Get() != parent)
    Move(newParent.Get(), GetScene().Get(), keep);
}

std::vector<std::shared_ptr<GameObject>>* GameObject::Siblings() const {
  if (parent)
    return &parent->children;
  return scene ? &scene->roots : nullptr;
}

void GameObject::Relink(GameObject* newParent, Scene* newScene) {
  // Erasing from the old list may drop the last owner, so this reference keeps the object alive
  // until it is in the new one.
  const auto self = std::static_pointer_cast<GameObject>(shared_from_this());
  if (auto* siblings = Siblings())
    std::erase(*siblings, self);
  parent = newParent;
  scene = newParent ? nullptr : newScene;
  // `Siblings` reads `parent` and `scene`, so the same call now gives the new list. The object
  // joins it as the last sibling; with neither set, it joins none.
  if (auto* siblings = Siblings())
    siblings->push_back(self);
}

void GameObject::Move(GameObject* newParent, Scene* newScene, Keep keep) {
  if (ending)
    return;
  // A `Ref` and not a raw pointer, because the hooks below may destroy the old parent before it is
  // told.
  const Ref<GameObject> oldParent = parent;
  if (keep == Keep::WorldPlacement && newParent != parent) {
    const Vec3 position = transform->Position();
    const Quat rotation = transform->Rotation();
    Vec3 scale = transform->WorldScale();
    const Vec3 parentScale = newParent ? newParent->transform->WorldScale() : Vec3(1);
    // Turns the world scale into a local one: 6 below a parent of scale 2 becomes 3. An axis on
    // which the parent's scale is 0 is divided by 1 and keeps the world value.
    for (int axis = 0; axis < 3; ++axis)
      scale[axis] /= parentScale[axis] != 0 ? parentScale[axis] : 1;

    Relink(newParent, newScene);
    AnnounceNewParent();
    transform->SetLocalScale(scale);
    transform->SetRotation(rotation);
    transform->SetPosition(position);
  } else {
    Relink(newParent, newScene);
    AnnounceNewParent();
  }
  if (oldParent)
    oldParent->AnnounceChildren();
  if (parent)
    parent->AnnounceChildren();
  // Comes last, since activity depends on the new parent or scene.
  RefreshActive();
}

void GameObject::AnnounceNewParent() {
  transform->Moved();
  ForEachInChildren<Component>(Search::All, [](const Ref<Component>& component) {
    if (component)
      component->CallHook([&component] { component->OnParentChanged(); });
  });
}

void GameObject::AnnounceChildren() {
  // Goes by index and reads the size anew each time, because a hook may add a component and so
  // reallocate the vector.
  for (std::size_t i = 1; i < components.size(); ++i)
    components[i]->CallHook([component = components[i].get()] { component->OnChildrenChanged(); });
}

std::vector<Ref<GameObject>> GameObject::Children() const {
  return {children.begin(), children.end()};
}

Ref<GameObject> GameObject::Child(int index) const {
  return At(children, index);
}

// Takes one name per level: "Arm/Hand" has its slash at 3, so a child "Arm" is asked for "Hand".
// Where several children share a name, a failed search below one goes on with the next.
Ref<GameObject> GameObject::FindChild(std::string_view path) const {
  const std::size_t slash = path.find('/');
  for (const auto& child : children) {
    if (child->name != path.substr(0, slash))
      continue;
    if (const auto found =
            slash == std::string_view::npos ? Ref<GameObject>(child) : child->FindChild(path.substr(slash + 1)))
      return found;
  }
  return {};
}

Ref<GameObject> GameObject::FindDescendant(std::string_view descendant) const {
  // The queue makes the search go level by level, and siblings are tested in their order. This
  // object's own name is not tested.
  for (std::deque<const GameObject*> open{this}; !open.empty(); open.pop_front()) {
    for (const auto& child : open.front()->children) {
      if (child->name == descendant)
        return child;
      open.push_back(child.get());
    }
  }
  return {};
}

int GameObject::SiblingIndex() const {
  const auto* siblings = Siblings();
  if (!siblings)
    return 0;
  return static_cast<int>(std::ranges::find(*siblings, this, &std::shared_ptr<GameObject>::get) - siblings->begin());
}

void GameObject::SetSiblingIndex(int index) {
  auto* siblings = Siblings();
  if (!siblings)
    return;
  const auto from = siblings->begin() + SiblingIndex();
  // An index out of range is clamped to the nearest end, which `SetAsLastSibling` relies on.
  const auto to = siblings->begin() + std::clamp(index, 0, static_cast<int>(siblings->size()) - 1);
  if (from == to)
    return;
  // Rotating shifts only the siblings in between and keeps their order. In A B C D, moving B to 2
  // gives A C B D, and moving D to 0 gives D A B C.
  if (from < to)
    std::rotate(from, from + 1, to + 1);
  else
    std::rotate(to, from, from + 1);
  if (parent)
    parent->AnnounceChildren();
}

void GameObject::SetAsLastSibling() {
  SetSiblingIndex(std::numeric_limits<int>::max());
}

// Components

Ref<Component> GameObject::AddComponent(const Type& type, std::string label) {
  const auto component = std::dynamic_pointer_cast<Component>(type.Create());
  if (!component)
    throw ArgumentException(fmt::format("{} is not a component.", type.Name()));
  component->instanceLabel = std::move(label);
  Attach(component);
  return component;
}

// `OnAttached` comes even on an inactive object, and before creation. The other two calls look at
// the owner's activity themselves and do nothing on an inactive one.
void GameObject::Attach(const std::shared_ptr<Component>& component) {
  component->attachedTo = this;
  components.push_back(component);
  component->OnAttached();
  component->CreateIfDue();
  component->Refresh();
}

void GameObject::RemoveComponent(Component& component) {
  if (&component == transform)
    return;
  // Keeps the component alive to the end of this method, as `components` may hold its last owner.
  const std::shared_ptr<Object> kept = component.shared_from_this();
  // Must come while `attachedTo` is still set, so that `OnDisable` and `OnDestroy` can reach the
  // owner.
  component.End();
  component.MarkDestroyed();
  component.attachedTo = nullptr;
  std::erase(components, kept);
}

// `Search::Active` goes by each object's own flag. An inactive child hides its whole subtree,
// whereas an inactive ancestor is merely passed over and the climb goes on. The starting object is
// visited whatever its flag.
bool GameObject::Visit(Reach reach, Search search, FunctionRef<bool(Object&)> visit) const {
  for (const auto& component : components)
    if (visit(*component))
      return true;

  if (reach == Reach::Descendants) {
    for (const auto& child : children)
      if ((search == Search::All || child->activeSelf) && child->Visit(reach, search, visit))
        return true;
  } else if (reach == Reach::Ancestors) {
    for (const GameObject* above = parent; above; above = above->parent)
      if ((search == Search::All || above->activeSelf) && above->Visit(Reach::Self, search, visit))
        return true;
  }
  return false;
}

Ref<Component> GameObject::FindComponent(const Type& type, Reach reach, Search search) const {
  Object* found = nullptr;
  // A miss sets `found` back to null, so after the visit it holds the match or nothing.
  Visit(reach, search, [&](Object& component) { return (found = type.IsInstance(component) ? &component : nullptr); });
  return static_cast<Component*>(found);
}

// Destruction

void GameObject::Destroy() {
  ComponentLoop::Instance().DestroyAtFrameEnd(*this);
}

void GameObject::DestroyAfter(float seconds) {
  DestroyLater(this, seconds).Detach();
}

// Disables the whole subtree first, then ends its components one by one, and only then unlinks and
// marks it. The `OnDestroy` hooks therefore still find owners and parents in place. As `ending` is
// set at the start, a hook that destroys the object again returns at once.
void GameObject::DestroyNow() {
  if (std::exchange(ending, true))
    return;
  ComponentLoop::Instance().KeepUntilFrameEnd(shared_from_this());
  RefreshActive();
  // Gathered after the disable hooks, so components they added are ended too. The check skips
  // those that an earlier `OnDestroy` has removed.
  for (const Ref<Component>& component : GetComponentsInChildren<Component>(Search::All))
    if (component)
      component->End();

  const Ref<GameObject> oldParent = parent;
  Relink(nullptr, nullptr);
  MarkTreeDestroyed();
  if (oldParent)
    oldParent->AnnounceChildren();
}

void GameObject::MarkTreeDestroyed() {
  // The destructor calls this again after `DestroyNow`, and a subtree marked earlier needs no
  // second pass.
  if (!IsAlive())
    return;
  ending = true;
  MarkDestroyed();
  for (const auto& component : components) {
    component->MarkDestroyed();
    // Outside holders may keep a component for longer than its object, and this pointer would then
    // dangle.
    component->attachedTo = nullptr;
  }
  for (const auto& child : children)
    child->MarkTreeDestroyed();
}

} // namespace Engine
