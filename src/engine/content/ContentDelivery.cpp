/*
 * Turns keys and labels into catalogue entries, fetches what the device lacks and then loads
 * through `Assets`. An asset load resolves its key, lets `Prepare` wait for missing files and ends
 * in `Hold`, which counts it; `Release` counts down and unloads at zero. An instance keeps such a
 * hold on its template until `ReleaseInstance`. The static functions share the application's one
 * `ContentDelivery`, with its counts, instances, cache and address transform.
 */
#include "engine/content/ContentDelivery.h"

#include "engine/base/Regex.h"
#include "engine/base/Strings.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentCache.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"
#include "engine/scene/Template.h"

namespace Engine {
namespace {

const std::string& RemoteRoot() {
  return App().Settings().Options<ContentOptions>().remoteRoot;
}

// Escaping also turns the slashes between folders into "%2F", so these are put back.
std::string AddressOf(const CatalogueEntry& entry) {
  return ContentDelivery::FillPathVariables(RemoteRoot()) + "/" + Replace(EscapeUrl(entry.path), "%2F", "/");
}

[[noreturn]] void ThrowUnknown(const ContentKey& key, std::string_view kind = "content") {
  throw KeyNotFoundException(fmt::format("No {} has the key or label \"{}\".", kind, key.text));
}

enum class Unknown { Skip, Throw };

std::vector<const CatalogueEntry*> Resolve(const ContentKeys& keys, Unknown unknown) {
  std::vector<const CatalogueEntry*> all;
  for (const ContentKey& key : keys.keys) {
    auto found = Assets::GetCatalogue().WithKey(key.text);
    std::ranges::copy(Assets::GetCatalogue().WithLabel(key.text), std::back_inserter(found));
    if (found.empty() && unknown == Unknown::Throw)
      ThrowUnknown(key);
    for (const CatalogueEntry* entry : found)
      if (std::ranges::count(all, entry) == 0)
        all.push_back(entry);
  }
  return all;
}

const CatalogueEntry& Resolve(const ContentKey& key, const Type& type) {
  if (const CatalogueEntry* entry = Assets::Find(key.text, type))
    return *entry;
  // A label may also cover entries that this type would not be read from, so one counts only if
  // `Find` gives that very entry for its key.
  for (const CatalogueEntry* entry : Assets::GetCatalogue().WithLabel(key.text))
    if (Assets::Find(entry->key, type) == entry)
      return *entry;
  ThrowUnknown(key, type.Name());
}

} // namespace

ENGINE_REGISTER(ContentDelivery, type) {
  type.Base<System>();
}

ContentDelivery::ContentDelivery() : cache(std::make_shared<ContentCache>()) {}

ContentDelivery& ContentDelivery::Self() {
  return App().Get<ContentDelivery>();
}

Task<std::vector<ContentLocation>> ContentDelivery::Locate(ContentKeys keys) {
  co_await NextFrame();
  std::vector<ContentLocation> locations;
  for (const CatalogueEntry* entry : Resolve(keys, Unknown::Skip))
    locations.push_back(Self().LocationOf(*entry));
  co_return locations;
}

Task<std::shared_ptr<Asset>> ContentDelivery::Load(ContentKey key, const Type& type) {
  return LoadAs(std::move(key), &type);
}

Task<std::shared_ptr<Asset>> ContentDelivery::LoadAs(ContentKey key, const Type* type) {
  co_await NextFrame();
  // The reference stays good across the wait: the cache replaces the entry in place, so afterwards
  // it names the downloaded file.
  const CatalogueEntry& entry = Resolve(key, *type);
  co_await Prepare(&entry);
  co_return Self().Hold(entry, *type);
}

std::shared_ptr<Asset> ContentDelivery::LoadNow(const ContentKey& key, const Type& type) {
  const CatalogueEntry& entry = Resolve(key, type);
  if (!Self().Missing({&entry}).empty())
    throw InvalidOperationException(fmt::format("\"{}\" has not been downloaded.", key.text));
  // The result is dropped: the call lets the transform see a location that is loaded without a
  // download.
  Self().Transformed(Self().LocationOf(entry));
  return Self().Hold(entry, type);
}

Task<Ref<GameObject>> ContentDelivery::Instantiate(ContentKey key, Ref<GameObject> parent) {
  const auto original = co_await Load<Template>(key);
  // A parent that was given and then destroyed cancels the copy, while one that was never given is
  // no error. The hold that `Load` took has to be undone before throwing, as no instance will do
  // it.
  if (parent.Watcher().IsSet() && !parent) {
    Release(original);
    throw OperationCancelledException(fmt::format("The parent of \"{}\" was destroyed.", key.text));
  }
  const Ref<GameObject> copy = Engine::Instantiate(original->Root(), parent);
  auto& instances = Self().instances;
  // An instance that was destroyed in some other way leaves its template loaded.
  std::erase_if(instances, [](const Instance& instance) { return !instance.object; });
  instances.push_back({copy, original});
  co_return copy;
}

Task<Ref<Scene>> ContentDelivery::LoadScene(ContentKey key, SceneMode mode) {
  // A template's own key is found without waiting. A label takes the other path, as does an
  // unknown key, which thus fails on a later frame.
  const CatalogueEntry* entry = Assets::Find(key.text, TypeOf<Template>());
  if (!entry) {
    co_await NextFrame();
    entry = &Resolve(key, TypeOf<Template>());
  }
  // With nothing to download this does not wait, so the load keeps its place among the scene operations.
  co_await Prepare(entry);
  co_return co_await Scenes::Load(entry->key, mode);
}

void ContentDelivery::Release(const std::shared_ptr<const Asset>& asset) {
  auto& holds = Self().holds;
  const auto found = holds.find(asset);
  // Two loads make the count 2: the first release leaves 1 and returns here, the second reaches 0
  // and goes on to unload.
  if (found == holds.end() || --found->second > 0)
    return;
  // The extracted node still owns the asset, so it is alive during `Unload` although `holds` no
  // longer lists it.
  const auto last = holds.extract(found);
  Assets::Unload(*last.key());
}

bool ContentDelivery::ReleaseInstance(const Ref<GameObject>& instance) {
  auto& instances = Self().instances;
  const auto found = std::ranges::find(instances, instance, &Instance::object);
  if (!instance || found == instances.end())
    return false;
  // Copied out first, because erasing the element destroys its pointer to the template, which
  // `Release` still needs.
  const auto original = found->original;
  instances.erase(found);
  instance->Destroy();
  Release(original);
  return true;
}

Task<std::int64_t> ContentDelivery::DownloadSize(ContentKeys keys) {
  co_await NextFrame();
  co_return DownloadSizeNow(keys);
}

std::int64_t ContentDelivery::DownloadSizeNow(const ContentKeys& keys) {
  std::int64_t size = 0;
  for (const CatalogueEntry* entry : Self().Missing(Resolve(keys, Unknown::Throw)))
    size += entry->size;
  return size;
}

ContentDownload ContentDelivery::Download(const ContentKeys& keys) {
  // Resolving throws at once for an unknown key; the caller gets that as a failed download instead
  // of an exception.
  try {
    return Self().StartDownload(Self().Missing(Resolve(keys, Unknown::Throw)));
  } catch (...) {
    return ContentDownload::Failed(Error::Current());
  }
}

void ContentDelivery::SetInternalIdTransform(Delegate<std::string(const ContentLocation&)> transform) {
  Self().internalIdTransform = std::move(transform);
}

std::string ContentDelivery::FillPathVariables(std::string_view address) {
  // The first group is greedy and takes everything up to the last dot: "{Game.Build.Version}" asks
  // the type "Game.Build" for its function "Version". A function without the `PathVariable` mark
  // is passed over, and the name then counts as unknown.
  static const Regex variable(R"(\{([\w.]+)\.(\w+)\})");
  return variable.Replace(address, [](const RegexMatch& match) {
    if (const Type* type = App().Types().Find(match.groups[1]))
      for (const MarkedFunction& marked : type->MarkedFunctions())
        if (marked.name == match.groups[2] && marked.declaration.type() == typeid(PathVariable))
          return std::any_cast<std::string (*)()>(marked.function)();
    throw KeyNotFoundException(fmt::format("There is no path variable {}.", match.Value()));
  });
}

Task<> ContentDelivery::Prepare(const CatalogueEntry* entry) {
  Entries missing = Self().Missing({entry});
  // A missing entry reaches the transform in `StartDownload`, with its remote address. One that is
  // at hand is shown to it here instead.
  if (std::ranges::count(missing, entry) == 0)
    Self().Transformed(Self().LocationOf(*entry));
  if (!missing.empty())
    co_await Self().StartDownload(std::move(missing)).Completion();
}

std::shared_ptr<Asset> ContentDelivery::Hold(const CatalogueEntry& entry, const Type& type) {
  // Counted after the load, so that one that throws leaves no hold behind.
  auto asset = Assets::Load(entry.key, type);
  ++holds[asset];
  return asset;
}

// Without a remote root nothing counts as missing, and the cache is not asked.
ContentDelivery::Entries ContentDelivery::Missing(Entries wanted) const {
  return RemoteRoot().empty() ? Entries() : cache->Missing(std::move(wanted));
}

ContentDownload ContentDelivery::StartDownload(Entries missing) const {
  std::vector<std::shared_ptr<const FileTransfer>> transfers;
  for (const CatalogueEntry* entry : missing)
    transfers.push_back(cache->Download(*entry, Transformed({entry->key, AddressOf(*entry), "Download"})));
  return ContentDownload(std::move(transfers));
}

ContentLocation ContentDelivery::LocationOf(const CatalogueEntry& entry) const {
  ContentLocation location{entry.key, entry.path, "File"};
  // The list can hold what the entry needs without the entry itself. It then stays a "File" with
  // its own path, and only its dependencies get addresses.
  for (const CatalogueEntry* missing : Missing({&entry})) {
    if (missing == &entry) {
      location.InternalId = AddressOf(entry);
      location.ProviderId = "Download";
    } else {
      location.Dependencies.push_back(AddressOf(*missing));
    }
  }
  return location;
}

std::string ContentDelivery::Transformed(const ContentLocation& location) const {
  return internalIdTransform ? internalIdTransform(location) : location.InternalId;
}

} // namespace Engine
