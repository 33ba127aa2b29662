#pragma once

#include <string>

#include "engine/base/geometry.h"

struct SDL_Window;

namespace engine {

// A window with an OpenGL ES 2.0 context. An offscreen one has no display behind it.
class Window {
 public:
  // The size is made smaller, in proportion, where the display needs it. Throws when there is no driver.
  Window(const std::string& title, Size size, bool offscreen);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void MakeCurrent();
  void RecreateContext();
  void Present();

  Size pixel_size() const;
  // From the coordinates of mouse events, which differ from pixels on dense displays.
  float pixels_per_unit() const;

 private:
  void CreateContext();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace engine
