#pragma once

#include <string>

namespace engine {

// A pair of GLSL ES 1.00 shaders that an image can be drawn with.
//
// The vertex shader gets `a_position` (design points), `a_texcoord`, `a_color` (the node's colour
// and opacity, not multiplied) and `u_projection`; the fragment shader's sampler is `u_texture`.
class Program {
 public:
  explicit Program(std::string name) : name_(std::move(name)) {}

  // Takes effect at the next draw, for everything that uses this program.
  void SetSources(std::string vertex, std::string fragment) {
    vertex_ = std::move(vertex);
    fragment_ = std::move(fragment);
    ++revision_;
  }

  const std::string& name() const { return name_; }
  const std::string& vertex() const { return vertex_; }
  const std::string& fragment() const { return fragment_; }
  int revision() const { return revision_; }

 private:
  std::string name_;
  std::string vertex_;
  std::string fragment_;
  int revision_ = 0;
};

}  // namespace engine
