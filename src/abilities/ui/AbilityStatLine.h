#pragma once

#include "abilities/AbilityEntity.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

class Image;
class Label;

/// One line of the ability info popup: a level value of the ability with its unit, and in green what the next level
/// adds when it can be bought. Values of levels that an artifact boosts read in the boost colour.
class AbilityStatLine : public Component {
 public:
  /// Names and values that an artifact boosts.
  static constexpr Color BOOST_COLOR{0.55f, 0.76f, 1.0f, 1.0f};
  static constexpr const char* BOOST_COLOR_CODE = "<color=#8DC1FFFF>";
  /// The background of a line whose next level adds something.
  static constexpr Color UPGRADE_COLOR{0, 0.5f, 0, 1};

  Ref<Label> abilityStatNameText, abilityStatValueText;
  Ref<Image> backgroundImage;
  AbilityStatType abilityStatType = AbilityStatType::TNTThrow;

  /// Values are rounded to whole numbers, halves to even; the gain compares the rounded values. A line of 0 that
  /// cannot be upgraded is blanked.
  void SetupView(AbilityStatType type, float current, float next, bool canUpgrade, bool isPercent, bool isBoosted);
  void SetAsCooldown(int32_t seconds, bool isBoosted);
  /// Green while the next level adds something, grey otherwise.
  void SetColor(bool canUpgrade);
  /// Blank texts on a clear background.
  void HideView();
  /// The value text that `SetupView` writes, markup included.
  static std::string ValueText(AbilityStatType type, float current, float next, bool canUpgrade, bool isPercent,
                               bool isBoosted);
};
