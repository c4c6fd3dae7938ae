/*
 * Keeps the loaded scenes and a persistent one, loads and unloads them in turn, and searches their
 * objects. `Load` and `Unload` chain each request to `lastOperation`, so its turn comes after the
 * earlier ones have settled and a frame has passed; `LoadNow` or `Remove` then does the work in
 * one go. `loaded` always holds at least one scene, because `Remove` puts an unnamed one into an
 * emptied list, and `Active` relies on that. The searches walk a copy of the root lists taken by
 * `Roots`.
 */
#include "engine/scene/Scene.h"

#include "engine/content/Assets.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"
#include "engine/scene/Cloner.h"
#include "engine/scene/ComponentLoop.h"
#include "engine/scene/Template.h"

#include <fmt/format.h>

namespace Engine {
namespace {

// Parents are visited before their children. With `Search::Active` an inactive object ends the
// walk of its whole branch.
void VisitTree(GameObject& object, Search search, FunctionRef<void(GameObject&)> visit) {
  if (search == Search::Active && !object.ActiveInHierarchy())
    return;
  visit(object);
  for (const auto& child : object.ChildrenView())
    VisitTree(*child, search, visit);
}

} // namespace

ENGINE_REGISTER(Scenes, type) {
  type.Base<System>();
}

Scenes::Scenes() : loaded{std::make_shared<Scene>("")}, persistent(std::make_shared<Scene>("Persistent")) {}

Scenes& Scenes::Instance() {
  return App().Get<Scenes>();
}

// The front is the oldest scene still loaded. Additive loads append behind it, and when it is
// unloaded the next one takes its place.
Ref<Scene> Scenes::Active() {
  return Instance().loaded.front();
}

std::vector<Ref<Scene>> Scenes::Loaded() {
  return {Instance().loaded.begin(), Instance().loaded.end()};
}

Ref<Scene> Scenes::FindScene(std::string_view name) {
  for (const auto& scene : Instance().loaded)
    if (scene->name == name)
      return scene;
  return {};
}

double Scenes::TimeSinceLoad() {
  return Time::Now() - Instance().loadedAt;
}

Task<Ref<Scene>> Scenes::Load(std::string key, SceneMode mode) {
  Scenes& scenes = Instance();
  // The key is moved into the coroutine, which holds it by value, because it is used only frames
  // later.
  const Task<Ref<Scene>> load = scenes.LoadAfter(scenes.lastOperation, std::move(key), mode);
  scenes.lastOperation = WhenAny(load);
  return load;
}

Task<> Scenes::Unload(Ref<Scene> scene) {
  Scenes& scenes = Instance();
  const Task<> unload = scenes.UnloadAfter(scenes.lastOperation, std::move(scene));
  scenes.lastOperation = WhenAny(unload);
  return unload;
}

Task<> Scenes::WaitForTurn(TaskBase previous) {
  co_await previous.Settled();
  co_await NextFrame();
}

Task<Ref<Scene>> Scenes::LoadAfter(TaskBase previous, std::string key, SceneMode mode) {
  co_await WaitForTurn(std::move(previous));
  co_return LoadNow(key, mode);
}

Task<> Scenes::UnloadAfter(TaskBase previous, Ref<Scene> scene) {
  co_await WaitForTurn(std::move(previous));
  // Looked at only when the turn comes: an empty reference makes the unload do nothing.
  if (scene)
    Remove(*scene);
}

Ref<Scene> Scenes::LoadNow(std::string_view key, SceneMode mode) {
  // The scene keeps what it needs of its file, which is read again for its next load.
  const auto file = Assets::Share<Template>(key);
  // Checked before `loaded` is touched, so a file of the wrong kind leaves the current scenes as
  // they were.
  if (!file->IsScene())
    throw InvalidOperationException(fmt::format("\"{}\" is not a scene.", key));
  const Cloner cloner(*file->Root(), nullptr, nullptr);

  Scenes& scenes = Instance();
  const auto scene = std::make_shared<Scene>(file->Name());
  // A copy, because `Remove` erases from `loaded` during the loop below.
  const std::vector<Ref<Scene>> earlier = Loaded();
  // Added before the old scenes go. From [A] the list becomes [A, B] and then [B]; adding B after
  // the removal would give ["", B], with the unnamed scene as the active one.
  scenes.loaded.push_back(scene);
  if (mode == SceneMode::Single) {
    for (const Ref<Scene>& replaced : earlier)
      scenes.Remove(*replaced);
    scenes.loadedAt = Time::Now();
  }

  // The copied root only holds the scene's objects together. Its children become the roots.
  for (const Ref<GameObject>& root : cloner.Copy()->Children()) {
    root->Relink(nullptr, scene.get());
    root->AnnounceNewParent();
  }
  // Changes are collected from all roots before the first hook runs, so hooks that add or destroy
  // roots cannot disturb this walk.
  GameObject::Components activated;
  for (const auto& root : scene->roots)
    root->CollectActivityChanges(activated);
  GameObject::RunActivityHooks(activated);
  ComponentLoop::Instance().RunStarts();
  // Start hooks have run by now and may have destroyed roots, hence the copied list and the check
  // of each entry.
  for (const Ref<GameObject>& root : scene->Roots())
    if (root)
      root->TellLoadedHidden();
  ++scenes.loads;
  return scene;
}

void Scenes::DestroyRoots(Scene& scene) {
  // Repeated until the list is empty, since a destruction hook may add roots. Each pass goes over
  // a copy, and skips a root that is gone already or that a hook has moved to another scene.
  while (!scene.roots.empty())
    for (const Ref<GameObject>& root : scene.Roots())
      if (root && root->scene == &scene)
        root->DestroyNow();
}

void Scenes::Remove(Scene& scene) {
  DestroyRoots(scene);
  std::erase_if(loaded, [&scene](const auto& other) { return other.get() == &scene; });
  if (loaded.empty())
    loaded.push_back(std::make_shared<Scene>(""));
}

void Scenes::DestroyEverything() {
  // Destruction hooks may make objects of their own.
  while (!Roots().empty()) {
    // The persistent scene is emptied last, so its objects outlast the others within a pass.
    for (const auto& scene : loaded | std::views::reverse)
      DestroyRoots(*scene);
    DestroyRoots(*persistent);
  }
}

std::vector<Ref<GameObject>> Scenes::Roots() {
  const Scenes& scenes = Instance();
  std::vector<Ref<GameObject>> roots;
  for (const auto& scene : scenes.loaded)
    roots.insert(roots.end(), scene->roots.begin(), scene->roots.end());
  roots.insert(roots.end(), scenes.persistent->roots.begin(), scenes.persistent->roots.end());
  return roots;
}

void Scenes::VisitObjects(Search search, FunctionRef<void(GameObject&)> visit) {
  for (const Ref<GameObject>& root : Roots())
    VisitTree(*root, search, visit);
}

void Scenes::VisitComponents(Search search, FunctionRef<bool(Object&)> visit) {
  for (const Ref<GameObject>& root : Roots())
    if ((search == Search::All || root->ActiveInHierarchy()) &&
        root->Visit(GameObject::Reach::Descendants, search, visit))
      return;
}

Ref<GameObject> Scenes::FindObject(std::string_view path, Search search) {
  // For "Door/Knob" each visited "Door" is asked for its child "Knob". A "Door" without one does
  // not end the search, so a later "Door" can still match. The end is tested for activity itself,
  // since it may be inactive below an active "Door".
  const std::size_t slash = path.find('/');
  Ref<GameObject> found;
  VisitObjects(search, [&](GameObject& object) {
    if (found || object.Name() != path.substr(0, slash))
      return;
    const Ref<GameObject> end = slash == std::string_view::npos ? &object : object.FindChild(path.substr(slash + 1));
    if (end && (search == Search::All || end->ActiveInHierarchy()))
      found = end;
  });
  return found;
}

std::vector<Ref<GameObject>> Scenes::FindAllWithTag(std::string_view tag, Search search) {
  std::vector<Ref<GameObject>> found;
  VisitObjects(search, [&](GameObject& object) {
    if (object.Tag() == tag)
      found.emplace_back(&object);
  });
  return found;
}

std::size_t Scenes::ObjectCount() {
  std::size_t count = 0;
  VisitObjects(Search::All, [&count](GameObject&) { ++count; });
  return count;
}

} // namespace Engine
