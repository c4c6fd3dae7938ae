#pragma once

#include "engine/base/Math.h"

#include <map>
#include <string_view>

namespace Engine {

/// A linked pair of shaders.
class Program {
public:
  /// Throws with the compiler's message.
  Program(const char* vertex, const char* fragment, std::string_view definitions);
  ~Program();
  Program(const Program&) = delete;

  void Use() const;
  /// For the program in use. `name` is a literal; a uniform that this variant lacks is passed over.
  void Set(const char* name, int value);
  void Set(const char* name, float value);
  void Set(const char* name, const Vec2& value);
  void Set(const char* name, const Vec3& value);
  void Set(const char* name, const Vec4& value);
  void Set(const char* name, const Rect& value) { Set(name, Vec4(value.Min(), value.Size())); }
  void Set(const char* name, const glm::mat3& value);
  void Set(const char* name, const Mat4& value);

private:
  int Location(const char* name);

  unsigned id;
  std::map<const char*, int> locations;
};

} // namespace Engine
