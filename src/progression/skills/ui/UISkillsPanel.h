#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

class GameObject;
class Label;
class SkillEntity;
class UIBlockCostDisplay;

namespace kit {
class ListRow;
class PriceButton;
class Stack;
}  // namespace kit

/// One skill in a list of skills: its name and level, what it does now and per level, and either its price (in points,
/// or in crystals for an ascension skill) or a locked note naming the skills that unlock it. It follows the save as it
/// changes.
class UISkillRow : public Component {
 public:
  /// The row's price button: buys a level, or says why it cannot.
  void BuyClicked();

  /// What the locked note says while `skill` waits for others; empty once it can be bought.
  static std::string LockedText(const SkillEntity& skill);

  /// `crystalPrice`, for an ascension skill, words the price and follows the crystals the player holds.
  void Wire(const SkillEntity& skill, kit::ListRow& row, Label& level, kit::PriceButton& price, GameObject& lock,
            UIBlockCostDisplay* crystalPrice = nullptr);

 protected:
  void Update() override;

 private:
  std::string_view CurrencyPicture() const;

  const SkillEntity* skill = nullptr;
  Ref<kit::ListRow> row;
  /// The level under the name, so that the name alone asks for room beside the price.
  Ref<Label> level;
  Ref<kit::PriceButton> price;
  Ref<GameObject> lock;
  Ref<UIBlockCostDisplay> crystalPrice;
  /// The price last handed to `crystalPrice`; -1 before the first.
  int64_t crystalPriceShown = -1;
};

/// The skill tab of the hero menu: the unspent points, a button that buys a point with picks, and a page a tree.
class UISkillsPanel : public Component {
 public:
  /// Buys one point with picks, or says that the picks are short.
  void BuyPointClicked();
  /// Brings the points and their buy button back into sight where a short page folded them away.
  void ShowPoints() const;

  void Wire(Label& points, kit::PriceButton& buyPoint);

 protected:
  void Update() override;

 private:
  Ref<Label> points;
  Ref<kit::PriceButton> buyPoint;
};

/// Adds the row of `skill` to `list`.
UISkillRow& BuildSkillRow(kit::Stack& list, const SkillEntity& skill);

/// Fills the skill tab's panel.
void BuildSkillsPanel(GameObject& panel);
