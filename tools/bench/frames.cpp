/*
 * Draws the frames that others are measured against, and measures one sample scene. FrameFloor
 * sets up its GL program, corners and textures once, in the constructor, and Draw relies on that
 * state staying in its window's context. FrameRatio times a given frame against Draw, and
 * SampleFrame uses it on a scene of a thousand moving sprites and a hundred labels.
 */
#include <GLES2/gl2.h>

#include "bench/bench.h"
#include "engine/engine.h"
#include "engine/scene/action.h"
#include "engine/widget/image.h"
#include "engine/widget/text.h"
#include "support/folders.h"

namespace bench {
namespace {

engine::Frame PlainFrame(int width, int height, engine::Color color) {
  return engine::Frame::Whole(std::make_shared<engine::Texture>(engine::Bitmap(width, height, color)));
}

}  // namespace

FrameFloor::FrameFloor() {
  window_.MakeCurrent();
  const GLuint program = glCreateProgram();
  const auto attach = [&](GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
  };
  attach(GL_VERTEX_SHADER,
         "attribute vec4 p; varying vec2 t; void main() { gl_Position = p; t = p.xy * 0.5 + 0.5; }");
  attach(GL_FRAGMENT_SHADER,
         "precision highp float; uniform sampler2D s; varying vec2 t; void main() { gl_FragColor = texture2D(s, "
         "t); }");
  // The location takes effect only when the program is linked, so this must come before
  // glLinkProgram.
  glBindAttribLocation(program, 0, "p");
  glLinkProgram(program);
  glUseProgram(program);

  // The corners of the whole screen as a strip of two triangles. The shader turns -1 to 1 into 0
  // to 1, so (1, -1) samples the texture at (1, 0). No buffer is bound, so GL reads this array at
  // each draw; being static, it outlives the constructor.
  static constexpr float kCorners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kCorners);
  glEnableVertexAttribArray(0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  const engine::Bitmap pixels(kWidth, kHeight, {90, 120, 60, 160});
  glGenTextures(3, textures_);
  for (const GLuint texture : textures_) {
    glBindTexture(GL_TEXTURE_2D, texture);
    // OpenGL ES 2 samples a texture whose sides are not powers of two, such as 640 by 1136, only
    // without mipmaps and with clamped edges. The default filter and wrapping would make it black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.pixels.data());
  }
}

void FrameFloor::Draw() {
  // The measured frame may have left another context current.
  window_.MakeCurrent();
  glClear(GL_COLOR_BUFFER_BIT);
  for (const GLuint texture : textures_) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }
  // Waits until the drawing is done; otherwise the clock would time little more than handing over
  // the commands.
  glFinish();
}

double FrameRatio(FrameFloor& floor, int runs, const std::function<void()>& frame) {
  return Ratio(runs, frame, [&] { floor.Draw(); });
}

double FrameRatio(const std::function<void()>& frame) {
  FrameFloor floor;
  return FrameRatio(floor, 100, frame);
}

void SampleFrame() {
  using namespace engine;
  // Declared before the engine, so that the folder is removed only after the engine is gone.
  const support::ScratchFolder home;
  Engine engine({.resource_root = support::BundleFolder(),
                 .writable_folder = home.path(),
                 .offscreen = true,
                 .use_sound_card = false});
  const auto scene = Make<Node>(engine);
  engine.stage().ReplaceScene(scene);
  const auto anywhere = [&] { return Vec2(engine.random().Real(0, kWidth), engine.random().Real(0, kHeight)); };

  auto& backdrop = scene->Add<Image>();
  backdrop.SetFrame(PlainFrame(kWidth, kHeight, {40, 44, 60}));
  backdrop.SetAnchor({0, 0});
  const Frame sprite_frame = PlainFrame(32, 32, {240, 160, 40, 200});
  for (int i = 0; i < 1000; ++i) {
    auto& sprite = scene->Add<Image>();
    sprite.SetFrame(sprite_frame);
    sprite.SetPosition(anywhere());
    sprite.RunAction(
        action::Forever(action::Sequence({action::MoveTo(2, anywhere()), action::MoveTo(2, anywhere())})));
  }
  for (int i = 0; i < 100; ++i) {
    Text& label = scene->Add<Text>("Lv." + std::to_string(i) + " 傭兵 น้ำ");
    label.SetOutline({kBlack, 2});
    label.SetPosition(anywhere());
  }

  // Overwritten by every frame, so the figure reported is that of the last one.
  int draw_calls = 0;
  Report("sample_frame_ratio", FrameRatio([&] {
           engine.Step(1.0 / 60);
           draw_calls = engine.Draw(true);
         }));
  Report("sample_draw_calls", draw_calls);
}

}  // namespace bench
