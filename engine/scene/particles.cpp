/*
 * Emits short-lived pictures by a recipe that the constructor reads once from an XML file. From
 * then on each update ages the emitter, emits the particles that are owed, moves the living ones
 * and drops the spent. Drawing changes nothing: it works out a particle's size, colour and turn
 * from its age. Positions are kept in the node's own space, so living particles follow the node
 * when it moves.
 */
#include "engine/scene/particles.h"

#include <cmath>

#include "engine/base/xml.h"
#include "engine/engine.h"
#include "engine/render/pictures.h"

namespace engine {

Particles::Particles(Engine& engine, const std::string& file) : Node(engine) {
  const pugi::xml_document document = ReadXml(engine.files(), file, "particles");
  const pugi::xml_node root = document.document_element();
  // The views point into `document` or at the literal fallbacks, so they are good only while the
  // constructor runs.
  const auto text = [&](const char* name, const char* fallback) {
    return std::string_view(root.attribute(name).as_string(fallback));
  };
  const auto pair = [&](const char* name, const char* fallback) {
    const auto [first, second] = ParseNumbers<2>(text(name, fallback));
    return Vec2(first, second);
  };
  recipe_ = Within(file, [&] {
    // A single colour serves as both start and end, being the front and the back of the list at
    // once.
    const std::vector<std::string_view> colors = SplitWords(text("color", "#ffffff"));
    const auto first_color = colors.empty() ? std::nullopt : Color::Parse(colors.front());
    const auto last_color = colors.empty() ? std::nullopt : Color::Parse(colors.back());
    if (!first_color || !last_color) throw Error("bad color");
    Frame picture = engine.pictures().Find(root.attribute("picture").value());
    if (!picture) throw Error("no such picture");
    return Recipe{.picture = std::move(picture),
                  .blend = text("blend", "") == "add" ? Blend::kAdd : Blend::kNormal,
                  .rate = ParseNumber(text("rate", "10")),
                  .duration = ParseNumber(text("duration", "0")),
                  .life = pair("life", "1"),
                  .area = pair("area", "0"),
                  .angle = pair("angle", "0 360"),
                  .speed = pair("speed", "0"),
                  .gravity = pair("gravity", "0"),
                  .spin = pair("spin", "0"),
                  .size = pair("size", "8"),
                  .first_color = *first_color,
                  .last_color = *last_color};
  });
  SetUpdating(true);
}

void Particles::Restart() {
  particles_.clear();
  active_ = true;
  age_ = owed_ = 0;
}

void Particles::Emit() {
  Random& random = engine().random();
  const auto within = [&](Vec2 range) { return random.Real(range.x, range.y); };
  // Spread evenly about the node's origin: an area 40 wide puts x between -20 and 20.
  const Vec2 place{within({-0.5F, 0.5F}), within({-0.5F, 0.5F})};
  // `Transform::Of` turns clockwise and the recipe counts the other way, hence the minus: 90 heads
  // straight up.
  const Vec2 heading = Transform::Of({0, 0}, {1, 1}, -within(recipe_.angle)).x_axis;
  particles_.push_back(
      {place * recipe_.area, heading * within(recipe_.speed), within(recipe_.spin), within(recipe_.life)});
}

void Particles::Update(double elapsed) {
  constexpr float kLongestStep = 0.1F;
  constexpr size_t kMostParticles = 1000;
  // After a long gap between frames the particles move on by a tenth of a second, not in one leap.
  const float step = std::min(static_cast<float>(elapsed), kLongestStep);
  age_ += step;
  if (recipe_.duration > 0 && age_ > recipe_.duration) Stop();
  // The fraction left below one carries over: at a rate of 6 and steps of 0.1, first 0.6 is owed,
  // then 1.2, which emits one and keeps 0.2. The cap is the room left, so the list never passes
  // 1000 and the unsigned subtraction cannot wrap.
  if (active_)
    owed_ = std::min(owed_ + recipe_.rate * step, static_cast<float>(kMostParticles - particles_.size()));
  for (; owed_ >= 1; owed_ -= 1) Emit();
  for (Particle& particle : particles_) {
    particle.age += step;
    particle.velocity += recipe_.gravity * step;
    particle.position += particle.velocity * step;
  }
  // Whatever stays has an age below its life, so `Draw` does not divide by 0 and its fraction
  // stays under 1.
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
}

void Particles::Draw(Canvas& canvas, const Transform& world, Color color) {
  for (const Particle& particle : particles_) {
    // For a size of "12 2", half of the life gives a side of 7.
    const float part = particle.age / particle.life;
    const Vec2 side(std::lerp(recipe_.size.x, recipe_.size.y, part));
    canvas.DrawFrame(
        recipe_.picture, {-0.5F, -0.5F, 1, 1},
        world * Transform::Of(particle.position, side, particle.spin * particle.age),
        {.color = color * Color::Mix(recipe_.first_color, recipe_.last_color, part), .blend = recipe_.blend});
  }
}

}  // namespace engine
