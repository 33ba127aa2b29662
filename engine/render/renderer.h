#pragma once

#include <map>
#include <memory>

#include "engine/base/error.h"
#include "engine/render/canvas.h"

namespace engine {

// Plays a canvas on OpenGL ES 2.0. It owns every driver object, and needs its drawing context to be
// current for each call. The objects go with the context, so a lost context wants a new renderer.
class Renderer {
 public:
  explicit Renderer(const ErrorBoundary& errors);

  // Answers the number of draw calls.
  int Draw(const Canvas& canvas);
  // Draws into a picture of the canvas's frame size, transparent where nothing is drawn, and
  // leaves the screen as it was.
  Bitmap DrawOffscreen(const Canvas& canvas);
  Bitmap ReadPixels(Size frame) const;
  // Returns when the driver has drawn everything.
  void Finish() const;

 private:
  struct GpuTexture {
    unsigned name = 0;
    Filter filter = Filter::kNearest;
  };
  struct GpuProgram {
    unsigned name = 0;
    int revision = -1;
    int projection = -1;
  };
  template <class Source, class Gpu>
  using Uploads = std::map<std::weak_ptr<Source>, Gpu, std::owner_less<>>;

  int Play(const Canvas& canvas, bool offscreen);
  void Bind(const std::shared_ptr<Texture>& texture, Filter filter);
  const GpuProgram& Link(const std::shared_ptr<Program>& program);
  void DropUnused();

  const ErrorBoundary& errors_;
  std::shared_ptr<Program> plain_program_;
  std::shared_ptr<Program> untinted_program_;
  std::shared_ptr<Program> fill_program_;
  std::shared_ptr<Program> stencil_program_;
  std::shared_ptr<Program> clear_program_;
  Uploads<Texture, GpuTexture> textures_;
  Uploads<Program, GpuProgram> programs_;
};

}  // namespace engine
