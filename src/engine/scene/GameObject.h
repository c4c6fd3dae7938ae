#pragma once

#include "engine/base/FunctionRef.h"
#include "engine/base/KeptRoom.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/reflect/Type.h"

#include <span>
#include <vector>

namespace Engine {

class Component;
class Scene;
class Transform;

/// Whether a search passes over inactive objects.
enum class Search { Active, All };
/// What stays the same when an object gets a new parent.
enum class Keep { LocalPlacement, WorldPlacement };

/// A node of the hierarchy. Its parent owns it, or else its scene.
class GameObject final : public Object {
public:
  /// A new, active object below `parent`, or at the top of the active scene.
  static Ref<GameObject> Create(std::string name, const Ref<GameObject>& parent = {});

  ~GameObject() override;

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  /// The names from the top down, joined by "/".
  std::string Path() const;
  const std::string& Tag() const { return tag; }
  void SetTag(std::string value) { tag = std::move(value); }
  /// From 0 to 31: a bit of a camera's or ray's mask.
  int Layer() const { return layer; }
  void SetLayer(int value);

  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  /// The hooks that this causes run before it returns.
  void SetActive(bool value);

  Transform& GetTransform() const { return *transform; }
  /// None for a part of a template.
  Ref<Scene> GetScene() const;
  /// Moves it to the top of the scene that no load replaces.
  void MakePersistent();

  Ref<GameObject> Parent() const { return parent; }
  Ref<GameObject> Root();
  /// With none it moves to the top of its scene.
  void SetParent(const Ref<GameObject>& newParent, Keep keep = Keep::LocalPlacement);
  /// Also true for `ancestor` itself.
  bool IsWithin(const GameObject& ancestor) const;

  /// A copy, so the loop over it may change the hierarchy.
  std::vector<Ref<GameObject>> Children() const;
  /// Good until the hierarchy changes.
  std::span<const std::shared_ptr<GameObject>> ChildrenView() const { return children; }
  int ChildCount() const { return static_cast<int>(children.size()); }
  /// Room for `count` children more than it has, such as copies made ahead that will be put below it in play.
  void MakeRoomForChildren(std::size_t count) { children.reserve(children.size() + count); }
  /// Throws for a bad index.
  Ref<GameObject> Child(int index) const;
  /// Follows "Child/Grandchild".
  Ref<GameObject> FindChild(std::string_view path) const;
  /// The least deep descendant of that name, active or not.
  Ref<GameObject> FindDescendant(std::string_view descendant) const;

  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  /// On an active object its creation and enable hooks run inside this call.
  template <class T> Ref<T> AddComponent() {
    const auto component = std::make_shared<T>();
    Attach(component);
    return component;
  }
  Ref<Component> AddComponent(const Type& type, std::string label = {});
  /// Adds a component that the caller has made and set up.
  void Attach(const std::shared_ptr<Component>& component);
  template <class T> Ref<T> GetOrAddComponent() {
    const Ref<T> found = GetComponent<T>();
    return found ? found : AddComponent<T>();
  }

  /// The transform comes first. Good until a component is added or removed.
  std::span<const std::shared_ptr<Component>> ComponentsView() const { return components; }
  Ref<Component> GetComponent(const Type& type) const { return FindComponent(type, Reach::Self, Search::All); }

  /// `T` is a component class or an interface. Searches go depth first and begin with the object itself, which counts
  /// even when it is inactive.
  template <class T> Ref<T> GetComponent() const { return First<T>(Reach::Self, Search::All); }
  template <class T> Ref<T> GetComponentInChildren(Search search = Search::Active) const {
    return First<T>(Reach::Descendants, search);
  }
  template <class T> Ref<T> GetComponentInParent(Search search = Search::Active) const {
    return First<T>(Reach::Ancestors, search);
  }
  template <class T> std::vector<Ref<T>> GetComponents() const { return Every<T>(Reach::Self, Search::All); }
  template <class T> std::vector<Ref<T>> GetComponentsInChildren(Search search = Search::Active) const {
    return Every<T>(Reach::Descendants, search);
  }
  /// Calls `each` with every `T` of `GetComponentsInChildren`, all gathered first, so that `each` may change what is
  /// found. The room they are gathered in is kept for the next such call on this thread, as a copy is spawned in play.
  template <class T, class F> void ForEachInChildren(Search search, F&& each) const {
    // Every such call shares the room, so that one that first gathers a type in play finds room that another made for
    // the same objects, as the components of a copy are told of its new parent just before it is spawned. A call from
    // within `each` takes room of its own.
    std::vector<Ref<Object>> all = TakeRoom(GatheringRoom());
    Visit(Reach::Descendants, search, [&all](Object& component) {
      if (dynamic_cast<T*>(&component))
        all.emplace_back(&component);
      return false;
    });
    for (const Ref<Object>& found : all)
      each(found.As<T>());
    GiveBackRoom(GatheringRoom(), all);
  }

  /// At the frame's end, with everything below it.
  void Destroy();
  void DestroyAfter(float seconds);
  /// The memory stays until the frame's end, so the caller may be one of its components.
  void DestroyNow();

private:
  friend class Component;
  friend class Cloner;
  friend class ComponentLoop;
  friend class Scene;
  friend class Scenes;
  friend class TemplateReader;
  friend class Transform;

  enum class Reach { Self, Descendants, Ancestors };
  using Components = std::vector<std::shared_ptr<Component>>;

  explicit GameObject(std::string name);
  /// An object in no scene, where nothing comes to life.
  static std::shared_ptr<GameObject> MakeLoose(std::string name);

  /// The room of `ForEachInChildren` on this thread.
  static std::vector<Ref<Object>>& GatheringRoom();
  /// Stops, and gives true, when `visit` does.
  bool Visit(Reach reach, Search search, FunctionRef<bool(Object&)> visit) const;
  Ref<Component> FindComponent(const Type& type, Reach reach, Search search) const;

  template <class T> Ref<T> First(Reach reach, Search search) const {
    T* found = nullptr;
    Visit(reach, search, [&found](Object& component) { return (found = dynamic_cast<T*>(&component)) != nullptr; });
    return found;
  }
  template <class T> std::vector<Ref<T>> Every(Reach reach, Search search) const {
    std::vector<Ref<T>> all;
    Visit(reach, search, [&all](Object& component) {
      if (T* found = dynamic_cast<T*>(&component))
        all.emplace_back(found);
      return false;
    });
    return all;
  }

  std::vector<std::shared_ptr<GameObject>>* Siblings() const;
  /// Changes its place without running a hook.
  void Relink(GameObject* newParent, Scene* newScene);
  void Move(GameObject* newParent, Scene* newScene, Keep keep);
  void AnnounceNewParent();
  void AnnounceChildren();
  void RefreshActive();
  void CollectActivityChanges(Components& changed);
  static void RunActivityHooks(const Components& changed);
  /// Tells the components below that are inactive and were never created that their scene has loaded.
  void TellLoadedHidden();
  void RemoveComponent(Component& component);
  void MarkTreeDestroyed();

  std::string name;
  std::string tag;
  int layer = 0;
  bool activeSelf = true;
  bool activeInHierarchy = false;
  bool ending = false;
  GameObject* parent = nullptr;
  /// Set only at the top of a hierarchy.
  Scene* scene = nullptr;
  Transform* transform = nullptr;
  std::vector<std::shared_ptr<GameObject>> children;
  Components components;

  ENGINE_TYPE(GameObject);
};

struct Placement {
  /// In the world; without them the copy keeps the original's local placement.
  std::optional<Vec3> position;
  std::optional<Quat> rotation;
  /// Overrides the original's active flag, so that a copy can be set up before it comes to life.
  std::optional<bool> active;
};

/// Copies a template or a live object, with its authored fields as they are now. References into the original point
/// into the copy. It is named after the original plus "(Clone)", and if it is active its creation and enable hooks have
/// run when this returns.
Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Ref<GameObject>& parent = {},
                            const Placement& placement = {});
Ref<Component> InstantiateOwnerOf(const Component& original, const Ref<GameObject>& parent, const Placement& placement);

/// Copies the component's whole object and gives the copy's component.
template <std::derived_from<Component> T>
Ref<T> Instantiate(const Ref<T>& original, const Ref<GameObject>& parent = {}, const Placement& placement = {}) {
  return InstantiateOwnerOf(*original, parent, placement).template As<T>();
}

} // namespace Engine
