/*
 * Builds pools whose hooks activate, deactivate or destroy a whole scene object, whether the items
 * are scene objects or components on them. The overload that takes a prefab and the authored
 * description both end in the overload that takes a creation delegate; they differ in how a copy
 * is made.
 */
#pragma once

#include "engine/reflect/Record.h"
#include "engine/scene/Component.h"
#include "foundation/objects/ObjectPool.h"

namespace Nimbrel::Objects {

/// A pool of components or scene objects that activates, deactivates and destroys their objects.
template <class U>
ObjectPool<Engine::Ref<U>> CreateComponentPool(Engine::Delegate<Engine::Ref<U>()> onCreate, int poolLimit = -1) {
  using Item = Engine::Ref<U>;
  // Being static, this can be used in the hooks without a capture, so they hold nothing from this
  // call.
  static constexpr auto objectOf = [](const Item& item) -> Engine::GameObject& {
    if constexpr (std::same_as<U, Engine::GameObject>)
      return *item;
    else
      return item->Owner();
  };
  return ObjectPool<Item>(
      std::move(onCreate), [](Item item) { objectOf(item).SetActive(true); },
      [](Item item) { objectOf(item).SetActive(false); }, [](Item item) { objectOf(item).Destroy(); }, poolLimit);
}

template <class U>
ObjectPool<Engine::Ref<U>> CreateComponentPool(Engine::Ref<U> prefab, Engine::Ref<Engine::GameObject> parent,
                                               int poolLimit = -1) {
  return CreateComponentPool<U>([prefab, parent] { return Instantiate(prefab, parent); }, poolLimit);
}

/// An authored description of a pool of copies.
template <class T> struct ComponentPoolConstructor {
  bool IsValid() const { return static_cast<bool>(prefab); }
  explicit operator bool() const { return IsValid(); }

  ObjectPool<Engine::Ref<T>> CreatePool(Engine::Delegate<void(Engine::Ref<T>)> onInstantiated = {}) const {
    // The description is captured by value, so the pool does not depend on this object's lifetime,
    // and later changes to these fields do not reach a pool already made.
    const auto create = [description = *this, onInstantiated] {
      const Engine::Ref<T> copy = Instantiate(description.prefab, description.parent);
      for (const auto& sibling : description.persistentLastSiblings)
        if (sibling)
          sibling->SetAsLastSibling();
      // Runs once for a new copy, before the pool's own enabling hook. A reused spare does not
      // come through here.
      onInstantiated(copy);
      return copy;
    };
    return CreateComponentPool<T>(create, poolSizeLimit);
  }

  Engine::Ref<T> prefab;
  Engine::Ref<Engine::GameObject> parent;
  /// Negative for no limit.
  int poolSizeLimit = -1;
  /// These are moved behind every new copy.
  std::vector<Engine::Ref<Engine::GameObject>> persistentLastSiblings;

  ENGINE_RECORD(prefab, parent, poolSizeLimit, persistentLastSiblings);
};

using GameObjectPoolConstructor = ComponentPoolConstructor<Engine::GameObject>;

} // namespace Nimbrel::Objects
