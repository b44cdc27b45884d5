/*
 * Lays out and fills two modal popups: one shows a pickaxe's stats, power and story, the other why
 * it is still locked. Each `Build` creates the parts, mostly with empty text, and stores
 * references to them in the popup. `SetData` or `SetPickaxe` then writes texts, pictures and
 * visibility for one pickaxe, using those references without a check, so `Build` has to come
 * first. Both keep a pointer to the pickaxe, not a copy. Nothing here listens for changes, so an
 * open popup shows the figures of the last call.
 */
#include "pickaxes/ui/UIPickaxePopups.h"

#include <algorithm>
#include <cctype>

#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "events/egghunt/UIFestiveEggPopup.h"
#include "foundation/ResourceManager.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "progression/prestige/PrestigeController.h"
#include "ui/about/LinkSettings.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

namespace {

/// The pickaxe's own text under "PICKAXES/", such as its story; empty when it has none.
std::string OwnText(const PickaxeData& pickaxe, std::string_view suffix) {
  // The suffix is glued to the name key, so "_DESC" and "_PASSIVE" give sibling terms of the
  // pickaxe's name. Asking `Has` first turns a missing term into an empty string, which the caller
  // uses to hide the text.
  std::string term = pickaxe.NameKey() + std::string(suffix);
  return Terms::Has(term) ? Terms::Get(term) : std::string();
}

void Tint(Label& label, Color color) {
  // Works on a copy of the whole style and changes only the colour, so the label keeps the rest of
  // the style it was built with.
  TextStyle style = label.Style();
  style.color = color;
  label.SetStyle(style);
}

}  // namespace

void UIPickaxeInfoPopup::SetData(const PickaxeData& shown) {
  pickaxe = &shown;
  icon->SetSprite(PickaxeController::GetPickaxeSprite(shown, true));
  icon->SetColor(Color::White);
  kit::Words(shown.pickaxeTitleTerm()).ShowOn(*nameLoc);
  // The seasonal label replaces the rarity, so a seasonal pickaxe's own rarity is not shown here.
  if (shown.isSeasonal) {
    kit::Words("RARITY/SEASONAL").ShowOn(*tierText);
    Tint(*tierText, Theme::ReadableOn(ResourceManager::seasonalColor, Tone::Card));
  } else {
    kit::Words("RARITY/" + std::string(EnumName(shown.pickaxeRarity))).ShowOn(*tierText);
    Tint(*tierText, Theme::ReadableOn(ResourceManager::GetColorForRarity(shown.pickaxeRarity), Tone::Card));
  }
  // A vanity pickaxe's saved level may run past the top level; it hits at the top level and says so.
  const int32_t level = PickaxeController::GetLevel(shown, false);
  // The top level is one above the prestige level. At prestige 4 it is 5, so a vanity pickaxe
  // saved at level 8 shows 5 with "(8)" beside it; one saved at exactly 5 is not capped and shows
  // 5 alone.
  const int32_t top = PrestigeController::Level() + 1;
  const bool capped = shown.isVanity && level > top;
  // A pickaxe not owned yet has no level to show.
  levelText->Object().SetActive(level > 0);
  kit::Words("PICKAXE_SCREENS/LevelNum", {{"NUM", std::to_string(capped ? top : level)}}).ShowOn(*levelText);
  cappedLevelText->Object().SetActive(capped);
  if (capped) kit::Literal("(" + std::to_string(level) + ")").ShowOn(*cappedLevelText);

  const PickaxeController::StrAndCrit now = PickaxeController::GetStrAndCritStrings(shown);
  const PickaxeController::StrAndCrit next = PickaxeController::GetNextLvlStrAndCritStrings(shown);
  kit::Words("PICKAXE_SCREENS/Strength", {{"NUM", now.str}}).ShowOn(*strText);
  kit::Words("PICKAXE_SCREENS/Crit", {{"NUM", now.crit}}).ShowOn(*critText);
  // The next-level line needs an owned pickaxe that can still rise. Its text is written below
  // either way, and only this switch decides whether it is seen.
  nextText->Object().SetActive(level > 0 && !PickaxeController::IsMaxLevel(shown));
  kit::Words("PICKAXE_SCREENS/NextLevel", {{"STR", next.str}, {"CRIT", next.crit}}).ShowOn(*nextText);

  // An empty picture name stands for "no power" and decides both the icon and the text. The icon
  // is then made transparent, not deactivated.
  const std::string powerPicture = PickaxeController::GetPowIconPicture(shown);
  powerIcon->SetSprite(kit::PictureOf(powerPicture));
  // The icon keeps its own colours; the power's colour is on the text beside it.
  powerIcon->SetColor(powerPicture.empty() ? Color::Clear : Color::White);
  if (powerPicture.empty()) {
    kit::Words("PICKAXE_SCREENS/PowerNone").ShowOn(*powerText);
  } else {
    // The power's id gives two terms, its name and the same key with "_DESC". Both are translated
    // here and joined, so the result is shown as a literal, not looked up again.
    const std::string id = "PICKAXE_POWERS/" + shown.pickaxePowerData.id;
    kit::Literal(" - " + Terms::Get(id) + " - \n" + Terms::Get(id + "_DESC")).ShowOn(*powerText);
  }
  Tint(*powerText, ResourceManager::powColor);

  std::string flavour = OwnText(shown, "_DESC");
  const std::string passive = OwnText(shown, "_PASSIVE");
  // The blank line goes in only when a story precedes the passive. The brackets round the coloured
  // part matter: they make it a `std::string` first, as two plain character literals cannot be
  // added.
  if (!passive.empty()) flavour += (flavour.empty() ? "" : "\n\n") + ("<color=orange>" + passive + "</color>");
  flavorText->Object().SetActive(!flavour.empty());
  kit::Literal(flavour).ShowOn(*flavorText);
  specialThanksText->Object().SetActive(!shown.designerName.empty());
  kit::Words("PICKAXE_SCREENS/Designer", {{"NUM", shown.designerName}}).ShowOn(*specialThanksText);
  // Only the visibility changes here; this label got its fixed words in `Build`.
  scalingText->Object().SetActive(shown.isVanity);
  // The pickaxe of the other game's hero points the way to that game.
  CrossPromoButton->SetActive(PickaxeControllerData::Is(&shown, &PickaxeControllerData::larkspinPickaxe));
  // Two eggs hide in the info of two pickaxes of the early biomes.
  const bool glass = PickaxeControllerData::Is(&shown, &PickaxeControllerData::glassPickaxe);
  if (glassEgg) glassEgg->SetActive(glass);
  // Both eggs are switched on or off at every call, so filling the popup for another pickaxe hides
  // the previous one's egg. At most one shows.
  if (clayEgg) clayEgg->SetActive(!glass && FEntity::Same(&shown, PickaxeData::ClayPickaxe()));
}

void UIPickaxeInfoPopup::Build(GameObject& root) {
  auto& popup = kit::Popup<UIPickaxeInfoPopup>(root, kit::Literal(""));
  popup.isModal = true;
  auto body = kit::Column(popup.Body());
  auto head = body.Row();
  popup.icon = head.Picture({}, Theme::IconSize * 1.5f);
  auto names = head.Column();
  popup.nameLoc = names.Heading(kit::Literal(""));
  popup.tierText = names.Caption(kit::Literal(""));
  auto levels = names.Row();
  popup.levelText = levels.Body(kit::Literal(""), Tone::Picks);
  popup.cappedLevelText = levels.Body(kit::Literal(""), Tone::Muted);
  auto stats = body.Card();
  auto figures = stats.Row();
  popup.strText = figures.Body(kit::Literal(""), Tone::Text);
  popup.critText = figures.Body(kit::Literal(""), Tone::Text);
  popup.nextText = stats.Caption(kit::Literal(""));
  auto power = body.Card().Row();
  popup.powerIcon = power.Picture({}, Theme::IconSize / 2);
  popup.powerText = power.Body(kit::Literal(""), Tone::Energy);
  popup.flavorText = body.Body(kit::Literal(""));
  popup.scalingText = body.Caption("PICKAXE_SCREENS/VanityScaling");
  popup.specialThanksText = body.Caption(kit::Literal(""));
  // Keeps the button's object, as `SetData` only shows or hides it. The callback captures nothing,
  // so it needs no owner.
  popup.CrossPromoButton =
      body.Button("SOCIAL/OtherGame",
                  Callback<>::Unowned([] { LinkSettings::OpenURL(LinkSettings::Get().LarkspinURL); }), Tone::Edge)
          .Object();
  popup.CrossPromoButton->SetName("CrossPromoButton");
  // Hidden from the start, until `SetData` finds the one pickaxe it belongs to.
  popup.CrossPromoButton->SetActive(false);
  body.Button("UI_POPUP/OK", {popup, &UIPickaxeInfoPopup::Remove}).Object().SetName("OkButton");
  popup.clayEgg = AddHiddenEgg(popup.Body(), EasterEggUILocations::ClayPickInfo).Object();
  popup.glassEgg = AddHiddenEgg(popup.Body(), EasterEggUILocations::GlassPickInfo).Object();
}

void UIPickaxeLockedPopup::SetPickaxe(const PickaxeData& shown) {
  pickaxe = &shown;
  pickaxeIcon->SetSprite(PickaxeController::GetPickaxeSprite(shown, true));
  pickaxeIcon->SetColor(Color::White);
  kit::Words(shown.pickaxeTitleTerm()).ShowOn(*nameLoc);
  // Coming soon takes precedence over the usual locked reason. That case passes a term to look up,
  // while `lockedInfoTranslated` already returns finished text and so goes in as a literal.
  if (shown.isComingSoon) {
    kit::Words("UI_POPUP/COMING_SOON_BODY_PICKAXE").ShowOn(*reasonText);
  } else {
    kit::Literal(shown.lockedInfoTranslated()).ShowOn(*reasonText);
  }
}

void UIPickaxeLockedPopup::Build(GameObject& root) {
  auto& popup = kit::Popup<UIPickaxeLockedPopup>(root, kit::Literal(""));
  popup.isModal = true;
  auto body = kit::Column(popup.Body());
  popup.pickaxeIcon = body.Picture({}, Theme::IconSize * 1.5f);
  popup.nameLoc = body.Heading(kit::Literal(""));
  popup.reasonText = body.Body(kit::Literal(""));
  body.Button("UI_POPUP/OK", {popup, &UIPickaxeLockedPopup::Remove}).Object().SetName("OkButton");
}
