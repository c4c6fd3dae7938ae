/*
 * Turns a file path or a content key into an object in the scene, switches named parts of it off
 * and on, and sets animator triggers. Templates are built inactive, so those switches apply before
 * the content first becomes active, while a mesh or sprite is put on a new object with a matching
 * renderer. Last, a camera is made to frame the models, unless some camera has no target texture.
 */
#include "app/game/Preview.h"

#include "engine/animation/Animator.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/layout/SafeAreaFitter.h"
#include "engine/content/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/model/Geometry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Files.h"

using namespace Engine;

namespace Kivo4 {
namespace {

Ref<GameObject> PlaceTemplate(const Template& content) {
  Ref<GameObject> canvas;
  // A root with a RectTransform but no Canvas gets a canvas made for it here. For other roots the
  // reference stays null, and they are instantiated without a parent.
  if (content.Root()->GetComponent<RectTransform>() && !content.Root()->GetComponent<Canvas>()) {
    canvas = GameObject::Create("Preview canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    // From here on the variable refers to the child, so the content lands under the safe area
    // fitter and not directly on the canvas.
    canvas = GameObject::Create("Offset", canvas);
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<SafeAreaFitter>();
  }
  return Instantiate(content.Root(), canvas, {.active = false});
}

/// The object is left inactive if it may hold others.
Ref<GameObject> Place(const std::string& subject) {
  // A file wins over a content key of the same spelling. Its text is supplied as "Preview.json"
  // and loaded by the name without the extension.
  if (Files::Exists(subject)) {
    Assets::Supply("Preview.json", Files::Read(subject));
    return PlaceTemplate(*Assets::Load<Template>("Preview"));
  }
  const auto entries = Assets::GetCatalogue().WithKey(subject);
  if (entries.empty())
    throw KeyNotFoundException(fmt::format("\"{}\" is neither a file nor a key of the content.", subject));
  // Several entries can share a key. The ".json" one is preferred, and without it the first entry
  // is loaded.
  const CatalogueEntry* json = Assets::GetCatalogue().Find(subject, ".json");
  const std::shared_ptr<Asset> asset = Assets::LoadAny(json ? *json : *entries.front());
  if (const auto content = std::dynamic_pointer_cast<Template>(asset))
    return PlaceTemplate(*content);

  const Ref<GameObject> object = GameObject::Create(subject);
  if (const auto mesh = std::dynamic_pointer_cast<Mesh>(asset))
    object->AddComponent<MeshRenderer>()->SetMesh(mesh);
  else if (const auto sprite = std::dynamic_pointer_cast<Sprite>(asset))
    object->AddComponent<SpriteRenderer>()->SetSprite(sprite);
  else
    throw ArgumentException(fmt::format("\"{}\" is nothing that can be shown.", subject));
  return object;
}

Ref<GameObject> Named(GameObject& root, std::string_view path) {
  if (const Ref<GameObject> found = ResolvePath(root, path))
    return found;
  throw KeyNotFoundException(fmt::format("The preview has no object \"{}\".", path));
}

void FrameModels(float turn) {
  std::vector<Vec3> points;
  for (const auto& renderer : Scenes::FindAll<MeshRenderer>())
    if (renderer->GetMesh())
      for (const Geometry::Vertex& vertex : renderer->GetMesh()->Baked()->vertices)
        points.push_back(renderer->GetTransform().TransformPoint(vertex.position));

  const Ref<Camera> camera = GameObject::Create("Preview camera")->AddComponent<Camera>();
  camera->Owner().SetTag("MainCamera");
  camera->fieldOfView = 25;
  const Quat rotation = points.empty() ? NoRotation : FromEuler({18, -turn, 0});
  if (points.empty())
    points = {Vec3(-0.6f, -0.6f, 0), Vec3(0.6f, 0.6f, 0)};
  // The points are turned into the camera's own axes, so the box is aligned with the view and not
  // with the world.
  Vec3 min(INFINITY), max(-INFINITY);
  for (const Vec3& point : points) {
    min = glm::min(min, glm::conjugate(rotation) * point);
    max = glm::max(max, glm::conjugate(rotation) * point);
  }
  const Vec3 half = (max - min) / 2.f;
  // Height, or width divided by the aspect, decides, whichever is larger. Without models half is
  // 0.6 by 0.6 by 0, so at an aspect of 1 or more this is 1.05 * 0.6 / tan(12.5°), about 2.84,
  // plus the near plane.
  const float distance =
      1.05f * std::max(half.y, half.x / camera->Aspect()) / std::tan(glm::radians(camera->fieldOfView) / 2) +
      half.z / 2 + camera->nearClipPlane;
  camera->GetTransform().SetRotation(rotation);
  camera->GetTransform().SetPosition(rotation * (min + half - Vec3(0, 0, distance)));
}

} // namespace

void ShowPreview(const PreviewOptions& options) {
  const Ref<GameObject> root = Place(options.subject);
  // Hiding comes first, so a name in both lists ends up shown.
  for (const std::string& name : options.hide)
    Named(*root, name)->SetActive(false);
  for (const std::string& name : options.show)
    Named(*root, name)->SetActive(true);
  root->SetActive(true);
  for (const auto& animator : Scenes::FindAll<Animator>())
    for (const AnimatorParameter& parameter : animator->Parameters())
      if (std::ranges::count(options.triggers, parameter.name))
        animator->SetTrigger(parameter.name);

  // This also holds when there is no camera at all.
  if (std::ranges::all_of(Scenes::FindAll<Camera>(),
                          [](const auto& camera) { return camera->targetTexture != nullptr; }))
    FrameModels(options.turn);
}

} // namespace Kivo4
