/*
 * Turns linear progress into curved progress, and finds a curve by its name. Ease settles both
 * ends before it looks at the curve, so the formulas need to hold only in between. The out curves
 * for kOut and kBackOut are their in curves turned about, through a second call to Ease.
 */
#include "engine/base/easing.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <utility>

namespace engine {
namespace {

// A fall and three ever smaller hops, each a parabola.
float BounceOut(float part) {
  const float t = part * 2.75F;
  // A parabola that is lowest at middle and reaches 1 at the square root of depth to either side.
  // The first hop dips to 0.75 at 1.5 and meets 1 at t 1 and 2; the next ones span 2 to 2.5 and
  // 2.5 to 2.75, so the pieces join.
  const auto hop = [t](float middle, float depth) { return (t - middle) * (t - middle) + 1 - depth; };
  if (t < 1) return t * t;
  if (t < 2) return hop(1.5F, 1.0F / 4);
  if (t < 2.5F) return hop(2.25F, 1.0F / 16);
  return hop(2.625F, 1.0F / 64);
}

}  // namespace

float Ease(Easing easing, float part) {
  if (part <= 0) return 0;
  // Makes the end exact: kStep jumps to 1 only here, and the elastic formula would stop slightly
  // past 1.
  if (part >= 1) return 1;
  constexpr auto kPi = glm::pi<float>();
  constexpr float kOvershoot = 1.7F;
  switch (easing) {
    case Easing::kLinear: return part;
    case Easing::kStep: return 0;
    case Easing::kIn: return part * part;
    case Easing::kOut: return 1 - Ease(Easing::kIn, 1 - part);
    case Easing::kInOut: return part * part * (3 - 2 * part);
    case Easing::kSineIn: return 1 - std::cos(part * kPi / 2);
    case Easing::kSineOut: return std::sin(part * kPi / 2);
    case Easing::kSineInOut: return (1 - std::cos(part * kPi)) / 2;
    // Negative until part passes about 0.63, which is the swing back: at 0.5 it gives 0.25 times
    // -0.35, or -0.0875.
    case Easing::kBackIn: return part * part * ((kOvershoot + 1) * part - kOvershoot);
    case Easing::kBackOut: return 1 - Ease(Easing::kBackIn, 1 - part);
    case Easing::kBounceOut: return BounceOut(part);
    // A swing around 1 that shrinks as 2 to the power of -10 part, one turn for each 0.3. At 0.15
    // the cosine is -1 and the result about 1.35.
    case Easing::kElasticOut: return 1 - std::exp2(-10 * part) * std::cos(part * 2 * kPi / 0.3F);
  }
  return part;
}

std::optional<Easing> ParseEasing(std::string_view name) {
  using enum Easing;
  constexpr std::pair<std::string_view, Easing> kNames[] = {
      {"linear", kLinear},
      {"step", kStep},
      {"in", kIn},
      {"out", kOut},
      {"in_out", kInOut},
      {"sine_in", kSineIn},
      {"sine_out", kSineOut},
      {"sine_in_out", kSineInOut},
      {"back_in", kBackIn},
      {"back_out", kBackOut},
      {"bounce_out", kBounceOut},
      {"elastic_out", kElasticOut},
  };
  // Names must match exactly, case included; an unknown one gives nothing, so the caller chooses
  // what to do.
  for (const auto& [known, easing] : kNames) {
    if (known == name) return easing;
  }
  return std::nullopt;
}

}  // namespace engine
