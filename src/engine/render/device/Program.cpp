/*
 * Compiles two shaders and links them into a GL program that lives as long as its object. The
 * setters find their uniform through `Location`, which keeps what GL answers. `Use` has to come
 * before `Set`, as glUniform calls write to the current program.
 */
#include "engine/render/device/Program.h"

#include "engine/base/Errors.h"

#include <GLES3/gl3.h>

namespace Engine {

Program::Program(const char* vertex, const char* fragment, std::string_view definitions) : id(glCreateProgram()) {
  std::array<char, 1024> message{};
  std::string problems;
  for (const auto& [stage, body] : {std::pair(GL_VERTEX_SHADER, vertex), std::pair(GL_FRAGMENT_SHADER, fragment)}) {
    const std::array source{"#version 300 es\nprecision highp float;\n", definitions.empty() ? "" : definitions.data(),
                            body};
    // -1 marks text that ends in a null. `definitions` is a view that need not, so its length is
    // passed.
    const std::array<GLint, 3> lengths{-1, static_cast<GLint>(definitions.size()), -1};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, source.size(), source.data(), lengths.data());
    glCompileShader(shader);
    glGetShaderInfoLog(shader, message.size(), nullptr, message.data());
    problems += message.data();
    glAttachShader(id, shader);
    // Only marks the shader for deletion: it lives while attached, and goes with the program.
    glDeleteShader(shader);
  }
  glLinkProgram(id);
  GLint linked = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &linked);
  // A shader that failed to compile also fails the link, so this one check covers both stages.
  if (!linked) {
    glGetProgramInfoLog(id, message.size(), nullptr, message.data());
    // The destructor does not run when a constructor throws.
    glDeleteProgram(id);
    throw InvalidOperationException(fmt::format("A shader does not compile: {}{}", problems, message.data()));
  }
}

Program::~Program() {
  glDeleteProgram(id);
}

void Program::Use() const {
  glUseProgram(id);
}

void Program::Set(const char* name, int value) {
  glUniform1i(Location(name), value);
}
void Program::Set(const char* name, float value) {
  glUniform1f(Location(name), value);
}
void Program::Set(const char* name, const Vec2& value) {
  glUniform2fv(Location(name), 1, &value[0]);
}
void Program::Set(const char* name, const Vec3& value) {
  glUniform3fv(Location(name), 1, &value[0]);
}
void Program::Set(const char* name, const Vec4& value) {
  glUniform4fv(Location(name), 1, &value[0]);
}
void Program::Set(const char* name, const glm::mat3& value) {
  glUniformMatrix3fv(Location(name), 1, false, &value[0][0]);
}
void Program::Set(const char* name, const Mat4& value) {
  glUniformMatrix4fv(Location(name), 1, false, &value[0][0]);
}

int Program::Location(const char* name) {
  // Keys compare by address, not by text. A missing uniform's -1 is kept too, and glUniform calls
  // ignore it.
  const auto [entry, isNew] = locations.try_emplace(name);
  if (isNew)
    entry->second = glGetUniformLocation(id, name);
  return entry->second;
}

} // namespace Engine
