#include "engine/render/renderer.h"

#include <GLES2/gl2.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/mat4x4.hpp>

#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

enum Attribute : GLuint { kPosition, kTexcoord, kColor };

// As many as 16-bit indices reach.
constexpr size_t kQuadsPerCall = 65536 / 4;

constexpr char kVertexShader[] = R"(
uniform mat4 u_projection;
attribute vec4 a_position;
attribute vec2 a_texcoord;
attribute vec4 a_color;
varying vec2 v_texcoord;
varying vec4 v_color;
void main() {
  gl_Position = u_projection * a_position;
  v_texcoord = a_texcoord;
  v_color = a_color;
})";

constexpr char kFragmentHead[] = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texcoord;
varying vec4 v_color;
)";

std::shared_ptr<Program> BuiltIn(const char* name, const std::string& body) {
  auto program = std::make_shared<Program>(name);
  program->SetSources(kVertexShader, kFragmentHead + ("void main() { " + body + " }"));
  return program;
}

void Attach(GLuint program, GLenum kind, const std::string& source) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
  glDeleteShader(shader);
  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (!compiled) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    throw Error(log);
  }
}

void SetFilter(Filter filter) {
  const GLint mode = filter == Filter::kNearest ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
}

// Offscreen, the alpha channel is kept too: it adds up as coverage does, so that what is drawn over
// nothing keeps its own alpha. An opaque batch is written as it is, which is what blending it would
// give, at less cost to the driver: it reads nothing of what lies beneath.
void SetBlend(const Canvas::Batch& batch, bool offscreen) {
  if (batch.opaque) return glDisable(GL_BLEND);
  glEnable(GL_BLEND);
  const auto set = [offscreen](GLenum source, GLenum target) {
    offscreen ? glBlendFuncSeparate(source, target, GL_ONE, GL_ONE_MINUS_SRC_ALPHA) : glBlendFunc(source, target);
  };
  switch (batch.blend) {
    case Blend::kNormal: return set(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    case Blend::kAdd: return set(GL_SRC_ALPHA, GL_ONE);
    case Blend::kMultiply: return set(GL_DST_COLOR, GL_ZERO);
  }
}

// Where `area`, in design points, lies in the frame's pixels from the bottom left.
Rect InPixels(const Rect& area, const View& view) {
  return Transform::Of(view.viewport().origin(), Vec2(view.scale())).Apply(area);
}

// `within` is where drawing may change pixels: all of the frame but when a frame is drawn over a picture.
void SetState(const Canvas::State& state, const View& view, const Renderer::Pixels* within) {
  Rect clip = InPixels(state.clip, view);
  if (within != nullptr) {
    clip = clip.Intersection(Rect::Between({static_cast<float>(within->left), static_cast<float>(within->bottom)},
                                           {static_cast<float>(within->right), static_cast<float>(within->top)}));
  }
  const auto pixel = [](float edge) { return static_cast<GLint>(std::lround(edge)); };
  glScissor(pixel(clip.x), pixel(clip.y), std::max(pixel(clip.right()) - pixel(clip.x), 0),
            std::max(pixel(clip.top()) - pixel(clip.y), 0));

  const Canvas::Stencil& stencil = state.stencil;
  const bool writes = stencil.write_mask != 0;
  writes || stencil.test_mask != 0 ? glEnable(GL_STENCIL_TEST) : glDisable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, stencil.test_value | stencil.write_value, stencil.test_mask);
  glStencilMask(stencil.write_mask);
  glColorMask(!writes, !writes, !writes, !writes);
}

// The driver reads the vertices from the canvas's own memory as each call is made. A buffer object
// filled anew each frame would cost it a fresh block of memory as well as the copy, and it keeps
// nothing from one frame to the next.
void PointAt(const Canvas::Vertex* first) {
  using Vertex = Canvas::Vertex;
  glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first->position);
  glVertexAttribPointer(kTexcoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first->texcoord);
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &first->color);
}

// Of the frame, the most that may differ from the last for it to be worth looking at drawing it over the
// last frame's picture.
constexpr float kMostRedrawnShare = 0.6F;
// The longest wait, in frames, before a frame is kept as a new picture again: keeping one copies the
// screen, which costs a software driver a few frames' time.
constexpr int kMostFramesBetweenPictures = 64;
// A frame is drawn into a picture only if its batches fill the frame so many times over: for fewer, laying
// the picture down would save little.
constexpr float kLeastFillsForAPicture = 2;

// What the batches fill, by their bounds, in design points: what drawing them whole costs, as the pixels go.
float Filled(std::span<const Canvas::Batch> batches, const Rect& frame) {
  float filled = 0;
  for (const Canvas::Batch& batch : batches) filled += batch.bounds.Intersection(frame).area();
  return filled;
}

// Whether drawing the frame as the picture with `changed` drawn again over it costs less than drawing it
// whole: the picture and what is drawn again against what the batches fill.
bool RedrawingPays(std::span<const Canvas::Batch> batches, std::span<const Rect> changed, const Rect& frame,
                   float filled) {
  float again = frame.area();
  for (const Canvas::Batch& batch : batches) {
    for (const Rect& area : changed) again += batch.bounds.Intersection(area).area();
  }
  return again < filled;
}

// The whole pixels that `area` touches, and one more on each side for what rounds the other way.
Renderer::Pixels ToPixels(const Rect& area, const View& view) {
  const Rect pixels = InPixels(area, view);
  return {static_cast<int>(std::floor(pixels.x)) - 1, static_cast<int>(std::floor(pixels.y)) - 1,
          static_cast<int>(std::ceil(pixels.right())) + 1, static_cast<int>(std::ceil(pixels.top())) + 1};
}

// The areas in whole pixels of the frame, joined where they would meet, so that no pixel lies in two.
std::vector<Renderer::Pixels> ApartInPixels(std::span<const Rect> areas, const View& view) {
  using Pixels = Renderer::Pixels;
  const Pixels frame{0, 0, static_cast<int>(view.frame_size().width), static_cast<int>(view.frame_size().height)};
  std::vector<Pixels> apart;
  for (const Rect& area : areas) {
    Pixels pixels = ToPixels(area, view).Within(frame);
    for (size_t index = 0; index < apart.size();) {
      if (!apart[index].Overlaps(pixels)) {
        ++index;
        continue;
      }
      pixels = pixels.Union(apart[index]);
      apart.erase(apart.begin() + static_cast<ptrdiff_t>(index));
      index = 0;
    }
    if (!pixels.empty()) apart.push_back(pixels);
  }
  return apart;
}

// Where a frame is handed on in parts. A software driver starts to fill the tiles only when it is
// handed a part, and until then its threads wait while this one sets up every triangle. But a part
// handed early sets those threads, one a core, to share the cores with this one while it sets up the
// rest, each part wakes every one of them again, and each part after the first costs one more load
// and store of the tiles it touches. So a frame of a few thousand vertices, as a screen of the game
// is, goes whole; only one of so many small quads that setting them up takes this thread
// milliseconds, as in the mine, goes in three parts: the first batch, which holds the clear and as a
// rule the backdrop, so that the largest fill starts at once; then batches up to the one that brings
// half of the frame's vertices; then the rest. A flush changes no pixel.
class Parts {
 public:
  explicit Parts(std::span<const Canvas::Batch> batches) {
    size_t vertices = 0;
    for (const Canvas::Batch& batch : batches) vertices += batch.vertices.size();
    half_ = vertices >= kLeastInParts ? vertices / 2 : 0;
  }

  // Before each batch, in their order.
  void Before(const Canvas::Batch& batch) {
    if (half_ == 0) return;
    handed_ += batch.vertices.size();
    const bool second = batches_++ == 1;
    // The third part starts with the batch that brings half of the vertices, or after it where that is the
    // second part's first.
    const bool third = (!past_half_ && batches_ > 2 && handed_ >= half_) || std::exchange(third_next_, false);
    third_next_ = !past_half_ && batches_ == 2 && handed_ >= half_;
    past_half_ = past_half_ || handed_ >= half_;
    if (second || third) glFlush();
  }

 private:
  // Of a frame's vertices, below which it goes whole: measured between the busiest screens (at most
  // about 4,400 on a page), which took longer in parts, and the mine (about 7,000) and a frame of a
  // thousand sprites and a hundred outlined labels (12,700), which took less.
  static constexpr size_t kLeastInParts = 6'000;

  // None for a frame that goes whole.
  size_t half_ = 0;
  size_t handed_ = 0;
  int batches_ = 0;
  bool past_half_ = false;
  bool third_next_ = false;
};

}  // namespace

Renderer::Renderer(const ErrorBoundary& errors)
    : errors_(errors),
      plain_program_(BuiltIn("plain", "gl_FragColor = texture2D(u_texture, v_texcoord) * v_color;")),
      // What is drawn in white needs no colour: the same pixels, for less of the driver's time on each.
      untinted_program_(BuiltIn("untinted", "gl_FragColor = texture2D(u_texture, v_texcoord);")),
      // A fill's texture is one white pixel, and the driver's reading of it, pixel by pixel, would
      // cost more than all the rest of the shading: it is left out, for the same pixels.
      fill_program_(BuiltIn("fill", "gl_FragColor = v_color;")),
      stencil_program_(
          BuiltIn("stencil", "if (texture2D(u_texture, v_texcoord).a < 0.05) discard; gl_FragColor = v_color;")),
      // Just where the stencil's would not pass.
      clear_program_(
          BuiltIn("clear", "if (!(texture2D(u_texture, v_texcoord).a < 0.05)) discard; gl_FragColor = v_color;")) {
  std::vector<GLushort> indices;
  for (size_t quad = 0; quad < kQuadsPerCall; ++quad) {
    for (const size_t corner : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<GLushort>(quad * 4 + corner));
  }
  GLuint index_buffer = 0;
  glGenBuffers(1, &index_buffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(indices) * GLsizeiptr{sizeof(GLushort)}, indices.data(),
               GL_STATIC_DRAW);
  for (const GLuint attribute : {kPosition, kTexcoord, kColor}) glEnableVertexAttribArray(attribute);
  glDisable(GL_DITHER);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

void Renderer::Bind(const std::shared_ptr<Texture>& texture, Filter filter) {
  const auto [entry, is_new] = textures_.try_emplace(texture);
  GpuTexture& gpu = entry->second;
  if (is_new) glGenTextures(1, &gpu.name);
  glBindTexture(GL_TEXTURE_2D, gpu.name);
  if (is_new || gpu.filter != filter) SetFilter(gpu.filter = filter);

  std::optional<Bitmap>& pixels = texture->pixels_;
  if (is_new) {
    if (!pixels) {
      Bitmap loaded(1, 1);
      errors_.Guard([&] { loaded = Bitmap::Load(texture->file()); });
      texture->SetPixels(std::move(loaded));
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels->width, pixels->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels->pixels.data());
    texture->uploaded_ = true;
  } else if (const std::optional<Rect>& changed = texture->changed_) {
    const int first_row = static_cast<int>(changed->y);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first_row, pixels->width, static_cast<int>(changed->height), GL_RGBA,
                    GL_UNSIGNED_BYTE, &pixels->At(0, first_row));
  }
  texture->changed_.reset();
  if (!texture->file().empty()) pixels.reset();
}

const Renderer::GpuProgram& Renderer::Link(const std::shared_ptr<Program>& program) {
  GpuProgram& gpu = programs_[program];
  if (gpu.revision != program->revision()) {
    glDeleteProgram(gpu.name);
    gpu = {glCreateProgram(), program->revision()};
    try {
      Attach(gpu.name, GL_VERTEX_SHADER, program->vertex());
      Attach(gpu.name, GL_FRAGMENT_SHADER, program->fragment());
      glBindAttribLocation(gpu.name, kPosition, "a_position");
      glBindAttribLocation(gpu.name, kTexcoord, "a_texcoord");
      glBindAttribLocation(gpu.name, kColor, "a_color");
      glLinkProgram(gpu.name);
      gpu.projection = glGetUniformLocation(gpu.name, "u_projection");
      if (gpu.projection < 0) throw Error("it does not link, or has no u_projection");
    } catch (const Error& error) {
      errors_.Report("shader " + program->name() + ": " + error.what());
    }
  }
  return gpu.projection >= 0 || program == plain_program_ ? gpu : Link(plain_program_);
}

void Renderer::DropUnused() {
  std::erase_if(textures_, [](const auto& entry) {
    if (entry.first.expired()) glDeleteTextures(1, &entry.second.name);
    return entry.first.expired();
  });
  std::erase_if(programs_, [](const auto& entry) {
    if (entry.first.expired()) glDeleteProgram(entry.second.name);
    return entry.first.expired();
  });
}

int Renderer::Draw(const Canvas& canvas) { return Play(canvas, false); }

Bitmap Renderer::DrawOffscreen(const Canvas& canvas) {
  const Size frame = canvas.view().frame_size();
  const auto width = static_cast<GLsizei>(frame.width);
  const auto height = static_cast<GLsizei>(frame.height);
  GLint screen = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
  GLuint target = 0;
  GLuint color = 0;
  GLuint stencil = 0;
  glGenFramebuffers(1, &target);
  glGenTextures(1, &color);
  glGenRenderbuffers(1, &stencil);
  glBindTexture(GL_TEXTURE_2D, color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  SetFilter(Filter::kNearest);
  glBindRenderbuffer(GL_RENDERBUFFER, stencil);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);

  Bitmap bitmap(width, height);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    Play(canvas, true);
    Bitmap upside_down(width, height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, upside_down.pixels.data());
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // The colours were laid over nothing, so they came out multiplied by their alpha.
        const Color pixel = upside_down.At(x, height - 1 - y);
        const auto undo = [&](uint8_t channel) {
          return static_cast<uint8_t>(pixel.a == 0 ? 0 : std::min(255, (channel * 255 + pixel.a / 2) / pixel.a));
        };
        bitmap.At(x, y) = Color{undo(pixel.r), undo(pixel.g), undo(pixel.b), pixel.a};
      }
    }
  } else {
    errors_.Report("the driver cannot draw offscreen");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
  glDeleteFramebuffers(1, &target);
  glDeleteRenderbuffers(1, &stencil);
  glDeleteTextures(1, &color);
  return bitmap;
}

int Renderer::Play(const Canvas& canvas, bool offscreen) {
  DropUnused();
  const View& view = canvas.view();
  const Rect frame = view.frame_bounds();
  const Size frame_size = view.frame_size();
  const std::span<const Canvas::Batch> batches = canvas.batches();

  // On the screen, a frame that differs from a picture of an earlier one in a few small parts is drawn as
  // that picture with those parts drawn again over it. Each of their pixels is drawn by the same batches
  // in the same order as in a frame drawn whole, and only once, so the frame comes out the same. A
  // picture offscreen is drawn once.
  const float filled = offscreen ? 0 : Filled(batches, frame);
  const bool layered = filled >= kLeastFillsForAPicture * frame.area();
  const std::optional<std::vector<Rect>> changed =
      layered ? diff_.Against(batches, view, kMostRedrawnShare) : std::nullopt;
  const bool pays = changed && RedrawingPays(batches, *changed, frame, filled);
  const bool over_picture = pays && picture_.texture != 0 && picture_.size == frame_size;
  // Otherwise the frame is drawn whole. A frame of several layers is noted, and kept as a picture once the
  // next one differs little from it, for copying the screen costs a software driver a few frames' time;
  // where frames keep changing, as in a battle, that is tried again less and less often.
  bool keep = false;
  bool note = false;
  if (over_picture) {
    picture_.wait = std::max(picture_.wait / 2, 1);
  } else if (!offscreen && pays) {
    keep = true;
  } else if (!offscreen) {
    DropPicture();
    note = layered && --picture_.countdown <= 0;
    if (note) {
      picture_.countdown = picture_.wait;
      picture_.wait = std::min(picture_.wait * 2, kMostFramesBetweenPictures);
    }
  }
  const std::vector<Pixels> redrawn = over_picture ? ApartInPixels(*changed, view) : std::vector<Pixels>{};
  const auto reaches = [&](const Canvas::Batch& batch, const Pixels& area) {
    return ToPixels(batch.bounds, view).Overlaps(area);
  };

  // What is written to the stencil after the last drawing that tests it, such as the wiping of the
  // last clip, is never looked at.
  size_t stencil_read_until = 0;
  for (size_t index = 0; index < batches.size(); ++index) {
    const Canvas::Batch& batch = batches[index];
    if (batch.state.stencil.test_mask == 0) continue;
    if (!over_picture || std::ranges::any_of(redrawn, [&](const Pixels& area) { return reaches(batch, area); }))
      stencil_read_until = index + 1;
  }
  const bool uses_stencil = stencil_read_until > 0;

  glViewport(0, 0, static_cast<GLsizei>(frame_size.width), static_cast<GLsizei>(frame_size.height));
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(0, 0, 0, offscreen ? 0 : 1);
  // Where the stencil shares its words with a depth, as it does with the software driver, the stencil
  // cleared alone has its bits masked into each word; the two cleared together are simply written, in
  // about half the time. Nothing reads the depth. The picture covers the whole frame, and what is drawn
  // again over it is cleared part by part.
  const GLbitfield buffers =
      (over_picture ? 0 : GL_COLOR_BUFFER_BIT) | (uses_stencil ? GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : 0);
  if (buffers != 0) glClear(buffers);
  glEnable(GL_SCISSOR_TEST);

  int calls = 0;
  DrawState drawing{.projection = glm::ortho(frame.x, frame.right(), frame.y, frame.top()), .offscreen = offscreen};
  if (over_picture) {
    LayPicture(view, drawing);
    ++calls;
  } else {
    Parts parts(batches);
    for (size_t index = 0; index < batches.size(); ++index) {
      parts.Before(batches[index]);
      if (batches[index].state.stencil.write_mask != 0 && index >= stencil_read_until) continue;
      calls += DrawBatch(batches[index], batches[index].vertices, view, nullptr, drawing);
    }
  }
  for (const Pixels& area : redrawn) {
    // The part starts from the frame's own clear colour, as the whole frame does.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glScissor(area.left, area.bottom, area.right - area.left, area.top - area.bottom);
    glClear(GL_COLOR_BUFFER_BIT);
    for (size_t index = 0; index < batches.size(); ++index) {
      const Canvas::Batch& batch = batches[index];
      if (!reaches(batch, area) || (batch.state.stencil.write_mask != 0 && index >= stencil_read_until)) continue;
      // Only the quads that reach into the part go to the driver.
      within_.clear();
      for (size_t quad = 0; quad + 4 <= batch.vertices.size(); quad += 4) {
        if (ToPixels(QuadBounds(&batch.vertices[quad]), view).Overlaps(area))
          within_.insert(within_.end(), &batch.vertices[quad], &batch.vertices[quad] + 4);
      }
      if (!within_.empty()) calls += DrawBatch(batch, within_, view, &area, drawing);
    }
  }
  // The picture is a copy of the screen: drawn into a picture of its own, a frame may come out otherwise
  // where an edge or a texel lies right between two pixels.
  if ((keep && KeepPicture(frame_size)) || note) diff_.Keep(batches, view);
  return calls;
}

int Renderer::DrawBatch(const Canvas::Batch& batch, std::span<const Canvas::Vertex> vertices, const View& view,
                        const Pixels* within, DrawState& drawing) {
  const bool is_stencil = batch.state.stencil.write_mask != 0;
  // A white pixel is never too clear for the stencil to take.
  const bool fills = batch.texture->white() && !batch.where_clear && !batch.program;
  const GpuProgram& program = Link(fills               ? fill_program_
                                   : is_stencil        ? stencil_program_
                                   : batch.where_clear ? clear_program_
                                   : batch.program     ? batch.program
                                   : batch.tinted      ? plain_program_
                                                       : untinted_program_);
  UseProgram(program, drawing);
  Bind(batch.texture, batch.filter);
  SetBlend(batch, drawing.offscreen);
  SetState(batch.state, view, within);
  int calls = 0;
  for (size_t first = 0; first < vertices.size(); first += kQuadsPerCall * 4, ++calls) {
    const size_t quads = std::min((vertices.size() - first) / 4, kQuadsPerCall);
    PointAt(&vertices[first]);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, nullptr);
  }
  return calls;
}

void Renderer::UseProgram(const GpuProgram& program, DrawState& drawing) {
  if (program.name == drawing.program) return;
  glUseProgram(drawing.program = program.name);
  glUniformMatrix4fv(program.projection, 1, GL_FALSE, &drawing.projection[0][0]);
}

void Renderer::LayPicture(const View& view, DrawState& drawing) {
  UseProgram(Link(untinted_program_), drawing);
  glBindTexture(GL_TEXTURE_2D, picture_.texture);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glScissor(0, 0, static_cast<GLsizei>(picture_.size.width), static_cast<GLsizei>(picture_.size.height));
  // The picture's rows count from the frame's bottom, as the frame's do, and each pixel's middle falls on
  // the middle of its own texel, so that nearest filtering copies it as it is.
  const Rect frame = view.frame_bounds();
  const std::array<Canvas::Vertex, 4> corners{{{{frame.x, frame.y}, {0, 0}, kWhite},
                                               {{frame.right(), frame.y}, {1, 0}, kWhite},
                                               {{frame.x, frame.top()}, {0, 1}, kWhite},
                                               {{frame.right(), frame.top()}, {1, 1}, kWhite}}};
  PointAt(corners.data());
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
}

bool Renderer::KeepPicture(Size frame) {
  const auto width = static_cast<GLsizei>(frame.width);
  const auto height = static_cast<GLsizei>(frame.height);
  if (picture_.texture == 0 || picture_.size != frame) {
    DropPicture();
    glGenTextures(1, &picture_.texture);
    glBindTexture(GL_TEXTURE_2D, picture_.texture);
    // The screen may have no alpha to copy, and nothing drawn over the picture reads it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    SetFilter(Filter::kNearest);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    picture_.size = frame;
  }
  glBindTexture(GL_TEXTURE_2D, picture_.texture);
  for (int stale = 0; stale < 8 && glGetError() != GL_NO_ERROR; ++stale) {
  }
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
  // A picture that could not be made is not laid down.
  if (glGetError() == GL_NO_ERROR) return true;
  DropPicture();
  return false;
}

void Renderer::DropPicture() {
  diff_.Forget();
  if (picture_.texture == 0) return;
  glDeleteTextures(1, &picture_.texture);
  picture_.texture = 0;
  picture_.size = {};
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): it reads the renderer's own context.
Bitmap Renderer::ReadPixels(Size frame) const {
  Bitmap upside_down(static_cast<int>(frame.width), static_cast<int>(frame.height));
  glReadPixels(0, 0, upside_down.width, upside_down.height, GL_RGBA, GL_UNSIGNED_BYTE, upside_down.pixels.data());
  Bitmap bitmap(upside_down.width, upside_down.height);
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x)
      bitmap.At(x, y) = upside_down.At(x, bitmap.height - 1 - y).WithAlpha(255);
  }
  return bitmap;
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): it waits on the renderer's own context.
void Renderer::Finish() const { glFinish(); }

}  // namespace engine
