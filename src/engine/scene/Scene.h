#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/System.h"

namespace Engine {

/// Objects that are loaded and unloaded together.
class Scene final : public Object {
public:
  explicit Scene(std::string name) : name(std::move(name)) {}

  /// Its file's name.
  const std::string& Name() const { return name; }
  std::vector<Ref<GameObject>> Roots() const { return {roots.begin(), roots.end()}; }

private:
  friend class GameObject;
  friend class Scenes;

  std::string name;
  std::vector<std::shared_ptr<GameObject>> roots;
};

enum class SceneMode { Single, Additive };

/// The loaded scenes, and searches across them. The persistent scene is always among them.
class Scenes final : public System {
public:
  Scenes();

  /// Where objects without a parent go: the last scene loaded singly, at first an empty one without a name.
  static Ref<Scene> Active();
  /// Without the persistent one.
  static std::vector<Ref<Scene>> Loaded();
  static Ref<Scene> FindScene(std::string_view name);
  /// Game time since the last single load.
  static double TimeSinceLoad();

  /// Loads and unloads happen on a later frame, in the order they were asked for. A load has run its objects' creation,
  /// enable and start hooks when it ends.
  static Task<Ref<Scene>> Load(std::string key, SceneMode mode = SceneMode::Single);
  static Task<> Unload(Ref<Scene> scene);
  /// For the first scene and for tests.
  static Ref<Scene> LoadNow(std::string_view key, SceneMode mode = SceneMode::Single);

  /// The objects at the top of every scene, the persistent one last.
  static std::vector<Ref<GameObject>> Roots();
  /// By name, or by a path whose first name may be at any depth.
  static Ref<GameObject> FindObject(std::string_view path, Search search = Search::Active);
  static std::vector<Ref<GameObject>> FindAllWithTag(std::string_view tag, Search search = Search::Active);

  template <class T> static Ref<T> Find(Search search = Search::Active) {
    T* found = nullptr;
    VisitComponents(search, [&found](Object& component) { return (found = dynamic_cast<T*>(&component)) != nullptr; });
    return found;
  }
  template <class T> static std::vector<Ref<T>> FindAll(Search search = Search::Active) {
    std::vector<Ref<T>> all;
    VisitComponents(search, [&all](Object& component) {
      if (T* found = dynamic_cast<T*>(&component))
        all.emplace_back(found);
      return false;
    });
    return all;
  }

  static std::size_t ObjectCount();
  /// How many scenes have been loaded so far, so that a system can tell a new one cheaply in every frame.
  static std::int64_t LoadCount() { return Instance().loads; }

private:
  friend class Application;
  friend class GameObject;

  static Scenes& Instance();
  static void VisitComponents(Search search, FunctionRef<bool(Object&)> visit);
  static void VisitObjects(Search search, FunctionRef<void(GameObject&)> visit);
  /// Ends when the operations asked for earlier have, and no sooner than the next frame.
  static Task<> WaitForTurn(TaskBase previous);
  Task<Ref<Scene>> LoadAfter(TaskBase previous, std::string key, SceneMode mode);
  Task<> UnloadAfter(TaskBase previous, Ref<Scene> scene);
  void Remove(Scene& scene);
  static void DestroyRoots(Scene& scene);
  void DestroyEverything();

  std::vector<std::shared_ptr<Scene>> loaded;
  std::shared_ptr<Scene> persistent;
  TaskBase lastOperation;
  double loadedAt = 0;
  std::int64_t loads = 0;

  ENGINE_TYPE(Scenes);
};

} // namespace Engine
