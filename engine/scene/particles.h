#pragma once

#include <string>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/scene/node.h"

namespace engine {

// An emitter. Its file is one XML element; pairs are ranges to draw from, or start and end:
//
//   <particles picture="particle/spark.png" rate="6" life="0.4 0.9" area="40 40" angle="60 120"
//              speed="10 30" gravity="0 -20" spin="-90 90" size="12 2" color="#ffffff #ffe08000"
//              blend="add" duration="2"/>
//
// `rate` is particles a second, `angle` counts counter-clockwise from the right, and without a
// `duration` it emits until stopped.
class Particles : public Node {
 public:
  // Throws an error that names the file.
  Particles(Engine& engine, const std::string& file);

  // Drops the living particles and emits anew.
  void Restart();
  // Emits no more; the living particles fade in their own time.
  void Stop() { active_ = false; }
  bool active() const { return active_; }

 protected:
  std::shared_ptr<Node> CloneSelf() const override { return Adopt(new Particles(*this)); }
  void Update(double elapsed) override;
  void Draw(Canvas& canvas, const Transform& world, Color color) override;

 private:
  struct Recipe {
    Frame picture;
    Blend blend{};
    float rate = 0;
    float duration = 0;
    Vec2 life{}, area{}, angle{}, speed{}, gravity{}, spin{}, size{};
    Color first_color, last_color;
  };
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float spin;
    float life;
    float age = 0;
  };

  void Emit();

  Recipe recipe_;
  std::vector<Particle> particles_;
  bool active_ = true;
  float age_ = 0;
  float owed_ = 0;
};

}  // namespace engine
