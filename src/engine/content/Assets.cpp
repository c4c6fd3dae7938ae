/*
 * Loads assets and caches them by key and extension. The wanted type decides the extension, the
 * catalogue gives the entry, and LoadEntry reads it or returns the living copy. A cache entry has
 * a weak pointer, `known`, to what still lives, and a strong one, `held`, for what Load keeps;
 * Share leaves `held` as it was. Unload, Pin and Held look at `held` alone. AnnounceUnloading has
 * to run before ShutDown, which empties the cache it walks through.
 */
#include "engine/content/Assets.h"

#include "engine/base/Log.h"
#include "engine/content/AssetResolver.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"
#include "engine/scene/Template.h"
#include "engine/storage/Files.h"

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

std::shared_ptr<Asset> ReadJsonAsset(const AssetFile& file) {
  const Json json = ParseJson(file.bytes, file.source);
  const AssetResolver resolver;
  const ReadOptions options{.source = file.source, .strict = true, .resolver = &resolver};
  const JsonReader reader(json, options);
  const auto typeName = reader.Member("type");
  // A file without "type" is read as a template; naming Template as the type is refused below.
  if (!typeName)
    return Template::Read(json, file.source);

  const Type* type = TypeRegistry::Global().Find(typeName->Text());
  if (!type || !type->Is<Asset>() || type->IsAbstract() || type->Is<Template>())
    typeName->Fail(fmt::format("there is no kind of asset \"{}\"", typeName->Text()));
  const auto asset = std::static_pointer_cast<Asset>(type->Create());
  ReadFields(reader, *asset, {"type", type->FindField("key") ? "" : "key", "labels"});
  return asset;
}

constexpr AssetFormat JsonFormat{".json", &ReadJsonAsset};

const AssetFormat& FormatOf(const Type& type) {
  const auto* declared = type.Declaration<AssetFormat>();
  return declared ? *declared : JsonFormat;
}

} // namespace

ENGINE_REGISTER(Asset, type) {
  type.Base<Object>();
}
ENGINE_REGISTER(Assets, type) {
  type.Base<System>();
}

Assets::Assets()
    // They are read while the window opens, sharing nothing with the game until they are handed over.
    : reading(std::async(std::launch::async, [files = App().Settings().catalogues] {
        Catalogue read;
        for (const std::filesystem::path& file : files)
          read.AddFile(file);
        return read;
      })) {}

Assets& Assets::Instance() {
  return App().Get<Assets>();
}

Catalogue& Assets::GetCatalogue() {
  Assets& assets = Instance();
  // The first look waits for the reading to finish. get() works only once, even if it throws, so
  // the outcome is kept in `catalogue` or `unreadable`.
  if (assets.reading.valid()) {
    try {
      assets.catalogue = assets.reading.get();
    } catch (...) {
      assets.unreadable = std::current_exception();
    }
  }
  // Every look at a catalogue that could not be read fails as the first did.
  if (assets.unreadable)
    std::rethrow_exception(assets.unreadable);
  return assets.catalogue;
}

const CatalogueEntry* Assets::Find(std::string_view key, const Type& type) {
  return GetCatalogue().Find(key, FormatOf(type).extension);
}

std::shared_ptr<Asset> Assets::Load(std::string_view key, const Type& type) {
  return Load(key, type, true);
}

std::shared_ptr<Asset> Assets::Share(std::string_view key, const Type& type) {
  return Load(key, type, false);
}

std::shared_ptr<Asset> Assets::Load(std::string_view key, const Type& type, bool keep) {
  const CatalogueEntry* entry = Find(key, type);
  if (!entry)
    throw KeyNotFoundException(fmt::format("There is no {} with the key \"{}\".", type.Name(), key));
  std::shared_ptr<Asset> asset = LoadEntry(*entry, &FormatOf(type), keep);
  // Types without a format of their own share ".json", so a key can lead to an asset of another
  // class.
  if (!type.IsInstance(*asset))
    throw InvalidOperationException(
        fmt::format("\"{}\" is a {}, not a {}.", key, asset->GetType().Name(), type.Name()));
  return asset;
}

std::shared_ptr<Asset> Assets::LoadAny(const CatalogueEntry& entry) {
  const std::string extension = entry.Extension();
  if (extension == JsonFormat.extension)
    return LoadEntry(entry, &JsonFormat);
  // Goes by the extension alone; null means that no type declares it.
  for (const Type* type : TypeRegistry::Global().Types())
    if (const auto* format = type->Declaration<AssetFormat>(); format && format->extension == extension)
      return LoadEntry(entry, format);
  return nullptr;
}

std::shared_ptr<Asset> Assets::LoadEntry(const CatalogueEntry& entry, const AssetFormat* format, bool keep) {
  Cached& cached = Instance().cache[{entry.key, entry.Extension()}];
  // An asset obtained through Share is found here as long as someone uses it, and a later Load
  // makes the cache hold it too.
  if (std::shared_ptr<Asset> known = cached.known.lock()) {
    if (keep)
      cached.held = known;
    return known;
  }
  // Already set if loading this asset has led back to it, as when one asset loads a second that
  // loads the first.
  if (std::exchange(cached.loading, true))
    throw InvalidOperationException(fmt::format("{} needs itself to load.", entry.path));

  std::shared_ptr<Asset> asset;
  try {
    // The bytes are a temporary that lasts until `load` returns, so a loader must copy what it
    // keeps.
    asset = format->load({entry.path, ReadBytes(entry)});
  } catch (...) {
    // Otherwise the next try would be taken for a cycle.
    cached.loading = false;
    throw;
  }
  cached.loading = false;
  cached.known = asset;
  cached.held = keep ? asset : nullptr;
  asset->assetName = entry.Name();
  asset->assetKey = entry.key;
  // Comes last, so that an OnLoaded that asks for this key gets this asset instead of a cycle
  // error.
  asset->OnLoaded();
  return asset;
}

std::string Assets::ReadBytes(const CatalogueEntry& entry) {
  return entry.bytes ? *entry.bytes : Files::Read(entry.file);
}

Assets::Cached* Assets::FindCached(const Asset& asset) {
  // An empty extension sorts before the others, so this starts at the first entry with the key and
  // walks through its extensions.
  for (auto at = cache.lower_bound({asset.Key(), ""}); at != cache.end() && at->first.first == asset.Key(); ++at)
    if (at->second.held.get() == &asset)
      return &at->second;
  return nullptr;
}

void Assets::Unload(const Asset& asset) {
  // The cache lets go first, and the exchanged pointer keeps the asset alive through OnUnloaded;
  // after that it lives only if others share it.
  if (Cached* cached = Instance().FindCached(asset); cached && !cached->pinned)
    std::exchange(cached->held, nullptr)->OnUnloaded();
}

void Assets::Pin(const Asset& asset) {
  if (Cached* cached = Instance().FindCached(asset))
    cached->pinned = true;
}

std::vector<std::string> Assets::Held() {
  std::vector<std::string> held;
  for (const auto& [name, cached] : Instance().cache)
    if (cached.held)
      held.push_back(name.first + name.second);
  return held;
}

void Assets::Supply(std::string_view path, std::string bytes, std::vector<std::string> labels) {
  constexpr std::string_view settingsFolder = "settings/";
  CatalogueEntry entry{.path = std::string(path), .labels = std::move(labels), .size = std::ssize(bytes)};
  entry.bytes = std::make_shared<const std::string>(std::move(bytes));
  entry.key = entry.Name();
  // "settings/audio/Volume.json" gets the key "audio/Volume"; outside that folder the key is the
  // entry's name alone.
  if (path.starts_with(settingsFolder))
    entry.key = path.substr(settingsFolder.size(), path.size() - settingsFolder.size() - entry.Extension().size());

  Instance().cache.erase({entry.key, entry.Extension()});
  GetCatalogue().Add(std::move(entry));
}

void Assets::AnnounceUnloading() {
  for (auto& [name, cached] : cache)
    if (const std::shared_ptr<Asset> asset = cached.held)
      Guarded([&asset] { asset->OnUnloaded(); });
}

void Assets::ShutDown() {
  // The member is empty before the old entries are destroyed, so a destructor that looks into the
  // cache finds none of them.
  std::exchange(cache, {});
}

} // namespace Engine
