#include "engine/art/Ramp.h"

#include "engine/core/Math.h"

namespace {

// Where the hue drifts towards: blue in the shadows, yellow in the light.
constexpr float COOL_HUE = 0.64f;
constexpr float WARM_HUE = 0.14f;

struct Step {
  float value;       // multiplies the base value when below zero, lifts towards white when above
  float saturation;  // added to the base saturation
  float hueShift;    // fraction of the way towards the cool or warm hue
};

// From the darkest shade to the lightest; the middle one is the base itself.
constexpr std::array<Step, Ramp::SIZE> STEPS = {{
    {-0.58f, 0.10f, 0.16f},
    {-0.30f, 0.06f, 0.08f},
    {0, 0, 0},
    {0.30f, -0.08f, 0.08f},
    {0.58f, -0.18f, 0.16f},
}};

/// Moves `hue` by `amount` (a fraction of a turn at most) along the shorter way round to `target`.
float Lean(float hue, float target, float amount) {
  float delta = target - hue;
  if (delta > 0.5f) delta -= 1;
  if (delta < -0.5f) delta += 1;
  return hue + delta * amount;
}

}  // namespace

Ramp Ramp::From(Color base) {
  Hsv hsv = base.ToHsv();
  // A black or a white base still needs room for darker and lighter shades.
  hsv.v = std::clamp(hsv.v, 0.16f, 0.94f);
  Ramp ramp;
  for (int i = 0; i < SIZE; ++i) {
    const Step& step = STEPS[i];
    Hsv shade = hsv;
    if (step.value < 0) {
      shade.v = hsv.v * (1 + step.value);
      shade.h = Lean(hsv.h, COOL_HUE, step.hueShift);
    } else {
      shade.v = hsv.v + (1 - hsv.v) * step.value;
      shade.h = Lean(hsv.h, WARM_HUE, step.hueShift);
    }
    // Greys take only a faint tint, enough to keep their shadows cool and their lights warm.
    const bool grey = hsv.s < 0.05f;
    if (grey && step.value != 0) shade.h = step.value < 0 ? COOL_HUE : WARM_HUE;  // a grey's own hue means nothing
    shade.s = Clamp01(hsv.s + (grey ? (step.value < 0 ? 0.3f : 0.1f) * std::abs(step.saturation) : step.saturation));
    ramp.shades[i] = Color::FromHsv(shade).ToPixel();
  }
  return ramp;
}

Pixel Ramp::operator[](int shade) const { return shades[std::clamp(shade, 0, SIZE - 1)]; }
