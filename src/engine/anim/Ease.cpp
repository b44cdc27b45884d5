/*
 * Turns linear progress into eased progress, and names into easing curves. Most families are
 * written once, as the curve that is slow at the start, and two helpers mirror it to get the other
 * two forms; the bounce is written from its end form instead. Progress is clamped before any curve
 * sees it, and the formulas rely on that range.
 */
#include "engine/anim/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace {

constexpr float PI = glm::pi<float>();
constexpr float BACK = 1.70158f;
// The in-and-out form halves its curve, so it needs a larger constant for the same swing: either
// way the value dips to about -0.1 before it rises.
constexpr float BACK_IN_OUT = BACK * 1.525f;

float OutBounce(float t) {
  // Since n is d squared, neighbouring arcs meet at 1: at t = 1/d the first gives 1, and the
  // second gives 0.5 * 0.5 + 0.75 = 1. The last also ends on 1.
  constexpr float n = 7.5625f, d = 2.75f;
  const auto arc = [&](float centre, float lift) {
    const float x = t - centre / d;
    return n * x * x + lift;
  };
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return arc(1.5f, 0.75f);
  if (t < 2.5f / d) return arc(2.25f, 0.9375f);
  return arc(2.625f, 0.984375f);
}

/// `in` eased at the start, turned into the matching ease at the end and at both ends.
template <class In>
float Out(In in, float t) {
  return 1 - in(1 - t);
}
template <class In>
float InOut(In in, float t) {
  // Both halves meet at 0.5. With a square as `in`, t = 0.75 gives 1 - 0.25 / 2 = 0.875.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float InSine(float t) { return 1 - std::cos(t * PI / 2); }
float InPower(float t, int power) { return std::pow(t, static_cast<float>(power)); }
// The power alone would start at 2^-10, about 0.001, so 0 is handled apart to start exactly there.
float InExpo(float t) { return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }
float InBack(float t) { return (BACK + 1) * t * t * t - BACK * t * t; }
float InElastic(float t) {
  // The formula misses 0 slightly at the start and may round at the end, so both ends are returned
  // exactly.
  if (t == 0 || t == 1) return t;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * PI / 3));
}

// In the order of the enum, because `ParseEase` casts the index to `Ease`: a new curve must go to
// the same position in both.
constexpr std::array<std::string_view, 31> NAMES = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",  "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",     "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce"};

}  // namespace

float Evaluate(Ease ease, float t) {
  // Keeps the square root in `InCirc` real. A NaN becomes 0, as `fmax` returns its other argument.
  t = std::fmin(1.0f, std::fmax(0.0f, t));
  const auto power = [](int p) { return [p](float x) { return InPower(x, p); }; };
  const auto bounceIn = [](float x) { return 1 - OutBounce(1 - x); };
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return InSine(t);
    case Ease::OutSine:
      return Out(InSine, t);
    case Ease::InOutSine:
      return InOut(InSine, t);
    case Ease::InQuad:
      return power(2)(t);
    case Ease::OutQuad:
      return Out(power(2), t);
    case Ease::InOutQuad:
      return InOut(power(2), t);
    case Ease::InCubic:
      return power(3)(t);
    case Ease::OutCubic:
      return Out(power(3), t);
    case Ease::InOutCubic:
      return InOut(power(3), t);
    case Ease::InQuart:
      return power(4)(t);
    case Ease::OutQuart:
      return Out(power(4), t);
    case Ease::InOutQuart:
      return InOut(power(4), t);
    case Ease::InQuint:
      return power(5)(t);
    case Ease::OutQuint:
      return Out(power(5), t);
    case Ease::InOutQuint:
      return InOut(power(5), t);
    case Ease::InExpo:
      return InExpo(t);
    case Ease::OutExpo:
      return Out(InExpo, t);
    case Ease::InOutExpo:
      return InOut(InExpo, t);
    case Ease::InCirc:
      return InCirc(t);
    case Ease::OutCirc:
      return Out(InCirc, t);
    case Ease::InOutCirc:
      return InOut(InCirc, t);
    case Ease::InBack:
      return InBack(t);
    case Ease::OutBack:
      return Out(InBack, t);
    case Ease::InOutBack:
      return InOut([](float x) { return (BACK_IN_OUT + 1) * x * x * x - BACK_IN_OUT * x * x; }, t);
    case Ease::InElastic:
      return InElastic(t);
    case Ease::OutElastic:
      return Out(InElastic, t);
    case Ease::InOutElastic:
      return InOut(InElastic, t);
    case Ease::InBounce:
      return bounceIn(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(bounceIn, t);
  }
  return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
  for (size_t index = 0; index < NAMES.size(); ++index) {
    const std::string_view known = NAMES[index];
    // Sizes are compared first, so an empty name never reaches `name[0]`. Only the first letter's
    // case is free: "outElastic" matches, "outelastic" does not.
    if (known.size() == name.size() && std::toupper(name[0]) == known[0] && name.substr(1) == known.substr(1)) {
      return static_cast<Ease>(index);
    }
  }
  return std::nullopt;
}
