/*
 * Runs a drawing's steps, which are lists of words, and paints one frame into a raster. Draw sets
 * up a Painter and a Pen, and Run passes each step to Do. Do moves the pen, repeats or filters the
 * rest of the step, calls a part through Run, or fills a shape from ShapeOf. Repeated steps and
 * parts work on copies of the pen, while the raster and the random generator are shared by the
 * whole frame, so the order of steps matters to both.
 */
#include "bake/art/painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <utility>

namespace bake::art {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
// Parts are drawn in a square of this size, and mirrored about its middle.
constexpr double kPartSize = 32;

// Where a part's coordinates land, and what its steps may refer to. A call gets a copy.
struct Pen {
  Point Map(double x, double y) const {
    return {origin.x + x * right.x + y * down.x, origin.y + x * right.y + y * down.y};
  }
  // The origin moves in the old scale: after Move(4, 2, 0.5) on a fresh pen, (10, 10) lands on (9,
  // 7).
  void Move(double x, double y, double scale) {
    origin = Map(x, y);
    right = {right.x * scale, right.y * scale};
    down = {down.x * scale, down.y * scale};
  }
  // Both axes are worked out from the old pair, so `right` is replaced last. y grows downwards, so
  // a positive angle turns clockwise.
  void Turn(double angle) {
    const auto turned = [&](double x, double y) {
      return Point{x * right.x + y * down.x, x * right.y + y * down.y};
    };
    const Point new_right = turned(std::cos(angle), std::sin(angle));
    down = turned(-std::sin(angle), std::cos(angle));
    right = new_right;
  }
  // The other limb of a pair is half a stride away.
  Pen Mirrored() const {
    Pen other = *this;
    // With `right` reversed, x lands where 32 - x did: 5 goes to 27.
    other.origin = Map(kPartSize, 0);
    other.right = {-right.x, -right.y};
    other.time = 1 - time;
    return other;
  }

  Point origin;
  Point right{1, 0};
  Point down{0, 1};
  double time = 0;
  bool inside = false;
  Words materials;
};

// Runs the steps of one frame.
class Painter {
 public:
  Painter(const Source& source, const Drawing& drawing, std::string view)
      : source_(source), drawing_(drawing), view_(std::move(view)), raster_(drawing.width, drawing.height) {}

  Raster& raster() { return raster_; }

  // The pen is one copy for the whole list: an `at` or `turn` holds for the steps after it and
  // ends with the list.
  void Run(const Steps& steps, Pen pen) {
    for (const Words& step : steps) Do(step, pen);
  }

 private:
  static Words Rest(const Words& step, size_t first) {
    return {step.begin() + static_cast<std::ptrdiff_t>(std::min(first, step.size())), step.end()};
  }

  // "2~6" runs from 2 to 6 in the course of the animation.
  static double Number(const std::string& word, const Pen& pen) {
    // At time 0.25, "2~6" gives 3. The first stod stops at the tilde by itself.
    const size_t tilde = word.find('~');
    const double first = std::stod(word);
    return tilde == std::string::npos ? first : std::lerp(first, std::stod(word.substr(tilde + 1)), pen.time);
  }

  // A, B and C pick a material of the part being run, and the rest of the word is kept: "B+" with
  // "wood" second gives "wood+". A letter without a material throws, as it does outside a part.
  static std::string Resolve(const std::string& word, const Pen& pen) {
    return word[0] >= 'A' && word[0] <= 'C' ? pen.materials.at(word[0] - 'A') + word.substr(1) : word;
  }

  Paint PaintOf(const std::string& word, const Pen& pen) const {
    const std::string name = Resolve(word, pen);
    // The last sign sets the tone, 0 to 2, and the name ends at the first sign: "A+" called with
    // "wood-" becomes "wood-+" and takes tone 2. Without a sign, Fill shades the shape.
    const size_t tone = std::string_view("-=+").find(name.back());
    const auto material = source_.materials.find(name.substr(0, name.find_first_of("-=+")));
    if (material == source_.materials.end()) throw std::runtime_error("no material " + name);
    return {material->second, tone == std::string_view::npos ? std::nullopt : std::optional<int>(tone)};
  }

  void Do(const Words& step, Pen& pen) {
    const std::string verb = Resolve(step.at(0), pen);
    const auto number = [&](size_t i) { return Number(step.at(i), pen); };
    // `with` is a copy, so what the nested step does to the pen is dropped. If no words are left,
    // step.at(0) throws.
    const auto then = [&](size_t first, Pen with) { Do(Rest(step, first), with); };
    if (verb == "at") {
      pen.Move(number(1), number(2), step.size() > 3 ? number(3) : 1);
    } else if (verb == "turn") {
      // Turn works about the pen's origin, so the middle, (16, 16), becomes the origin for it and
      // is moved back after.
      pen.Move(kPartSize / 2, kPartSize / 2, 1);
      pen.Turn(number(1) * kTurn / 360);
      pen.Move(-kPartSize / 2, -kPartSize / 2, 1);
    } else if (verb == "put") {
      Pen moved = pen;
      moved.Move(number(1), number(2), number(3));
      then(4, moved);
    } else if (verb == "both" || verb == "flip") {
      if (verb == "both") then(1, pen);
      then(1, pen.Mirrored());
    } else if (verb == "on") {
      Pen within = pen;
      within.inside = true;
      then(1, within);
    } else if (verb == "front" || verb == "side" || verb == "back") {
      // Passes the pen itself and not a copy, so "side at 3 0" also moves the steps that follow.
      if (verb == view_) Do(Rest(step, 1), pen);
    } else if (verb.starts_with('!')) {
      if (verb.substr(1) != view_) Do(Rest(step, 1), pen);
    } else if (verb == "row") {
      for (int i = 0; i < number(1); ++i) {
        Pen moved = pen;
        moved.Move(i * number(2), i * number(3), 1);
        then(4, moved);
      }
    } else if (verb == "around") {
      for (int i = 0; i < number(1); ++i) {
        Pen turned = pen;
        turned.Turn(i * kTurn / number(1));
        then(2, turned);
      }
    } else if (verb == "scatter") {
      // From the top down, so that the nearer copy covers the farther.
      for (int i = 0; i < number(1); ++i) {
        Pen moved = pen;
        // Each copy falls in its own band: of 4 copies over a height of 40, the second lands 10 to
        // 20 below the start.
        moved.Move(std::floor(number(2) + Chance() * number(4)),
                   std::floor(number(3) + (i + Chance()) / number(1) * number(5)), 1);
        then(6, moved);
      }
    } else if (verb == "lined") {
      // The step gets an empty raster, so that the outline rings it alone. An `on` inside it
      // therefore finds nothing of what was painted before.
      Raster below = std::exchange(raster_, Raster(drawing_.width, drawing_.height));
      then(1, pen);
      raster_.Outline(PaintOf("ink", pen).material[1]);
      below.Place(raster_, 0, 0);
      raster_ = std::move(below);
    } else if (verb == "tint") {
      raster_.Tint(PaintOf(step.at(1), pen).material[1], number(2));
    } else if (verb == "dissolve") {
      raster_.Dissolve(number(1));
    } else if (const auto part = source_.parts.find(verb); part != source_.parts.end()) {
      Pen called = pen;
      // The part's own materials are the defaults, replaced by position. Arguments are resolved
      // with the caller's pen, where a letter means the caller's material; more arguments than
      // defaults throw.
      called.materials = part->second.materials;
      for (size_t i = 1; i < step.size(); ++i) called.materials.at(i - 1) = Resolve(step[i], pen);
      Run(part->second.steps, called);
    } else {
      // Parts are looked up before shapes, so a part named "box" would hide the shape.
      if (step.size() < 3) throw std::runtime_error("no part " + verb);
      const Paint paint = PaintOf(step[1], pen);
      std::vector<double> numbers;
      for (size_t i = 2; i < step.size(); ++i) numbers.push_back(number(i));
      raster_.Fill(ShapeOf(verb, numbers, pen), paint, pen.inside);
    }
  }

  Shape ShapeOf(const std::string& verb, const std::vector<double>& n, const Pen& pen) {
    const auto points = [&](size_t first) {
      std::vector<Point> all;
      for (size_t i = first; i < n.size(); i += 2) all.push_back(pen.Map(n[i], n.at(i + 1)));
      return all;
    };
    const double scale = std::hypot(pen.right.x, pen.right.y);
    if (verb == "poly") return Shape::Polygon(points(0));
    if (verb == "line") return Shape::Line(points(1), std::max(1.0, n.at(0) * scale));
    const double width = n.at(2);
    // Fewer than four numbers throw by here, which keeps the plain indexing below in range.
    const double height = n.at(3);
    const double x = n[0];
    const double y = n[1];
    if (verb == "box") {
      return Shape::Polygon(
          {pen.Map(x, y), pen.Map(x + width, y), pen.Map(x + width, y + height), pen.Map(x, y + height)});
    }
    if (verb == "oval" || verb == "ring") {
      const Point middle = pen.Map(x + width / 2, y + height / 2);
      const auto oval = [&](double inset) {
        // Only the middle is mapped, so a turn moves an oval but does not tilt it.
        const Point half{(width / 2 - inset) * scale, (height / 2 - inset) * scale};
        return Shape::Oval({middle.x - half.x, middle.y - half.y}, {middle.x + half.x, middle.y + half.y});
      };
      Shape shape = oval(0);
      if (verb == "ring")
        shape.holds = [outer = shape.holds, hole = oval(n.at(4)).holds](Point p) { return outer(p) && !hole(p); };
      return shape;
    }
    Shape shape = Shape::Box(pen.Map(x, y), pen.Map(x + width, y + height));
    const double top = shape.low.y;
    if (verb == "fade") {
      shape.holds = [top, span = n.at(4) * scale](Point p) {
        // Denser downwards: with a span of 16, about half the pixels hold 8 rows down, and all of
        // them past 16.
        return Raster::Threshold(static_cast<int>(p.x), static_cast<int>(p.y)) < (p.y - top) / span;
      };
    } else if (verb == "hills" || verb == "peaks") {
      // Whole waves across the width, so that the picture can repeat side by side.
      shape.holds = [top, rise = n.at(4) * scale, pace = n.at(5) * kTurn / (width * scale), sharp = verb == "peaks",
                     shift = Chance() * kTurn](Point p) {
        const auto wave = [&](double angle) {
          // The asin of a sine is a triangle wave, scaled here to run from -1 to 1.
          return sharp ? std::asin(std::sin(angle)) * 4 / kTurn : std::sin(angle);
        };
        const double angle = p.x * pace + shift;
        // The weights 0.3, 0.15 and 0.05 add up to 0.5, so the edge stays between top and top +
        // rise. The factors 2 and 7 must be whole to keep the repeat.
        return p.y >
               top + rise * (0.5 + 0.3 * wave(angle) + 0.15 * wave(2 * angle + shift) + 0.05 * wave(7 * angle));
      };
    } else {
      throw std::runtime_error("no shape or part " + verb);
    }
    return shape;
  }

  // Each call advances the generator, so a new `scatter`, `hills` or `peaks` step changes the ones
  // after it.
  double Chance() { return static_cast<double>(chance_()) / std::mt19937::max(); }

  const Source& source_;
  const Drawing& drawing_;
  std::string view_;
  Raster raster_;
  // Seeded by the name: variants of one recipe differ, and every frame and every bake agree.
  std::seed_seq seed_{drawing_.name.begin(), drawing_.name.end()};
  // Members are built in order of declaration: drawing_, then seed_, then this.
  std::mt19937 chance_{seed_};
};

}  // namespace

Raster Draw(const Source& source, const Drawing& drawing, const Pose& pose) try {
  Painter painter(source, drawing, pose.view);
  Pen pen;
  pen.time = pose.time;
  painter.Run(drawing.steps, pen);
  // Comes after all the steps, so that it follows the finished silhouette.
  if (drawing.outlined) painter.raster().Outline(source.materials.at("ink")[1]);
  return std::move(painter.raster());
} catch (const std::exception& error) {
  throw std::runtime_error(drawing.name + ": " + error.what());
}

}  // namespace bake::art
