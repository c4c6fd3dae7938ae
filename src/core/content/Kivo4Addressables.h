#pragma once

#include "engine/base/AppStatic.h"
#include "engine/content/ContentDelivery.h"

namespace Kivo4::Core {

/// Loads content while the player waits. A load that got no data is repeated once, unseen; one that failed to connect
/// shows the retry popup until it succeeds. Any other failure is thrown inside an aggregate. A cancelled load gives
/// none.
class Kivo4Addressables {
public:
  template <class TObject>
  static Engine::Task<std::shared_ptr<TObject>> LoadAssetAsync(Engine::ContentKey key,
                                                               Engine::CancellationToken token = {}) {
    co_return std::static_pointer_cast<TObject>(co_await Load(std::move(key), &Engine::TypeOf<TObject>(), token));
  }
  /// Despite its name it releases nothing.
  template <class T> static Engine::Task<std::shared_ptr<T>> LoadAssetAndReleaseHandler(std::string address) {
    return LoadAssetAsync<T>(std::move(address));
  }
  /// The copy keeps its template's placement, relative to `parent`.
  static Engine::Task<Engine::Ref<Engine::GameObject>> InstantiateAsync(Engine::ContentKey key,
                                                                        Engine::Ref<Engine::GameObject> parent = {},
                                                                        Engine::CancellationToken token = {});

  /// Takes an asset, or the task that loads it.
  template <class Loaded> static void Release(const Loaded& loaded) {
    if (!*ReleaseAddressablesDisabled)
      Engine::ContentDelivery::Release(loaded);
  }
  /// Destroys what `InstantiateAsync` made, even while releasing is disabled.
  static void ReleaseInstance(const Engine::Ref<Engine::GameObject>& instance) {
    Engine::ContentDelivery::ReleaseInstance(instance);
  }

  static inline Engine::AppStatic<bool> ReleaseAddressablesDisabled;

private:
  static Engine::Task<std::shared_ptr<Engine::Asset>> Load(Engine::ContentKey key, const Engine::Type* type,
                                                           Engine::CancellationToken token);
};

} // namespace Kivo4::Core
