/*
 * Reads the JSON of an object or scene file into a loose hierarchy, and resolves the names by
 * which content refers to objects and components. Reading takes two passes: `Build`, `Apply` and
 * `AddComponent` call each other to make all objects and components, noting each component's JSON
 * in `unread`, and `ReadComponent` then fills in the fields. Another file that is placed inside
 * this one is cloned into position and changed by the members written beside it. `ResolvePath` and
 * `ResolveComponent` also serve callers outside the reader.
 */
#include "engine/scene/Template.h"

#include "engine/content/AssetResolver.h"
#include "engine/content/Assets.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Cloner.h"
#include "engine/scene/Transform.h"

#include <cctype>
#include <fmt/format.h>

namespace Engine {
namespace {

/// The least deep object of that name in or below `top`.
GameObject* Nearest(GameObject& top, std::string_view name, bool includingTop) {
  // The top wins over everything below it. After that the search goes level by level and throws
  // only for two matches on the same level: one "Knob" among the children is found even if two
  // more lie deeper.
  if (includingTop && top.Name() == name)
    return &top;
  for (std::vector<GameObject*> level{&top}; !level.empty();) {
    std::vector<GameObject*> below;
    GameObject* found = nullptr;
    for (const GameObject* object : level) {
      for (const auto& child : object->ChildrenView()) {
        if (child->Name() == name && found)
          throw KeyNotFoundException(fmt::format("\"{}\" may be {} or {}", name, found->Path(), child->Path()));
        if (child->Name() == name)
          found = child.get();
        below.push_back(child.get());
      }
    }
    if (found)
      return found;
    level = std::move(below);
  }
  return nullptr;
}

// "Door#left" gives "Door" and "left"; "Door" alone gives an empty label. Both parts are views
// into `name` and must not outlive it.
std::pair<std::string_view, std::string_view> SplitLabel(std::string_view name) {
  const std::size_t hash = name.find('#');
  return {name.substr(0, hash), hash == std::string_view::npos ? "" : name.substr(hash + 1)};
}

} // namespace

/// Builds a file's hierarchy first and reads its components' fields afterwards, when every name can be resolved.
class TemplateReader {
public:
  explicit TemplateReader(std::string_view source) : options{.source = source, .strict = true} {}

  std::shared_ptr<GameObject> Read(const Json& json, bool& isScene) {
    const JsonReader top(json, options);
    const std::string name = std::filesystem::path(options.source).stem();
    std::shared_ptr<GameObject> root;
    // The presence of "objects" alone makes a file a scene.
    isScene = top.Member("objects").has_value();
    if (isScene) {
      root = GameObject::MakeLoose(name);
      top.ForEachMember([&](const std::string& member, const JsonReader& value) {
        if (member == "objects")
          AddChildren(value, *root);
        else if (member != "key" && member != "labels")
          value.Fail("a scene has only \"objects\"");
      });
    } else {
      root = Build(top, nullptr);
      // Without a name of its own the object takes the file's: "ui/Button.json" gives "Button". It
      // would otherwise keep "Object" or the name copied from a placed template.
      if (!top.Member("name"))
        root->SetName(name);
    }
    // Reading fields adds nothing to `unread`, so the list is stable during this loop.
    for (const Unread& entry : unread)
      ReadComponent(entry);
    return root;
  }

  /// Each file that this one places, read once for all its places.
  std::vector<std::shared_ptr<const Template>> placedFiles;

private:
  // Decides which members `Apply` accepts: "key" and "labels" only at the top of a file, and
  // "template" anywhere but in an override.
  enum class Role { Top, Child, Override };

  // `fields` points into the JSON given to `Read`, which must stay alive until the second pass is
  // over.
  struct Unread {
    Ref<Component> component;
    const Json* fields;
    std::string path;
  };

  /// Runs a step whose errors do not know where in the file they arose.
  template <class Step> static auto Located(const JsonReader& place, Step step) {
    // The message is raised again through `place`, so a failure inside a placed file is reported
    // at the member that places it.
    try {
      return step();
    } catch (const std::exception& exception) {
      place.Fail(exception.what());
    }
  }

  std::shared_ptr<GameObject> Build(const JsonReader& reader, GameObject* parent) {
    std::shared_ptr<GameObject> object;
    if (const auto placed = reader.Member("template")) {
      const auto file = Located(*placed, [&] { return Assets::Share<Template>(placed->Text()); });
      // The copy is made first and `Apply` runs on it afterwards, so this file's members win over
      // those of the placed template.
      object = Cloner(*file->Root(), parent, nullptr).Copy();
      if (std::ranges::find(placedFiles, file) == placedFiles.end())
        placedFiles.push_back(file);
    } else {
      object = GameObject::MakeLoose("Object");
      object->Relink(parent, nullptr);
    }
    Apply(reader, *object, parent ? Role::Child : Role::Top);
    return object;
  }

  void AddChildren(const JsonReader& list, GameObject& parent) {
    for (std::size_t i = 0; i < list.Size(); ++i)
      Build(list[i], &parent);
    // Announced once for the whole list, when all the children and what is below them have been
    // built.
    parent.AnnounceChildren();
  }

  void Apply(const JsonReader& reader, GameObject& object, Role role) {
    // Overrides mean what the placed template holds, so they come before the children that are added to it.
    if (const auto overrides = reader.Member("overrides"))
      overrides->ForEachMember([&](const std::string& path, const JsonReader& changes) {
        // The "./" ties the path to `object`: "Door/Knob" is sought only below it. Without the
        // prefix, `ResolvePath` would go on to search the ancestors and could change an object
        // outside the placed template.
        const Ref<GameObject> inner = Located(changes, [&] { return ResolvePath(object, "./" + path); });
        if (!inner)
          changes.Fail(fmt::format("{} holds no such object", object.Name()));
        Apply(changes, *inner, Role::Override);
      });

    // Members dealt with elsewhere pass through the last test without effect. Any other unknown
    // name fails, so a misspelt "postion" is reported instead of ignored.
    reader.ForEachMember([&](const std::string& member, const JsonReader& value) {
      if (member == "name")
        object.name = value.Text();
      else if (member == "tag")
        object.tag = value.Text();
      else if (member == "layer")
        object.layer = static_cast<int>(value.Integer(0, 31));
      else if (member == "active")
        object.activeSelf = value.Bool();
      else if (member == "position")
        object.transform->SetLocalPosition(value.As<Vec3>());
      else if (member == "rotation")
        object.transform->SetLocalEulerAngles(value.As<Vec3>());
      else if (member == "scale")
        object.transform->SetLocalScale(value.As<Vec3>());
      else if (member == "rect")
        AddComponent("RectTransform", value, object);
      else if (!member.empty() && std::isupper(static_cast<unsigned char>(member[0])))
        AddComponent(member, value, object);
      else if (member != "children" && member != "overrides" && !(member == "template" && role != Role::Override) &&
               !((member == "key" || member == "labels") && role == Role::Top))
        value.Fail("an object has no such member, and a component's name begins with a capital");
    });

    if (const auto children = reader.Member("children"))
      AddChildren(*children, object);
  }

  void AddComponent(std::string_view name, const JsonReader& fields, GameObject& object) {
    const auto [className, label] = SplitLabel(name);
    const Type* type = Located(fields, [className] { return TypeRegistry::Global().Find(className); });
    if (!type || !type->Is<Component>())
      fields.Fail("there is no such component");

    Ref<Component> component;
    // A component of exactly this type and label is reused, so an override changes the copied
    // component and does not add a second one. A derived type does not count as the same.
    for (const auto& present : object.components)
      if (&present->GetType() == type && present->instanceLabel == label)
        component = present;

    // A null value removes the component, as in "Door#left": null, and is an error if there is
    // none.
    if (fields.IsNull()) {
      if (!component)
        fields.Fail("there is no such component to remove");
      return object.RemoveComponent(*component);
    }
    if (!component)
      component = Located(fields, [&] { return object.AddComponent(*type, std::string(label)); });
    // Only noted here, because the fields may name objects that have not been built yet.
    unread.push_back({component, &fields.Node(), fields.Path()});
  }

  void ReadComponent(const Unread& entry) const {
    // Made anew for each component, since references are resolved as seen from its owner.
    const AssetResolver resolver(&entry.component->Owner());
    ReadOptions resolving = options;
    resolving.resolver = &resolver;
    const JsonReader reader(*entry.fields, resolving, entry.path);
    try {
      // A `JsonException` passes through unchanged. Other errors, such as one thrown by a setter,
      // are given the place of the component in the file.
      ReadFields(reader, *entry.component);
    } catch (const JsonException&) {
      throw;
    } catch (const std::exception& refusal) {
      reader.Fail(refusal.what());
    }
  }

  ReadOptions options;
  std::vector<Unread> unread;
};

ENGINE_REGISTER(Template, type) {
  type.Base<Asset>();
}

std::shared_ptr<Template> Template::Read(const Json& json, std::string_view source) {
  auto file = std::make_shared<Template>();
  TemplateReader reader(source);
  file->root = reader.Read(json, file->isScene);
  // Taken over from the reader, which ends with this call; the new template then keeps the placed
  // files alive.
  file->placed = std::move(reader.placedFiles);
  return file;
}

// "../Door/Knob" goes to the parent, then to the nearest "Door" at any depth below it, then to the
// nearest "Knob" below that. A leading slash starts at the root, and an empty part further on, as
// in "A//B", changes nothing.
Ref<GameObject> ResolvePath(GameObject& from, std::string_view path) {
  GameObject* at = &from;
  bool anchored = false;
  for (const auto part : path | std::views::split('/')) {
    const std::string_view name(part.begin(), part.end());
    if (name.empty()) {
      at = anchored ? at : from.Root().Get();
    } else if (name == "..") {
      at = at->Parent().Get();
    } else if (name != "." && anchored) {
      at = Nearest(*at, name, false);
    } else if (name != ".") {
      at = nullptr;
      // A path that starts with a name widens its search: first `from` and all below it, then the
      // parent and all below that, and so on up. A "Label" inside the object therefore wins over
      // one beside it.
      for (GameObject* scope = &from; scope && !at; scope = scope->Parent().Get())
        at = Nearest(*scope, name, true);
    }
    // Reached when a name has no match or ".." leads above the top. The next part would otherwise
    // follow a null pointer.
    if (!at)
      break;
    anchored = true;
  }
  return at;
}

Ref<Component> ResolveComponent(const GameObject& object, std::string_view name) {
  const auto [className, label] = SplitLabel(name);
  const Type* type = TypeRegistry::Global().Find(className);
  if (!type)
    return {};
  // "Class" first looks for an instance without a label, derived types included, and then settles
  // for whatever `GetComponent` finds by type. "Class#label" has no such second try.
  for (const auto& component : object.ComponentsView())
    if (component->InstanceLabel() == label && type->IsInstance(*component))
      return component;
  return label.empty() ? object.GetComponent(*type) : nullptr;
}

} // namespace Engine
