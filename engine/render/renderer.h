#pragma once

#include <glm/mat4x4.hpp>

#include <algorithm>
#include <map>
#include <memory>

#include "engine/base/error.h"
#include "engine/render/canvas.h"
#include "engine/render/frame_diff.h"

namespace engine {

// Plays a canvas on OpenGL ES 2.0. It owns every driver object, and needs its drawing context to be
// current for each call. The objects go with the context, so a lost context wants a new renderer.
class Renderer {
 public:
  // A rectangle of the frame's pixels, from its bottom left.
  struct Pixels {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;

    bool empty() const { return right <= left || top <= bottom; }
    bool Overlaps(const Pixels& other) const {
      return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
    Pixels Union(const Pixels& other) const {
      return {std::min(left, other.left), std::min(bottom, other.bottom), std::max(right, other.right),
              std::max(top, other.top)};
    }
    Pixels Within(const Pixels& outer) const {
      return {std::max(left, outer.left), std::max(bottom, outer.bottom), std::min(right, outer.right),
              std::min(top, outer.top)};
    }
  };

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

  // A copy of a frame drawn on the screen, which later frames that differ from it in a few small parts
  // are drawn over.
  struct Picture {
    unsigned texture = 0;
    Size size;
    // Frames until one is noted for a new picture, and how many the next wait will be.
    int countdown = 1;
    int wait = 1;
  };
  // What one frame's drawing has set so far.
  struct DrawState {
    glm::mat4 projection{1};
    bool offscreen = false;
    unsigned program = 0;
  };

  int Play(const Canvas& canvas, bool offscreen);
  // Draws the vertices of the batch, within those pixels if any; answers the number of draw calls.
  int DrawBatch(const Canvas::Batch& batch, std::span<const Canvas::Vertex> vertices, const View& view,
                const Pixels* within, DrawState& drawing);
  static void UseProgram(const GpuProgram& program, DrawState& drawing);
  // Lays the picture over the whole frame.
  void LayPicture(const View& view, DrawState& drawing);
  // Copies the frame drawn on the screen into the picture; answers whether it could.
  bool KeepPicture(Size frame);
  void DropPicture();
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
  FrameDiff diff_;
  Picture picture_;
  // The quads of a batch that are drawn again.
  std::vector<Canvas::Vertex> within_;
};

}  // namespace engine
