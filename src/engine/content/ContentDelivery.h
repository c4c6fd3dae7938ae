#pragma once

#include "engine/content/Asset.h"
#include "engine/content/ContentDownload.h"
#include "engine/content/ContentLocation.h"
#include "engine/scene/Scene.h"

#include <map>

namespace Engine {

class ContentCache;
struct CatalogueEntry;

struct ContentOptions {
  /// The HTTP address from which catalogued files that were not shipped are downloaded. Without one, all content lies
  /// in the content folder. Each "{Name.Space.Class.Function}" in it is a `PathVariable`.
  std::string remoteRoot;
};

/// Declares that a static `std::string()` function may stand in the remote root:
/// `type.Function("Version", &Variables::Version, PathVariable{})`.
struct PathVariable {};

/// Loads content that may have to be downloaded first. Every task ends on a later frame, even when all is at hand. It
/// fails with `KeyNotFoundException` for an unknown key and with `IOException` for a failed download.
class ContentDelivery final : public System {
public:
  ContentDelivery();

  /// Everything that has one of the keys or labels, each once. An unknown one adds nothing.
  static Task<std::vector<ContentLocation>> Locate(ContentKeys keys);

  /// Each load holds its asset until `Release`. A label gives the first asset that has it.
  template <class T> static Task<std::shared_ptr<T>> Load(ContentKey key) {
    co_return std::static_pointer_cast<T>(co_await Load(std::move(key), TypeOf<T>()));
  }
  static Task<std::shared_ptr<Asset>> Load(ContentKey key, const Type& type);
  template <class T> static Task<std::vector<std::shared_ptr<T>>> LoadAll(ContentKeys keys) {
    std::vector<Task<std::shared_ptr<T>>> loads;
    for (const ContentLocation& location : co_await Locate(std::move(keys)))
      loads.push_back(Load<T>(location));
    co_return co_await WhenAll(std::move(loads));
  }
  /// Without the wait, for content whose download size is 0.
  template <class T> static std::shared_ptr<T> LoadNow(const ContentKey& key) {
    return std::static_pointer_cast<T>(LoadNow(key, TypeOf<T>()));
  }
  static std::shared_ptr<Asset> LoadNow(const ContentKey& key, const Type& type);

  /// A copy of a template. Cancelled if `parent` is destroyed during the wait.
  static Task<Ref<GameObject>> Instantiate(ContentKey key, Ref<GameObject> parent = {});
  /// Unload it with `Scenes::Unload`.
  static Task<Ref<Scene>> LoadScene(ContentKey key, SceneMode mode = SceneMode::Additive);

  /// Undoes one load; after the last the asset leaves the cache. Does nothing for one that was not loaded here.
  static void Release(const std::shared_ptr<const Asset>& asset);
  /// The same for a load that may still be running, or have failed.
  template <class T> static void Release(const Task<std::shared_ptr<T>>& load) { ReleaseWhenDone(load).Detach(); }
  /// Destroys an object that `Instantiate` made and releases its template. False for any other object.
  static bool ReleaseInstance(const Ref<GameObject>& instance);

  /// The bytes that are missing of that content and of all it needs.
  static Task<std::int64_t> DownloadSize(ContentKeys keys);
  static std::int64_t DownloadSizeNow(const ContentKeys& keys);
  static ContentDownload Download(const ContentKeys& keys);

  /// `transform` sees every location that is loaded or downloaded. A download goes to the address that it returns.
  static void SetInternalIdTransform(Delegate<std::string(const ContentLocation&)> transform);
  /// Throws `KeyNotFoundException` for a name that no class declares.
  static std::string FillPathVariables(std::string_view address);

private:
  using Entries = std::vector<const CatalogueEntry*>;

  struct Instance {
    Ref<GameObject> object;
    std::shared_ptr<const Asset> original;
  };

  template <class T> static Task<> ReleaseWhenDone(Task<std::shared_ptr<T>> load) {
    if (!co_await load.Settled() && load.IsValid())
      Release(load.Result());
  }

  static ContentDelivery& Self();
  static Task<std::shared_ptr<Asset>> LoadAs(ContentKey key, const Type* type);
  /// Ends when the entry and all it needs are on the device.
  static Task<> Prepare(const CatalogueEntry* entry);
  std::shared_ptr<Asset> Hold(const CatalogueEntry& entry, const Type& type);
  Entries Missing(Entries wanted) const;
  ContentDownload StartDownload(Entries missing) const;
  ContentLocation LocationOf(const CatalogueEntry& entry) const;
  std::string Transformed(const ContentLocation& location) const;

  std::shared_ptr<ContentCache> cache;
  std::map<std::shared_ptr<const Asset>, int> holds;
  std::vector<Instance> instances;
  Delegate<std::string(const ContentLocation&)> internalIdTransform;

  ENGINE_TYPE(ContentDelivery);
};

} // namespace Engine
