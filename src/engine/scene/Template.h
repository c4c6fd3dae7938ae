#pragma once

#include "engine/content/Asset.h"
#include "engine/scene/GameObject.h"

namespace Engine {

/// An object file or a scene file, read into objects that are in no scene and never come to life. Copies do:
/// `Instantiate(Assets::Load<Template>("Button")->Root(), parent)`.
class Template final : public Asset {
public:
  /// `source` names the file in errors.
  static std::shared_ptr<Template> Read(const Json& json, std::string_view source);

  /// For a scene file, an object whose children are the scene's.
  Ref<GameObject> Root() const { return root; }
  bool IsScene() const { return isScene; }

private:
  std::shared_ptr<GameObject> root;
  bool isScene = false;
  /// The files that it places live as long as it does, so that another file that places them finds them read.
  std::vector<std::shared_ptr<const Template>> placed;

  ENGINE_TYPE(Template);
};

/// The object that a content reference names as seen from `from` ("Label", "../Door/Knob"), or none. Throws when two
/// are equally near.
Ref<GameObject> ResolvePath(GameObject& from, std::string_view path);

/// The component of `object` that "Class" or "Class#label" names, or none.
Ref<Component> ResolveComponent(const GameObject& object, std::string_view name);

} // namespace Engine
