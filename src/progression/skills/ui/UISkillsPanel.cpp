#include "progression/skills/ui/UISkillsPanel.h"

#include <string>
#include <vector>

#include "engine/canvas/Label.h"
#include "engine/data/Terms.h"
#include "game/GameData.h"
#include "game/StatText.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/inventory/UIBlockDisplays.h"
#include "progression/SkillEntity.h"
#include "progression/skills/SkillController.h"
#include "progression/skills/SkillControllerManagerData.h"
#include "save/SaveData.h"
#include "ui/GUIUtil.h"
#include "ui/UISimplePopup.h"
#include "ui/kit/FoldOnScroll.h"
#include "ui/kit/ListRow.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Stack.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/Theme.h"

namespace {

constexpr std::string_view POINT_PICTURE = "ui/skillpoint";
constexpr std::string_view PICKS_PICTURE = "ui/picks";
constexpr std::string_view CRYSTAL_PICTURE = "blocks/ascensioncrystal";

/// Whether the game reads the stat as a plain factor, where 0.1 is a tenth more, rather than in points.
bool ReadAsFactor(Stat stat) {
  return stat == Stat::EnderPearlAdderPercent || stat == Stat::ChestBlockQuantities ||
         stat == Stat::OverallPPSMultiplier;
}

/// What a stat's value adds as the player reads it, with its unit: a factor as the share it adds ("+10%"), any other
/// stat as the statistics write it ("+5%", "+1", "+5s").
std::string Number(Stat stat, float value) {
  if (ReadAsFactor(stat)) return GUIUtil::PlusPercent(value * 100.0);
  return StatText::Plus(stat, value);
}

/// "+10% a level, +20% so far" for the skill's first stat, after its description; a skill that adds nothing yet says
/// only what a level adds.
kit::Words Effect(const SkillEntity& skill) {
  const std::string description =
      skill.descriptionTerm.Name().empty() ? std::string() : Terms::Get(skill.descriptionTerm.Name());
  if (skill.stats.empty()) return kit::Literal(description);
  const SkillStatBonus& bonus = skill.stats.front();
  const float now = skill.StatValue(bonus);
  if (GUIUtil::Plus(now) == "0") {
    return kit::Words("SKILLS/EffectFirst", {{"DESC", description}, {"PER", Number(bonus.stat, bonus.perLevel)}});
  }
  return kit::Words(
      "SKILLS/Effect",
      {{"DESC", description}, {"NOW", Number(bonus.stat, now)}, {"PER", Number(bonus.stat, bonus.perLevel)}});
}

void Recolour(Label& label, Tone tone) {
  TextStyle style = label.Style();
  style.color = Theme::Of(tone);
  label.SetStyle(style);
}

bool IsAscensionSkill(const SkillEntity& skill) { return dynamic_cast<const AscensionSkillEntity*>(&skill); }

}  // namespace

UISkillRow& BuildSkillRow(kit::Stack& list, const SkillEntity& skill) {
  kit::ListRow& row = list.DescribedRow(skill.icon.Name(), kit::Literal(""), kit::Literal(""));
  row.Object().SetName("Skill_" + skill.id);
  auto& view = row.Object().AddComponent<UISkillRow>();
  // The level stands under the name rather than after it: the name alone leaves the price room beside it in the
  // menus' narrow column sideways, where a longer title would push the price onto a line of its own.
  Label& level = row.Texts().Caption(kit::Literal(""), Tone::Muted);
  level.Object().SetName("Level");
  TextStyle under = level.Style();
  under.align = row.Title().Style().align;
  level.SetStyle(under);
  kit::Stack trailing = row.Trailing();
  kit::PriceButton& price = trailing.PriceButton("", {view, &UISkillRow::BuyClicked});
  GameObject& lock = trailing.Picture("ui/lock").Object();
  UIBlockCostDisplay* crystalPrice = nullptr;
  if (IsAscensionSkill(skill)) {
    crystalPrice = &price.Object().AddComponent<UIBlockCostDisplay>();
    crystalPrice->costLoc = price.Amount();
  }
  view.Wire(skill, row, level, price, lock, crystalPrice);
  return view;
}

namespace {

void AddTreePages(kit::Stack& body, UISkillsPanel& view) {
  const SkillControllerManagerData& data = *SkillControllerManagerData::Instance();
  std::vector<kit::Words> captions;
  for (const auto& tree : data.skillTrees) captions.emplace_back(tree.Get()->NameKey());
  kit::TabStrip& strip = body.TabStrip(captions);
  // The menu's own tabs turn on swipes anywhere; the trees turn on swipes over their strip only.
  strip.SetSwipeArea(RectOf(strip.Object()));
  // The points and the way to buy one stand under the trees' tabs, between them and the list, so that sideways they
  // may fold for the list's rows while the tabs stay where they are.
  auto header = body.Row();
  Label& points = header.Heading(kit::Literal(""), Tone::Runic);
  kit::PriceButton& buyPoint = header.PriceButton("SKILLS/BuyPoint", {view, &UISkillsPanel::BuyPointClicked});
  buyPoint.Object().SetName("BuyPoint");
  view.Wire(points, buyPoint);
  for (size_t index = 0; index < data.skillTrees.size(); ++index) {
    auto page = body.Column();
    page.Object().SetName("Tree" + std::to_string(index));
    kit::Fix(page.Object(), {-1, -1}, {1, 1});
    auto list = page.Scroll();
    for (const SkillEntity* skill : data.SkillsOfTree(*data.skillTrees[index].Get())) BuildSkillRow(list, *skill);
    // Sideways the points fold away while the list is scrolled: the menu is too short for its tabs, the trees', the
    // points and more than a skill or two. At rest they stay, the page's only way to buy a point.
    list.Object().Parent()->AddComponent<kit::FoldOnScroll>().Add(header.Object());
    strip.SetPanel(static_cast<int>(index), page.Object());
  }
}

}  // namespace

std::string UISkillRow::LockedText(const SkillEntity& skill) {
  std::string names;
  for (const auto& prerequisite : skill.prerequisites) {
    const SkillEntity* required = prerequisite.Get();
    if (!required || required->IsUnlocked()) continue;
    if (!names.empty()) names += ", ";
    names += required->NameLocalized();
  }
  return names.empty() ? names : Terms::Get("SKILLS/LockedBy", {{"NAMES", names}});
}

void UISkillRow::Update() {
  const std::string locked = LockedText(*skill);
  kit::Literal(skill->NameLocalized()).ShowOn(row->Title());
  kit::Words("SKILLS/Level", {{"LEVEL", std::to_string(skill->Level())}, {"MAX", std::to_string(skill->maxLevel)}})
      .ShowOn(*level);
  (locked.empty() ? Effect(*skill) : kit::Literal(locked)).ShowOn(row->Subtitle());
  Recolour(row->Subtitle(), locked.empty() ? Tone::Muted : Tone::Warning);
  lock->SetActive(!locked.empty());
  price->Object().SetActive(locked.empty());
  if (skill->IsMaxed()) {
    // A maxed skill has no price left to follow.
    if (crystalPrice) Destroy(*crystalPrice);
    price->SetPrice(CurrencyPicture(), "SKILLS/Maxed");
  } else if (crystalPrice) {
    const int64_t cost = skill->CostOfNextLevel();
    const BlockManagerData* blocks = BlockManagerData::Instance();
    const BlockData* crystal = blocks ? blocks->ascensionBlockData.Get() : nullptr;
    if (crystal && cost != crystalPriceShown) {
      crystalPriceShown = cost;
      price->SetPrice(CurrencyPicture(), kit::Literal(""));
      crystalPrice->Setup(*crystal, cost);
    }
  } else {
    price->SetPrice(CurrencyPicture(), static_cast<double>(skill->CostOfNextLevel()));
  }
  price->SetAffordable(SkillController::CanBuySkill(*skill));
  // A maxed skill has nothing left to buy: its button reads as done.
  price->GetButton().SetInteractable(!skill->IsMaxed());
}

void UISkillRow::BuyClicked() {
  if (skill->IsMaxed() || !LockedText(*skill).empty()) return;
  if (!SkillController::Instance()->BuySkill(*skill)) {
    // Short of points, the player is shown where to buy one.
    if (!IsAscensionSkill(*skill)) {
      if (const auto* panel = Object().GetComponentInParent<UISkillsPanel>()) panel->ShowPoints();
    }
    UISimplePopup::CreatePopup("SKILLS/Title",
                               IsAscensionSkill(*skill) ? "SKILLS/NeedsCrystals" : "SKILLS/NeedsPoints");
  }
}

std::string_view UISkillRow::CurrencyPicture() const {
  return IsAscensionSkill(*skill) ? CRYSTAL_PICTURE : POINT_PICTURE;
}

void UISkillRow::Wire(const SkillEntity& entity, kit::ListRow& listRow, Label& levelLabel,
                      kit::PriceButton& priceButton, GameObject& lockPicture, UIBlockCostDisplay* crystalPriceLabel) {
  skill = &entity;
  crystalPrice = crystalPriceLabel;
  row = listRow;
  level = levelLabel;
  price = priceButton;
  lock = lockPicture;
}

void UISkillsPanel::Update() {
  kit::Words("SKILLS/Points", {{"NUM", std::to_string(SkillController::AvailableSkillPoints())}}).ShowOn(*points);
  buyPoint->SetPrice(PICKS_PICTURE, static_cast<double>(SkillController::NextSkillPointCost()));
  buyPoint->SetAffordable(SaveData::Instance().currentPicks >= SkillController::NextSkillPointCost());
}

void UISkillsPanel::BuyPointClicked() {
  if (!SkillController::Instance()->BuySkillPoint()) {
    UISimplePopup::CreatePopup("SKILLS/Title", "SKILLS/NeedsPicks");
  }
}

void UISkillsPanel::ShowPoints() const {
  if (buyPoint) kit::FoldOnScroll::RevealHolder(buyPoint->Object());
}

void UISkillsPanel::Wire(Label& pointsLabel, kit::PriceButton& buyPointButton) {
  points = pointsLabel;
  buyPoint = buyPointButton;
}

void BuildSkillsPanel(GameObject& panel) {
  auto& view = panel.AddComponent<UISkillsPanel>();
  // The trees' lists take whatever height the menu has left.
  kit::Fix(panel, {-1, -1}, {1, 1});
  auto body = kit::Column(panel);
  AddTreePages(body, view);
}
