#pragma once

#include <string>

#include "engine/core/Tracked.h"
#include "ui/UIScreenManager.h"

class GameObject;
class Image;
class Label;
class PickaxeData;

/// Everything about one pickaxe: its stats now and at the next level, its power, its passive and its story.
class UIPickaxeInfoPopup : public UIScreen {
 public:
  static inline const std::string ScreenName = "PickaxeInfoPopup";

  /// Shows `pickaxe`; called right after the screen is shown.
  void SetData(const PickaxeData& pickaxe);
  const PickaxeData* Pickaxe() const { return pickaxe; }

  static void Build(GameObject& root);

  Ref<Image> icon, powerIcon;
  Ref<Label> nameLoc, tierText, levelText, cappedLevelText, strText, critText, nextText, powerText, flavorText,
      scalingText, specialThanksText;
  /// Shown for the pickaxe of the other game's hero: it opens that game's page.
  Ref<GameObject> CrossPromoButton;
  /// The hidden eggs of the clay and the glass pickaxe.
  Ref<GameObject> clayEgg, glassEgg;

 private:
  const PickaxeData* pickaxe = nullptr;
};

/// How to get a pickaxe the player does not own yet.
class UIPickaxeLockedPopup : public UIScreen {
 public:
  static inline const std::string ScreenName = "PickaxeLockedPopup";

  void SetPickaxe(const PickaxeData& pickaxe);
  const PickaxeData* Pickaxe() const { return pickaxe; }

  static void Build(GameObject& root);

  Ref<Image> pickaxeIcon;
  Ref<Label> nameLoc, reasonText;

 private:
  const PickaxeData* pickaxe = nullptr;
};
