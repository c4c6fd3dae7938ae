/*
 * Turns the names in content into objects, assets and colours. Without a colon, a reference means
 * an object or its component of the wanted type; with one, as in "Title:Text", it picks the
 * component named after the colon. Locate finds the object, either in a template or starting at
 * `from`.
 */
#include "engine/content/AssetResolver.h"

#include "engine/content/Assets.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

#include <fmt/format.h>

namespace Engine {
namespace {

/// The colours that content may call by name.
class Palette final : public Asset {
public:
  std::map<std::string, Color> colors;

  ENGINE_TYPE(Palette);
};

ENGINE_REGISTER(Palette, type) {
  type.Base<Asset>().Field("colors", &Palette::colors);
}

} // namespace

Object& AssetResolver::FindObject(std::string_view reference, const Type& wanted) const {
  if (wanted.Is<Asset>()) {
    // The caller gets a bare reference, so the asset is pinned to keep Unload from letting go of
    // it. Load must come first, since Pin looks only at assets that the cache holds.
    const std::shared_ptr<Asset> asset = Assets::Load(reference, wanted);
    Assets::Pin(*asset);
    return *asset;
  }

  const std::size_t colon = reference.find(':');
  GameObject& object = Locate(reference.substr(0, colon));
  if (colon == std::string_view::npos && wanted.IsInstance(object))
    return object;

  const bool named = colon != std::string_view::npos;
  const Ref<Component> component =
      named ? ResolveComponent(object, reference.substr(colon + 1)) : object.GetComponent(wanted);
  if (!component)
    throw KeyNotFoundException(
        fmt::format("{} has no {}", object.Name(), named ? reference.substr(colon + 1) : wanted.Name()));
  if (!wanted.IsInstance(*component))
    throw KeyNotFoundException(fmt::format("\"{}\" is not a {}", reference, wanted.Name()));
  return *component;
}

GameObject& AssetResolver::Locate(std::string_view path) const {
  if (path.starts_with('@')) {
    const auto file = Assets::Load<Template>(path.substr(1));
    // Pinned because the returned root belongs to the template.
    Assets::Pin(*file);
    return *file->Root();
  }
  if (!from)
    throw KeyNotFoundException(fmt::format("an asset can only refer to a template, as \"@{}\"", path));
  const Ref<GameObject> found = ResolvePath(*from, path);
  if (!found)
    throw KeyNotFoundException(fmt::format("there is no object \"{}\"", path));
  return *found;
}

std::shared_ptr<Object> AssetResolver::LoadAsset(std::string_view key, const Type& wanted) const {
  // Share leaves ownership to whoever receives the pointer; it does not make the cache hold the
  // asset.
  return Assets::Share(key, wanted);
}

Color AssetResolver::FindColor(std::string_view name) const {
  // These three come before the palette, so it cannot redefine them.
  if (name == "white" || name == "black" || name == "clear")
    return name == "white" ? Color::White() : name == "black" ? Color::Black() : Color::Clear();
  if (const auto palette = Assets::TryLoad<Palette>("Palette"))
    if (const auto found = palette->colors.find(std::string(name)); found != palette->colors.end())
      return found->second;
  throw KeyNotFoundException(fmt::format("there is no colour \"{}\"", name));
}

} // namespace Engine
