/*
 * Fills one line of ability stats: name, value with unit, gain and background. `SetupView` gets
 * its text from the static `ValueText` and tests the same rounded gain again for the background;
 * `SetAsCooldown` writes a plain seconds line and leaves the background as it was.
 */
#include "abilities/ui/AbilityStatLine.h"

#include <cmath>

#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/core/Math.h"
#include "foundation/Localizer.h"
#include "ui/kit/Theme.h"

namespace {

constexpr const char* GAIN_COLOR_CODE = "<color=#00D000>";
constexpr const char* END_COLOR = "</color>";

/// Rounded as the line shows it: halves to even.
int64_t Shown(float value) { return ToLong(RoundToEven(value)); }

bool InSeconds(AbilityStatType type) {
  return type == AbilityStatType::Duration || type == AbilityStatType::ReloadCoolDownSeconds;
}

}  // namespace

std::string AbilityStatLine::ValueText(AbilityStatType type, float current, float next, bool canUpgrade, bool isPercent,
                                       bool isBoosted) {
  std::string text = isBoosted ? BOOST_COLOR_CODE : "";
  // Infinity has no whole number to print, so it is caught before the rounding.
  text += std::isinf(current) && current > 0 ? "Infinity" : std::to_string(Shown(current));
  if (InSeconds(type)) text += "s";
  if (isPercent) text += "%";
  // The boost colour closes before the gain opens its own, so the gain stays green on a boosted
  // line.
  if (isBoosted) text += END_COLOR;
  // Rounding comes before subtracting, so the gain fits the numbers shown: 2.5 to 3.5 reads 2 with
  // +2, and 2.6 to 3.4 shows no gain.
  const int64_t gain = Shown(next) - Shown(current);
  if (gain > 0 && canUpgrade) {
    text += std::string(" ") + GAIN_COLOR_CODE + "+" + std::to_string(gain) + (isPercent ? "%" : "") + END_COLOR;
  }
  return text;
}

void AbilityStatLine::SetupView(AbilityStatType type, float current, float next, bool canUpgrade, bool isPercent,
                                bool isBoosted) {
  abilityStatType = type;
  if (abilityStatNameText) {
    abilityStatNameText->SetTerm(Localizer::GetTermKey(type));
    abilityStatNameText->SetTextColor(isBoosted ? BOOST_COLOR : Theme::Of(Tone::Muted));
  }
  if (abilityStatValueText) {
    abilityStatValueText->SetText(ValueText(type, current, next, canUpgrade, isPercent, isBoosted));
  }
  // The same test as in `ValueText`; the two must stay alike for the background and the gain to
  // appear together.
  SetColor(Shown(next) - Shown(current) > 0 && canUpgrade);
  // Has to come last, as it overwrites the texts and colour set above. It tests the unrounded
  // value, so 0.4 reads 0 but stays visible.
  if (current == 0 && !canUpgrade) HideView();
}

void AbilityStatLine::SetAsCooldown(int32_t seconds, bool isBoosted) {
  if (abilityStatNameText) {
    abilityStatNameText->SetTerm("STAT/COOLDOWN");
    abilityStatNameText->SetTextColor(isBoosted ? BOOST_COLOR : Theme::Of(Tone::Muted));
  }
  if (abilityStatValueText) {
    abilityStatValueText->SetText(std::to_string(seconds) + "s");
    abilityStatValueText->SetTextColor(isBoosted ? BOOST_COLOR : Theme::Of(Tone::Text));
  }
}

void AbilityStatLine::SetColor(bool canUpgrade) {
  if (backgroundImage) backgroundImage->SetColor(canUpgrade ? UPGRADE_COLOR : Theme::Of(Tone::Card));
}

void AbilityStatLine::HideView() {
  if (abilityStatNameText) abilityStatNameText->SetText("");
  if (abilityStatValueText) abilityStatValueText->SetText("");
  if (backgroundImage) backgroundImage->SetColor(Color::Clear);
}
