/*
 * Opens a window through SDL with an OpenGL ES 2.0 context to draw in. The constructor keeps SDL's
 * order: hints before the video subsystem starts, context attributes before the window is created,
 * the context last. After a frame is drawn, `Present` swaps it in. Sizes come in two units, window
 * units and pixels, which the last two methods relate.
 */
#include "engine/render/window.h"

#include <SDL.h>

#include "engine/base/error.h"

namespace engine {
namespace {

// Shrinks both sides by one factor and never enlarges. With 1920 by 1040 usable, 640 by 1136 is
// scaled by 1000 / 1136, to about 563 by 1000.
Size FitDisplay(Size size) {
  constexpr int kRoomForTitleBar = 40;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return size;
  const float fit = std::min({1.0F, static_cast<float>(usable.w) / size.width,
                              static_cast<float>(usable.h - kRoomForTitleBar) / size.height});
  return {size.width * fit, size.height * fit};
}

}  // namespace

Window::Window(const std::string& title, Size size, bool offscreen) {
  if (offscreen) {
    // The override priority wins over an SDL_VIDEODRIVER set in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  }
  // Otherwise SDL would report each touch a second time as a mouse event.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw Error(std::string("no display: ") + SDL_GetError());

  // X11 refuses the context unless the minor version is given too.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr eight_bits : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
    SDL_GL_SetAttribute(eight_bits, 8);
  }
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

  if (!offscreen) size = FitDisplay(size);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             static_cast<int>(size.width), static_cast<int>(size.height),
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) throw Error(std::string("cannot open a window: ") + SDL_GetError());
  SDL_StopTextInput();
  CreateContext();
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::CreateContext() {
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) throw Error(std::string("no OpenGL ES 2.0: ") + SDL_GetError());
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

// Textures, buffers and shaders of the old context go with it and must be made anew; the window
// stays.
void Window::RecreateContext() {
  SDL_GL_DeleteContext(context_);
  CreateContext();
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

Size Window::pixel_size() const {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

// A window 640 units wide with 1280 pixels gives 2. The floor of 1 avoids dividing by zero.
float Window::pixels_per_unit() const {
  int width = 0;
  SDL_GetWindowSize(window_, &width, nullptr);
  return pixel_size().width / static_cast<float>(std::max(width, 1));
}

}  // namespace engine
