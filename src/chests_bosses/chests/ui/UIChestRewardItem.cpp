/*
 * Turns a reward into a card's picture, name, count, glow, sound and destination counter. Each
 * public setter translates its kind of reward into one call of Show, which overwrites what the
 * previous reward left, so a card can be filled again. Show also has FitName share the card's
 * height between name and picture. BuildChestRewardItem makes the parts and hands them over
 * through Wire, which must run before any setter or getter, since these use the parts without
 * checking them.
 */
#include "chests_bosses/chests/ui/UIChestRewardItem.h"

#include <algorithm>

#include "abilities/Ability.h"
#include "abilities/AbilityEntity.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/scene/GameObject.h"
#include "foundation/ItemDefinition.h"
#include "foundation/ResourceManager.h"
#include "game/PPSItem.h"
#include "mining/BlockData.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "progression/artifacts/ArtifactData.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Reward.h"
#include "ui/kit/Theme.h"

namespace {

std::string CountOf(int32_t count) { return std::to_string(count); }

/// The frame of a reward without a rarity of its own that is still a rare find: a rare block, a skill point, pearls.
Color RareFind() { return ResourceManager::GetColorForRarity(Rarity::Rare); }

/// How strongly the rarity's colour shows round a card.
constexpr float GLOW_ALPHA = 0.6f;

}  // namespace

// The glow object must carry an Image, because Show and GlowColor fetch it from there unchecked.
// Glow and mark start hidden, so GlowColor gives none until a setter asks for a glow.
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
                             std::optional<Color> glow, AudioLabel sound, std::string_view kept) {
  // An empty name leaves the sprite as it was, so a caller that passes one has to set the sprite
  // itself afterwards, as SetPickaxe does.
  if (!picture.empty()) icon->SetSprite(kit::PictureOf(picture));
  // The card is built without a picture, and so clear.
  icon->SetColor(Color::White);
  // The term goes in before FitName, which measures the label's resulting text.
  nameText->SetTerm(nameTerm);
  FitName();
  countText->SetText(count);
  countText->Object().SetActive(!count.empty());
  glowRoot->SetActive(glow.has_value());
  if (glow) glowRoot->GetComponent<Image>()->SetColor(glow->WithAlpha(GLOW_ALPHA));
  // Cleared for each reward, so that a refilled card doesn't keep the mark; SetAbility turns it on
  // again after this call.
  isNewRoot->SetActive(false);
  audioLabel = sound;
  keptIn = kept;
}

void UIChestRewardItem::FitName() {
  // The lines the name takes at the smallest size it may shrink to, in its width, at the screen's scale.
  const Canvas* canvas = nameText->GetCanvas();
  // A card that is not under a canvas is measured at scale 1.
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  const float needed = MeasureText(nameText->Text(), nameText->Style(), nameText->Rect().SizeDelta().x, scale).y;
  // At most a quarter of the picture goes: pixel art is still read at three quarters of its size.
  const float taken = std::clamp(needed - NameHeight, 0.0f, PictureSide / 4);
  // Both sizes start from the constants, not from the current sizes, so repeated calls don't add
  // up and a short name gives the picture its full side back. A name needing 58 takes 8: name 58,
  // picture 44. One needing 70 would take 20 but is held to 13: name 63, picture 39.
  nameText->Rect().SetSizeDelta(Vec2(nameText->Rect().SizeDelta().x, NameHeight + taken));
  icon->Rect().SetSizeDelta(Vec2(PictureSide - taken));
}

// `forceRare` adds only the glow; the sound still follows the block's own rarity.
void UIChestRewardItem::SetForBlockId(const BlockData& block, int32_t count, bool forceRare) {
  const bool rare = block.isRareBlock || forceRare;
  Show(block.Icon.Name(), block.NameKey(), CountOf(count), rare ? std::optional(RareFind()) : std::nullopt,
       block.isRareBlock ? AudioLabel::ChestRareItem : AudioLabel::ChestItem, kit::Counter::Items);
}

void UIChestRewardItem::SetPPSItem(const PPSItem& item) {
  Show(item.itemSprite.Name(), item.NameKey(), "", std::nullopt, AudioLabel::ChestItemSpecial, kit::Counter::Items);
}

// A single item goes without a number, while a count of 0 would show as "0".
void UIChestRewardItem::SetPPSItemWithCount(const PPSItem& item, int32_t count) {
  Show(item.itemSprite.Name(), item.NameKey(), count == 1 ? "" : CountOf(count), std::nullopt,
       AudioLabel::ChestItemSpecial, kit::Counter::Items);
}

// A seasonal pickaxe wears the seasonal colour whatever its rarity.
void UIChestRewardItem::SetPickaxe(const PickaxeData& pickaxe) {
  const Color rarity =
      pickaxe.isSeasonal ? ResourceManager::seasonalColor : ResourceManager::GetColorForRarity(pickaxe.pickaxeRarity);
  Show("", pickaxe.NameKey(), "", rarity, AudioLabel::ChestItemPickaxe, kit::Counter::Items);
  icon->SetSprite(PickaxeController::GetPickaxeSprite(pickaxe, true));
}

// Expects the cards to be in the ability's quantity already. With `count` 5, a quantity of 5 or 6
// passes and 7 doesn't, as the player then held more than one card before.
bool UIChestRewardItem::IsNewAbility(const Ability& ability, int32_t count) {
  return ability.isNew() && (ability.Quantity() == count || ability.Quantity() == count + 1);
}

void UIChestRewardItem::SetAbility(const Ability& ability, int32_t count) {
  const bool isNew = IsNewAbility(ability, count);
  Show(ability.Entity().abilityIcon.Name(), ability.Entity().NameKey(), CountOf(count),
       isNew ? std::optional(ResourceManager::GetColorForRarity(ability.Entity().Rarity)) : std::nullopt,
       isNew ? AudioLabel::ChestRareItem : AudioLabel::ChestItem, kit::Counter::Hero);
  // Has to follow Show, which hides the mark.
  isNewRoot->SetActive(isNew);
}

void UIChestRewardItem::SetForSkillPoint(int32_t count) {
  Show("ui/star", count == 1 ? "UI_MENUS/SKILL_POINTS_SINGULAR" : "UI_MENUS/SKILL_POINTS_PLURAL", CountOf(count),
       RareFind(), AudioLabel::ChestRareItem, kit::Counter::Hero);
}

void UIChestRewardItem::SetForEnderPearl(int32_t count) {
  Show("blocks/enderpearl", "BLOCKS/enderpearl", CountOf(count), RareFind(), AudioLabel::ChestRareItem,
       kit::Counter::Items);
}

// The cast relies on the artifact's rarity numbers matching the values of Rarity.
void UIChestRewardItem::SetForArtifact(const ArtifactData& artifact) {
  Show(artifact.artifactIcon, artifact.artifactNameKey, "",
       ResourceManager::GetColorForRarity(static_cast<Rarity>(artifact.rarity)), AudioLabel::ChestRareItem,
       kit::Counter::Hero);
}

void UIChestRewardItem::SetItemDefinition(const ItemDefinition& item) {
  Show(item.Icon.Name(), item.NameKey, "", std::nullopt, AudioLabel::ChestItemSpecial, kit::Counter::Items);
}

void UIChestRewardItem::SetForVisitor() {
  Show("blocks/papadovuzbadge", "CHEST_OPEN/VISITOR_BACK", "", RareFind(), AudioLabel::ChestRareItem, "");
}

// Any count below 2 shows no number, 0 included.
void UIChestRewardItem::SetEggBundle(int32_t count) {
  Show("events/egghuntseasonentity", "CHEST_OPEN/EGG_BUNDLE", count < 2 ? "" : CountOf(count), RareFind(),
       AudioLabel::ChestRareItem, kit::Counter::Items);
}

// Glows like a rare find but keeps the ordinary chest sound.
void UIChestRewardItem::SetForRunic(int32_t count) {
  Show("ui/runic", "BLOCKS/runic", CountOf(count), RareFind(), AudioLabel::ChestItem, kit::Counter::Runic);
}

// Gives the term key last set, not the words on screen, unlike CountText.
std::string UIChestRewardItem::NameText() const { return nameText->Term(); }
std::string UIChestRewardItem::CountText() const { return countText->Text(); }
const SpritePtr& UIChestRewardItem::Picture() const { return icon->GetSprite(); }

// Show dims the colour to GLOW_ALPHA; full alpha is put back here so that the result can be
// compared with a rarity's colour.
std::optional<Color> UIChestRewardItem::GlowColor() const {
  if (!glowRoot->ActiveSelf()) return std::nullopt;
  return glowRoot->GetComponent<Image>()->GetColor().WithAlpha(1);
}

UIChestRewardItem& BuildChestRewardItem(GameObject& parent) {
  constexpr Vec2 CARD = UIChestRewardItem::CardSize;
  constexpr float COUNT_HEIGHT = UIChestRewardItem::CountHeight, PICTURE_SIDE = UIChestRewardItem::PictureSide,
                  NAME_HEIGHT = UIChestRewardItem::NameHeight, INSET = UIChestRewardItem::Inset;
  GameObject& root = kit::MakePart(parent, "ChestRewardItem");
  RectOf(root).SetSizeDelta(CARD);
  // The scene fades a reward in as it leaves the chest.
  root.AddComponent<CanvasGroup>();
  GameObject& glow = kit::MakePart(root, "Glow");
  RectOf(glow).Fill(-5);
  Image& halo = glow.AddComponent<Image>();
  // This tint lasts only until Show gives the glow a rarity's colour.
  Theme::Paint(halo, Theme::Disc(), Theme::Of(Tone::Picks).WithAlpha(0.45f));
  halo.SetRaycastTarget(false);
  GameObject& card = kit::MakePart(root, "Card");
  RectOf(card).Fill();
  Image& back = card.AddComponent<Image>();
  Theme::Paint(back, Theme::RoundedWithLip(), Theme::Of(Tone::Card));
  back.SetRaycastTarget(false);
  // Top to bottom: the count in the card's top right corner, the picture, the name; none over another, and each
  // within the card.
  TextStyle countStyle = Theme::OnWorld(TextRole::Number);
  countStyle.align = TextAlign::Right;
  countStyle.wrap = false;
  countStyle.autoSize = true;
  countStyle.minSize = Theme::SmallestText;
  // The style's own size is the ceiling, so auto-sizing can only shrink the count.
  countStyle.maxSize = countStyle.size;
  Label& count = kit::MakeLabel(card, "Count", kit::Literal(""), countStyle);
  RectOf(count.Object()).Place(Vec2(1, 1), Vec2(CARD.x - 2 * INSET, COUNT_HEIGHT), Vec2(-INSET, 0));
  Image& picture = kit::MakePicture(card, "");
  // The picture spans 24 to 76 below the card's top, which leaves 56 of the 132 for the name: its
  // 50, the inset of 4 and half the lip.
  RectOf(picture.Object()).Place(Vec2(0.5f, 1), Vec2(PICTURE_SIDE), Vec2(0, -COUNT_HEIGHT));
  picture.SetRaycastTarget(false);
  // A long name takes a second line, and shrinks as far as the smallest text allows when a word is wider than the
  // card.
  TextStyle nameStyle = Theme::Text(TextRole::Caption, Tone::Text);
  nameStyle.align = TextAlign::Center;
  nameStyle.anchor = TextAnchor::Middle;
  nameStyle.lineSpacing = 0.9f;
  nameStyle.autoSize = true;
  nameStyle.minSize = Theme::SmallestText;
  nameStyle.maxSize = nameStyle.size;
  Label& name = kit::MakeLabel(card, "Name", kit::Literal(""), nameStyle);
  // This width, 96 - 4 = 92, is the one FitName measures the name in. Held at the card's foot, the
  // name grows upwards into the room the picture gives up.
  RectOf(name.Object()).Place(Vec2(0.5f, 0), Vec2(CARD.x - INSET, NAME_HEIGHT), Vec2(0, INSET + Theme::Lip / 2));
  GameObject& isNew = kit::MakePart(card, "New");
  // The star of something new sits small in the top left corner, across from the count.
  RectOf(isNew).Place(Vec2(0, 1), Vec2(26), Vec2(3, -2));
  Image& star = kit::MakePicture(isNew, "ui/star");
  RectOf(star.Object()).Fill();
  auto& item = root.AddComponent<UIChestRewardItem>();
  // Comes last, once all the parts exist; the caller can then use any setter at once.
  item.Wire(picture, count, name, glow, isNew);
  return item;
}
