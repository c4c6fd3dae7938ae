#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Catalogue.h"
#include "engine/reflect/Type.h"
#include "engine/scene/System.h"

#include <future>
#include <map>

namespace Engine {

/// Loads content at once, by key, and keeps it. What the game loads while the player waits goes through
/// `ContentDelivery`, which stands on this.
class Assets final : public System {
public:
  Assets();

  static Catalogue& GetCatalogue();

  /// Throws `KeyNotFoundException` for an unknown key, and names the file and JSON path of anything malformed.
  template <class T> static std::shared_ptr<T> Load(std::string_view key) {
    return std::static_pointer_cast<T>(Load(key, TypeOf<T>()));
  }
  static std::shared_ptr<Asset> Load(std::string_view key, const Type& type);
  /// The same, without keeping it: what content refers to lives as long as the content that refers to it, and is read
  /// again when it is needed after that. Found in the cache while anybody holds it.
  template <class T> static std::shared_ptr<T> Share(std::string_view key) {
    return std::static_pointer_cast<T>(Share(key, TypeOf<T>()));
  }
  static std::shared_ptr<Asset> Share(std::string_view key, const Type& type);
  /// None for an unknown key.
  template <class T> static std::shared_ptr<T> TryLoad(std::string_view key) {
    return Find(key, TypeOf<T>()) ? Load<T>(key) : nullptr;
  }
  /// The entry that `Load` would read.
  static const CatalogueEntry* Find(std::string_view key, const Type& type);
  /// Loads a JSON entry as whatever it says it is, and another as the class that declares its extension. None if no
  /// class does.
  static std::shared_ptr<Asset> LoadAny(const CatalogueEntry& entry);

  static std::string ReadBytes(const CatalogueEntry& entry);

  /// Drops it from the cache. It lives on while somebody holds it, and is then found again instead of read twice.
  static void Unload(const Asset& asset);
  /// Keeps it cached whatever `Unload` says, because a `Ref` points into it.
  static void Pin(const Asset& asset);

  /// The keys of what the cache holds now, with their extensions.
  static std::vector<std::string> Held();

  /// Adds a file that is held in memory, such as a test's fixture: `Supply("Door.json", R"({...})")`.
  static void Supply(std::string_view path, std::string bytes, std::vector<std::string> labels = {});

  void ShutDown() override;

private:
  friend class Application;

  struct Cached {
    std::shared_ptr<Asset> held;
    std::weak_ptr<Asset> known;
    bool loading = false;
    bool pinned = false;
  };

  static Assets& Instance();
  static std::shared_ptr<Asset> LoadEntry(const CatalogueEntry& entry, const AssetFormat* format, bool keep = true);
  static std::shared_ptr<Asset> Load(std::string_view key, const Type& type, bool keep);
  Cached* FindCached(const Asset& asset);
  void AnnounceUnloading();

  Catalogue catalogue;
  /// The catalogue files, read on a thread of their own from construction until somebody first looks.
  std::future<Catalogue> reading;
  std::exception_ptr unreadable;
  /// By key and extension.
  std::map<std::pair<std::string, std::string>, Cached> cache;

  ENGINE_TYPE(Assets);
};

} // namespace Engine
