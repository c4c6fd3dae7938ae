#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <iterator>

namespace Nimbrel::Objects {

ENGINE_EXCEPTION(ObjectDisposedException);

/// Hands out spare items before it makes new ones. `T` is a `Ref` or a `shared_ptr`; an entry that reads as none, such
/// as a destroyed object, is passed over and forgotten.
template <class T> class ObjectPool {
public:
  using Hook = Engine::Delegate<void(T)>;
  using Criteria = Engine::Delegate<bool(const T&)>;

  explicit ObjectPool(Engine::Delegate<T()> onCreate, Hook onEnabled = {}, Hook onDisabled = {}, Hook onDestroy = {},
                      int poolLimit = -1)
      : onCreateItem(std::move(onCreate)), poolLimit(poolLimit) {
    if (!onCreateItem)
      throw Engine::ArgumentException("A pool needs _onCreate.");
    OnEnabled += std::move(onEnabled);
    OnDisabled += std::move(onDisabled);
    OnDestroy += std::move(onDestroy);
  }
  ObjectPool(ObjectPool&&) = default;
  ObjectPool& operator=(ObjectPool&&) = default;

  int AliveObjects() const { return alive; }
  /// The most items it may own; negative for no limit.
  int PoolLimit() const { return poolLimit; }
  void SetPoolLimit(int limit) { poolLimit = limit; }
  /// Whether one more item can be put into use.
  explicit operator bool() const { return poolLimit < 0 || alive < poolLimit; }

  /// False, with an error line, at the limit.
  bool GetNextItem(T& item) {
    RequireLive();
    item = {};
    while (alive < Size() && !items[alive])
      items.erase(items.begin() + alive);
    if (alive == Size() && IsFull())
      Purge();
    if (alive == Size() && IsFull()) {
      Engine::Log::Error("Unable to create a new pool entry for use. The pool has reached the maximum size of {}",
                         poolLimit);
      return false;
    }
    item = EnableNext();
    return true;
  }

  /// Leaves exactly `count` items in use. False, with an error line, above the limit.
  bool BatchSetAlive(int count) {
    RequireLive();
    if (poolLimit >= 0 && poolLimit < count) {
      Engine::Log::Error("Unable to set the pool alive count to {} as the maximum allowed size is {}", count,
                         poolLimit);
      return false;
    }
    Purge();
    while (alive < count)
      EnableNext();
    for (; alive > std::max(count, 0); --alive)
      OnDisabled(items[alive - 1]);
    return true;
  }

  bool ReturnItem(const T& item) {
    const int index = FindIndex([item](const T& other) { return other == item; });
    if (index >= 0)
      ReturnAt(index);
    return index >= 0;
  }

  bool ReturnItems(const Criteria& criteria) {
    bool any = false;
    for (int index = 0; (index = FindIndex(criteria, index)) >= 0; any = true)
      ReturnAt(index);
    return any;
  }

  void ResetPool(bool destroyItems = false) {
    RequireLive();
    if (destroyItems) {
      for (int i = 0; i < Size(); ++i) {
        if (items[i] && i < alive)
          OnDisabled(items[i]);
        if (items[i])
          OnDestroy(items[i]);
      }
      items.clear();
    } else {
      Purge();
      for (; alive > 0; --alive)
        OnDisabled(items[alive - 1]);
    }
    alive = 0;
  }

  /// These search the items in use only.
  T Find(const Criteria& criteria, int startIndex = 0) const {
    const int index = FindIndex(criteria, startIndex);
    return index >= 0 ? items[index] : T();
  }
  int FindIndex(const Criteria& criteria, int startIndex = 0) const {
    RequireLive();
    for (int i = startIndex; i < alive; ++i)
      if (const T item = (*this)[i]; item && criteria(item))
        return i;
    return -1;
  }

  T operator[](int index) const {
    RequireLive();
    if (index < 0 || index >= alive)
      Engine::ThrowBadIndex(index, alive);
    return items[index];
  }

  /// Walks the items in use, which may change meanwhile.
  struct Iterator {
    T operator*() const { return (*pool)[index]; }
    void operator++() { ++index; }
    bool operator==(std::default_sentinel_t) const { return index >= pool->alive; }

    const ObjectPool* pool;
    int index;
  };
  Iterator begin() const {
    RequireLive();
    return {this, 0};
  }
  std::default_sentinel_t end() const { return {}; }

  /// Destroys the items. A pool that is only dropped leaves them as they are.
  void Dispose() {
    if (!disposed)
      ResetPool(true);
    disposed = true;
  }

  Engine::Event<T> OnEnabled;
  Engine::Event<T> OnDisabled;
  Engine::Event<T> OnDestroy;

private:
  int Size() const { return static_cast<int>(items.size()); }
  bool IsFull() const { return poolLimit >= 0 && Size() >= poolLimit; }

  void RequireLive() const {
    if (disposed)
      throw ObjectDisposedException(std::string(Engine::FullTypeName<ObjectPool>()) + " has been disposed.");
  }

  void Purge() {
    const auto isEmpty = [](const T& item) { return !item; };
    alive -= static_cast<int>(std::count_if(items.begin(), items.begin() + alive, isEmpty));
    std::erase_if(items, isEmpty);
  }

  T EnableNext() {
    if (alive == Size()) {
      T made = onCreateItem();
      if (!made)
        throw Engine::NullReferenceException(
            fmt::format("Unable to create a new item of type {} for the pool",
                        Engine::ShortTypeName(Engine::FullTypeName<std::remove_cvref_t<decltype(*made)>>())));
      items.push_back(std::move(made));
    }
    const T item = items[alive];
    OnEnabled(item);
    ++alive;
    return item;
  }

  void ReturnAt(int index) {
    std::swap(items[index], items[--alive]);
    OnDisabled(items[alive]);
  }

  /// The first `alive` are in use, and the rest spare.
  std::vector<T> items;
  int alive = 0;
  Engine::Delegate<T()> onCreateItem;
  int poolLimit;
  bool disposed = false;
};

} // namespace Nimbrel::Objects
