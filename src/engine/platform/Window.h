#pragma once

#include "engine/base/Math.h"

#include <string>

struct SDL_Window;
union SDL_Event;

namespace Engine {

class Input;

/// A window with a current OpenGL ES 3 context.
class Window {
public:
  struct News {
    bool closed = false;
    std::optional<bool> focused;
  };

  /// Shrinks to fit the desktop. Throws one clear line when there is no display or no OpenGL.
  Window(const std::string& title, glm::ivec2 size);
  /// A context that needs no display and shows nothing.
  static std::unique_ptr<Window> Offscreen();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  glm::ivec2 PixelSize() const;
  bool IsMinimised() const;
  /// Posts what the player did since the last call.
  News Poll(Input& input);
  void MakeCurrent();
  void Present();
  void SetNeverSleep(bool never);

private:
  Window() = default;
  void Open(const std::string& title, glm::ivec2 size, unsigned flags);
  void Close();
  void Translate(const SDL_Event& event, Input& input);
  int FingerOf(std::int64_t finger);

  SDL_Window* window = nullptr;
  void* context = nullptr;
  /// The system's ids of the fingers that are down, by our finger id.
  std::vector<std::optional<std::int64_t>> fingers;
};

} // namespace Engine
