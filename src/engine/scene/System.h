#pragma once

#include "engine/base/Object.h"

namespace Engine {

/// Machinery that an application has one of. Every registered system is made when the application starts, so one that
/// is costly sets itself up on first use. They are called by `UpdateOrder`. One that needs another while it is being
/// destroyed gets it in its constructor, since they are destroyed in the reverse order of their making.
class System : public Object {
public:
  virtual void BeginFrame() {}
  virtual void FixedStep() {}
  virtual void AfterUpdate() {}
  virtual void AfterLateUpdate() {}
  virtual void Draw() {}
  /// After the scenes are destroyed and the tasks freed, while all systems still exist.
  virtual void ShutDown() {}

private:
  ENGINE_TYPE(System);
};

} // namespace Engine
