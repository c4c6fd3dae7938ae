#pragma once

#include <memory>

namespace Engine {

/// Frees the value of every `AppStatic`, newest first. The application does this when it starts and when it ends.
void ResetAppStatics();
void TrackAppStatic(std::shared_ptr<void>& value);

/// A mutable static that belongs to the running application: made on first use and gone with it, so that the next
/// application in the same process starts afresh.
///
///     static inline AppStatic<Ref<Door>> instance;      *instance = this;      (*instance)->Open();
template <class T> class AppStatic {
public:
  constexpr AppStatic() = default;
  AppStatic(const AppStatic&) = delete;

  T& operator*() const {
    if (!value) {
      value = std::make_shared<T>();
      TrackAppStatic(value);
    }
    return *static_cast<T*>(value.get());
  }
  T* operator->() const { return &**this; }

private:
  mutable std::shared_ptr<void> value;
};

} // namespace Engine
