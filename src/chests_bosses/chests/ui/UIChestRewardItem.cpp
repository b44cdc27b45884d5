#include "chests_bosses/chests/ui/UIChestRewardItem.h"

#include "abilities/Ability.h"
#include "abilities/AbilityEntity.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/scene/GameObject.h"
#include "foundation/ItemDefinition.h"
#include "game/PPSItem.h"
#include "mining/BlockData.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "progression/artifacts/ArtifactData.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Theme.h"

namespace {

std::string CountOf(int32_t count) { return std::to_string(count); }

}  // namespace

void UIChestRewardItem::Wire(Image& iconImage, Label& count, Label& name, GameObject& glow, GameObject& isNew) {
  icon = &iconImage;
  countText = &count;
  nameText = &name;
  glowRoot = &glow;
  isNewRoot = &isNew;
  glow.SetActive(false);
  isNew.SetActive(false);
}

void UIChestRewardItem::Show(const std::string& picture, const std::string& nameTerm, const std::string& count,
                             bool glow, AudioLabel sound) {
  if (!picture.empty()) icon->SetSprite(kit::PictureOf(picture));
  // The card is built without a picture, and so clear.
  icon->SetColor(Color::White);
  nameText->SetTerm(nameTerm);
  countText->SetText(count);
  countText->Object().SetActive(!count.empty());
  glowRoot->SetActive(glow);
  isNewRoot->SetActive(false);
  audioLabel = sound;
}

void UIChestRewardItem::SetForBlockId(const BlockData& block, int32_t count, bool forceRare) {
  const bool rare = block.isRareBlock || forceRare;
  Show(block.Icon.Name(), block.NameKey(), CountOf(count), rare,
       block.isRareBlock ? AudioLabel::ChestRareItem : AudioLabel::ChestItem);
}

void UIChestRewardItem::SetPPSItem(const PPSItem& item) {
  Show(item.itemSprite.Name(), item.NameKey(), "", false, AudioLabel::ChestItemSpecial);
}

void UIChestRewardItem::SetPPSItemWithCount(const PPSItem& item, int32_t count) {
  Show(item.itemSprite.Name(), item.NameKey(), count == 1 ? "" : CountOf(count), false, AudioLabel::ChestItemSpecial);
}

void UIChestRewardItem::SetPickaxe(const PickaxeData& pickaxe) {
  Show("", pickaxe.NameKey(), "", true, AudioLabel::ChestItemPickaxe);
  icon->SetSprite(PickaxeController::GetPickaxeSprite(pickaxe, true));
}

bool UIChestRewardItem::IsNewAbility(const Ability& ability, int32_t count) {
  return ability.isNew() && (ability.Quantity() == count || ability.Quantity() == count + 1);
}

void UIChestRewardItem::SetAbility(const Ability& ability, int32_t count) {
  const bool isNew = IsNewAbility(ability, count);
  Show(ability.Entity().abilityIcon.Name(), ability.Entity().NameKey(), CountOf(count), isNew,
       isNew ? AudioLabel::ChestRareItem : AudioLabel::ChestItem);
  isNewRoot->SetActive(isNew);
}

void UIChestRewardItem::SetForSkillPoint(int32_t count) {
  Show("ui/star", count == 1 ? "UI_MENUS/SKILL_POINTS_SINGULAR" : "UI_MENUS/SKILL_POINTS_PLURAL", CountOf(count), true,
       AudioLabel::ChestRareItem);
}

void UIChestRewardItem::SetForEnderPearl(int32_t count) {
  Show("blocks/enderpearl", "BLOCKS/enderpearl", CountOf(count), true, AudioLabel::ChestRareItem);
}

void UIChestRewardItem::SetForArtifact(const ArtifactData& artifact) {
  Show(artifact.artifactIcon, artifact.artifactNameKey, "", true, AudioLabel::ChestRareItem);
}

void UIChestRewardItem::SetItemDefinition(const ItemDefinition& item) {
  Show(item.Icon.Name(), item.NameKey, "", false, AudioLabel::ChestItemSpecial);
}

void UIChestRewardItem::SetForVisitor() {
  Show("blocks/papadovuzbadge", "CHEST_OPEN/VISITOR_BACK", "", true, AudioLabel::ChestRareItem);
}

void UIChestRewardItem::SetEggBundle(int32_t count) {
  Show("events/egghuntseasonentity", "CHEST_OPEN/EGG_BUNDLE", count < 2 ? "" : CountOf(count), true,
       AudioLabel::ChestRareItem);
}

void UIChestRewardItem::SetForRunic(int32_t count) {
  Show("blocks/runic", "BLOCKS/runic", CountOf(count), true, AudioLabel::ChestItem);
}

std::string UIChestRewardItem::NameText() const { return nameText->Term(); }
std::string UIChestRewardItem::CountText() const { return countText->Text(); }

UIChestRewardItem& BuildChestRewardItem(GameObject& parent) {
  GameObject& root = kit::MakePart(parent, "ChestRewardItem");
  RectOf(root).SetSizeDelta(Vec2(Theme::CellSize, Theme::CellSize + 26));
  GameObject& glow = kit::MakePart(root, "Glow");
  RectOf(glow).Fill(-10);
  Image& halo = glow.AddComponent<Image>();
  Theme::Paint(halo, Theme::Disc(), Theme::Of(Tone::Picks).WithAlpha(0.45f));
  halo.SetRaycastTarget(false);
  GameObject& card = kit::MakePart(root, "Card");
  RectOf(card).Fill();
  Image& back = card.AddComponent<Image>();
  Theme::Paint(back, Theme::RoundedWithLip(), Theme::Of(Tone::Card));
  back.SetRaycastTarget(false);
  // Top to bottom: the count in the card's top right corner, the picture, the name; none over another, and the
  // name no wider than the gap between two cards of the grid.
  Image& picture = kit::MakePicture(card, "");
  RectOf(picture.Object()).Place(Vec2(0.5f, 0.54f), Vec2(Theme::CellSize - 30));
  picture.SetRaycastTarget(false);
  TextStyle countStyle = Theme::OnWorld(TextRole::Number);
  countStyle.align = TextAlign::Right;
  Label& count = kit::MakeLabel(card, "Count", kit::Literal(""), countStyle);
  RectOf(count.Object()).Place(Vec2(1, 1), Vec2(Theme::CellSize - 8, 24), Vec2(-4, 0));
  Label& name = kit::MakeLabel(card, "Name", kit::Literal(""), Theme::Text(TextRole::Caption, Tone::Text));
  RectOf(name.Object()).Place(Vec2(0.5f, 0), Vec2(Theme::CellSize + 12, 26), Vec2(0, 4));
  GameObject& isNew = kit::MakePart(card, "New");
  // The star of something new sits small in the top left corner, across from the count.
  RectOf(isNew).Place(Vec2(0, 1), Vec2(28), Vec2(2, -1));
  Image& star = kit::MakePicture(isNew, "ui/star");
  RectOf(star.Object()).Fill();
  auto& item = root.AddComponent<UIChestRewardItem>();
  item.Wire(picture, count, name, glow, isNew);
  return item;
}
