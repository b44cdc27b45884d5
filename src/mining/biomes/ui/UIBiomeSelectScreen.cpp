#include "mining/biomes/ui/UIBiomeSelectScreen.h"

#include <algorithm>
#include <string>

#include "economy/offers/SpecialOfferController.h"
#include "engine/art/Art.h"
#include "engine/art/RecipeBook.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/RectTransform.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/BiomeCosts.h"
#include "mining/biomes/BiomeHelpers.h"
#include "mining/biomes/effects/BiomeEffectController.h"
#include "mining/biomes/ui/UIBiomeIntro.h"
#include "online/cloudsave/PFCloudSave.h"
#include "platform/rating/UIRatePopup.h"
#include "presentation/audio/AudioManager.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"
#include "services/backend/Backend.h"
#include "tutorials/FTETutorial_8.h"
#include "tutorials/UITutorialManager.h"
#include "ui/GUIUtil.h"
#include "ui/ScreenTemplates.h"
#include "ui/UIScreenManager.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/FoldOnScroll.h"
#include "ui/kit/InView.h"
#include "ui/kit/ListRow.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Toast.h"
#include "ui/legacy/FlybyPopup.h"
#include "ui/legacy/PopupViewController.h"

namespace {

constexpr float TravelButtonWidth = 140;

/// The status line in a tone, aligned under the name as the row lays it out.
TextStyle StatusStyle(Tone tone) {
  TextStyle style = Theme::Text(TextRole::Caption, tone);
  style.align = TextAlign::Left;
  return style;
}

/// A prestige biome the player's prestige level has not reached yet: shown nameless, and never for sale.
bool PrestigeGated(const BiomeData& biome) {
  return biome.IsPrestigeBiome && biome.PrestigeRequiredToUnlock > PrestigeController::Level();
}

/// The biome's wall drifts faintly behind its button: its first block's wall tile, three screen units to a pixel of it,
/// sliding a tile along every dozen seconds.
constexpr float BACKDROP_INSET = 6;
constexpr float BACKDROP_TILE_SPAN = 72;
constexpr float BACKDROP_DRIFT = 1.0f / 12;
/// The wall is tinted in the card's own colour, so that it only ever darkens the card and the row's texts keep their
/// contrast on it.
constexpr float BACKDROP_OPACITY = 0.6f;

/// The wall tile of the biome's first block that has one; none when none has.
void AddDriftingWall(kit::ListRow& row, const BiomeData& biome) {
  const SpritePtr tile = BiomeWallTile(biome);
  if (!tile) return;
  GameObject& backdrop = kit::MakePart(row.Object(), "Backdrop");
  backdrop.SetSiblingIndex(0);
  backdrop.AddComponent<LayoutElement>().SetIgnoreLayout(true);
  RectOf(backdrop).Fill(BACKDROP_INSET);
  auto& wall = backdrop.AddComponent<RawImage>();
  wall.SetSprite(tile);
  wall.SetColor(Theme::Of(Tone::Card).WithAlpha(BACKDROP_OPACITY));
  wall.SetRaycastTarget(false);
  wall.SetUvRect({0, 0, 1, (Theme::RowHeight - 2 * BACKDROP_INSET) / BACKDROP_TILE_SPAN});
  auto& drift = backdrop.AddComponent<BiomeButtonRawImageOffsetHelper>();
  drift.rawImage = wall;
  drift.OffsetRate = {BACKDROP_DRIFT, 0};
  drift.widthAspectRatio = 1 / BACKDROP_TILE_SPAN;
  drift.rectTransformToUseForAspectRatio = RectOf(backdrop);
}

}  // namespace

SpritePtr BiomeWallTile(const BiomeData& biome) {
  for (const BlockConfig& row : biome.biomeBlockDropConfig.defaultBlocks) {
    const BlockData* block = row.blockData.Get();
    if (!block) continue;
    const std::string tile = block->Icon.Name() + "/tile";
    if (Art::Recipes().Has(tile)) return Art::Get(tile);
  }
  return nullptr;
}

void UIBiomeButton::Wire(kit::ListRow& listRow, Button& hitbox) {
  row = listRow;
  name = listRow.Title();
  status = listRow.Subtitle();
  hitboxButton = hitbox;
}

void UIBiomeButton::Setup(Biome& biomeToSet, const BiomeData& definition) {
  biome = &biomeToSet;
  biomeData = &definition;
  UpdateView();
}

void UIBiomeButton::Refresh(bool previousBiomeUnlocked) {
  bool shown = true;
  if (biomeData->IsPrestigeBiome) shown = previousBiomeUnlocked || !PrestigeGated(*biomeData);
  if (biomeData->IsAscensionBiome) shown = AscensionController::Level() > 0;
  Object().SetActive(shown);
  UpdateView();
}

void UIBiomeButton::Activate() {
  UpdateView();
  GameData::Instance()->BlockAddedEvent += {this, &UIBiomeButton::CheckUpdateBlock};
  BiomeController::Instance()->BiomeChange += {this, &UIBiomeButton::UpdateView};
}

void UIBiomeButton::Deactivate() {
  if (GameData::IsAlive()) GameData::Instance()->BlockAddedEvent -= {this, &UIBiomeButton::CheckUpdateBlock};
  if (BiomeController::IsAlive()) BiomeController::Instance()->BiomeChange -= {this, &UIBiomeButton::UpdateView};
}

void UIBiomeButton::UpdateView() {
  const BiomeController& controller = *BiomeController::Instance();
  const Biome* here = BiomeController::CurrentBiome();
  current = here && here->biomeLocation == biomeData;
  havePrevBiomes = controller.HasPreviousBiomesUnlocked(*biomeData);
  const bool unlocked = BiomeController::IsBiomeUnlocked(*biomeData);
  const bool next = controller.GetNextBiomeToUnlock() == biomeData;
  Label& caption = *hitboxButton->Object().GetComponentInChildren<Label>(true);
  hitboxButton->Object().SetActive(!biomeData->IsComingSoon && !PrestigeGated(*biomeData) && (unlocked || next));
  kit::Words(current ? "BIOMES/Here" : unlocked ? "BIOMES/Travel" : "BIOMES/Unlock").ShowOn(caption);
  // Green only while the tap would travel or pay; a price still out of reach, or the biome the player is in, stays in
  // the card tone.
  kit::ShowPayable(*hitboxButton, !current && (unlocked || (next && CanPay())));
  hitboxButton->SetInteractable(!current);

  row->SetPicture(biome->GetBiomeButtonPrefab().Name());
  kit::Literal(biome->GetBiomeNameTranslated()).ShowOn(*name);
  status->SetStyle(StatusStyle(Tone::Muted));
  if (biomeData->IsComingSoon) {
    kit::Words("UI_MAIN/COMMON_COMING_SOON").ShowOn(*name);
    kit::Words("BIOMES/ComingSoonNote").ShowOn(*status);
  } else if (PrestigeGated(*biomeData)) {
    kit::Words("PICKAXES/UNKNOWN").ShowOn(*name);
    kit::Words("BIOMES/PRESTIGES_REQUIRED", {{"NUM", std::to_string(biomeData->PrestigeRequiredToUnlock)}})
        .ShowOn(*status);
  } else if (current) {
    kit::Words("BIOMES/YouAreHere").ShowOn(*status);
  } else if (unlocked) {
    kit::Words("BIOMES/TapToTravel").ShowOn(*status);
  } else if (next) {
    UpdateBlockCount();
  } else {
    kit::Words("BIOMES/UnlockEarlierFirst").ShowOn(*status);
  }
}

bool UIBiomeButton::CanPay() const {
  const BiomeCosts::Price price = BiomeCosts::ScaledBiomeCost(*biomeData);
  return price.block && BiomeCosts::Have(*price.block) >= price.amount;
}

void UIBiomeButton::UpdateBlockCount() {
  const BiomeCosts::Price price = BiomeCosts::ScaledBiomeCost(*biomeData);
  if (!price.block) {
    kit::Words("BIOMES/NotForSale").ShowOn(*status);
    return;
  }
  const int64_t have = BiomeCosts::Have(*price.block);
  const std::string block = Terms::Get(price.block->NameKey());
  if (have < price.amount) {
    status->SetStyle(StatusStyle(Tone::Warning));
    // The balance in the price's form, so that the sentence compares like with like.
    const auto cost = static_cast<double>(price.amount);
    kit::Words("BIOMES/CostShort", {{"HAVE", GUIUtil::AmountBeside(static_cast<double>(have), cost)},
                                    {"COST", GUIUtil::Price(cost)},
                                    {"BLOCK", block}})
        .ShowOn(*status);
  } else {
    status->SetStyle(StatusStyle(Tone::Text));
    kit::Words("BIOMES/CostMet", {{"COST", GUIUtil::Price(static_cast<double>(price.amount))}, {"BLOCK", block}})
        .ShowOn(*status);
  }
}

void UIBiomeButton::CheckUpdateBlock(const BlockData& block, int64_t /*count*/) {
  const BiomeCosts::Price price = BiomeCosts::ScaledBiomeCost(*biomeData);
  if (price.block == &block) UpdateView();
}

void UIBiomeButton::OnBiomeClick() {
  if (biomeData->IsBiomeDisabled || biomeData->IsComingSoon) return;
  if (!BiomeController::IsBiomeUnlocked(*biomeData)) {
    if (havePrevBiomes) {
      UnlockBiome();
      UpdateView();
    } else {
      AudioManager::Play(AudioLabel::GenericError, 0);
      if (CountRefusal()) {
        ShowFlyby(OrderMessage(), false);
      } else {
        SayWhy(kit::Words("BIOMES/UnlockEarlierFirst"));
      }
    }
    return;
  }
  if (BiomeEffectController::HasCurrentTransition()) return;
  BiomeController::Instance()->SetBiome(*biomeData, true, false, false);
  UIScreenManager::Instance()->BackToRoot();
  SocialEvent::RatePopUpCheck();
}

void UIBiomeButton::UnlockBiome() {
  // A biome without a price, or one above the player's prestige level, is never for sale.
  if (!biomeData->hasBiomeCost || PrestigeGated(*biomeData)) {
    AudioManager::Play(AudioLabel::GenericError, 0);
    if (CountRefusal()) {
      ShowFlyby(std::make_shared<FlybyPopup>(Terms::Get("UI_POPUP/BIOMEUNLOCK_ORDER_ERROR_TITLE"),
                                             Terms::Get("BIOMES/NotForSale"), FlybySeconds),
                false);
    } else {
      SayWhy(kit::Words("BIOMES/NotForSale"));
    }
    return;
  }
  const BiomeCosts::Price price = BiomeCosts::ScaledBiomeCost(*biomeData);
  const bool enough = price.block && BiomeCosts::Have(*price.block) >= price.amount;
  if (enough && !BiomeController::Instance()->HasPreviousBiomesUnlocked(*biomeData)) {
    ShowFlyby(OrderMessage(), false);
    AudioManager::Play(AudioLabel::GenericError, 0);
    return;
  }
  if (!enough || !BiomeCosts::TrySpend(price, "biome:" + biomeData->id)) {
    // The lack of blocks replaces whatever message is up, so the latest reason is the one read. Between those
    // messages every refused tap still says, beside the button, how much is missing.
    if (CountRefusal() && price.block) {
      ShowFlyby(std::make_shared<FlybyPopup>(*price.block, FlybySeconds), true);
    } else if (price.block) {
      const int64_t missing = std::max<int64_t>(1, price.amount - BiomeCosts::Have(*price.block));
      SayWhy(kit::Words("BIOMES/CostMissing", {{"NUM", GUIUtil::Amount(static_cast<double>(missing))},
                                               {"BLOCK", Terms::Get(price.block->NameKey())}}));
    }
    AudioManager::Play(AudioLabel::InsufficientFunds, 0);
    return;
  }
  BiomeController& controller = *BiomeController::Instance();
  controller.UnlockBiome(*biomeData);
  AudioManager::Play(AudioLabel::BiomeUnlock, 0);
  if (Backend::IsInstalled()) PFCloudSave::AttemptSave(false, false, nullptr);
  controller.SetBiome(*biomeData, true, false, true);
  if (UIHUDController::Instance) UIHUDController::Instance->UpdateBlockCallsToAction();
  UIScreenManager::Instance()->BackToRoot();
  SpecialOfferController::SetupTimedSpecialOfferFromProgressionType(SpecialOfferProgressionType::Biome, 12 * 3600,
                                                                    std::string(EnumName(biomeData->biomeType)));
}

void UIBiomeButton::SetForSaveConflictDisplay() {
  // The texts' column and the trailing row go whole, so that they keep no room in the row.
  for (const Ref<Label>& text : {name, status}) {
    if (text) text->Object().SetActive(false);
    if (text && text->Object().Parent()) text->Object().Parent()->SetActive(false);
  }
  if (hitboxButton) hitboxButton->Object().SetActive(false);
  if (hitboxButton && hitboxButton->Object().Parent()) hitboxButton->Object().Parent()->SetActive(false);
  // The picture alone, in the middle of its wall.
  if (row) {
    if (auto* line = row->Object().GetComponent<LinearLayoutGroup>()) line->SetChildAlignment(Alignment::MiddleCenter);
  }
  // The wall keeps the map's tiling: the row keeps the map's height, and the width follows the row as it lays out.
}

UIBiomeButton& UIBiomeButton::CreateForSaveConflictDisplay(GameObject& parent, const BiomeData& definition,
                                                           const SaveData& save) {
  kit::Stack list(parent);
  kit::ListRow& row =
      list.ListRow(definition.GetBiomeButtonPrefabForSave(save).Name(), kit::Literal(""), kit::Literal(""));
  row.Object().SetName("Biome-" + definition.id);
  AddDriftingWall(row, definition);
  auto& button = row.Object().AddComponent<UIBiomeButton>();
  Button& hitbox = row.Trailing().Button("BIOMES/Travel", nullptr);
  button.Wire(row, hitbox);
  button.biomeData = &definition;
  button.SetForSaveConflictDisplay();
  return button;
}

bool UIBiomeButton::CountRefusal() {
  if (++errorCount < ErrorsBeforeMessage) return false;
  if (SaveData::Instance().isFlybyErrorDisabled) return false;
  errorCount = 0;
  return true;
}

std::shared_ptr<FlybyPopup> UIBiomeButton::OrderMessage() {
  return std::make_shared<FlybyPopup>(Terms::Get("UI_POPUP/BIOMEUNLOCK_ORDER_ERROR_TITLE"),
                                      Terms::Get("UI_POPUP/BIOMEUNLOCK_ORDER_ERROR_BODY"), FlybySeconds);
}

void UIBiomeButton::SayWhy(const kit::Words& why) {
  // Beside the button that was tapped; beside the row when it shows none, as a biome further on does.
  const bool button = hitboxButton && hitboxButton->Object().ActiveInHierarchy();
  kit::ShowToastBeside(Object().Root(), why, RectOf(button ? hitboxButton->Object() : Object()));
}

void UIBiomeButton::ShowFlyby(std::shared_ptr<FlybyPopup> message, bool replaceCurrent) {
  if (ResourceManager::PopupViewController) {
    ResourceManager::PopupViewController->ShowPopup(std::move(message), replaceCurrent);
  }
}

UIBiomeButton* UIBiomeSelectScreen::ButtonOf(const BiomeData& biome) const {
  for (const auto& [definition, button] : biomeButtons) {
    if (definition == &biome) return button.Get();
  }
  return nullptr;
}

UIBiomeButton& UIBiomeSelectScreen::CreateButton(Biome& biome, const BiomeData& definition) {
  kit::Stack list(*buttonParent);
  kit::ListRow& row = list.ListRow(biome.GetBiomeButtonPrefab().Name(), kit::Literal(""), kit::Literal(""));
  row.Object().SetName("Biome-" + definition.id);
  AddDriftingWall(row, definition);
  auto& button = row.Object().AddComponent<UIBiomeButton>();
  Button& hitbox = row.Trailing().Button("BIOMES/Travel", {button, &UIBiomeButton::OnBiomeClick});
  hitbox.Object().SetName("Travel-" + definition.id);
  // As wide as its longer caption, so that a long price line beside it never wraps the word.
  kit::Fix(hitbox.Object(), {TravelButtonWidth, Theme::ButtonHeight + Theme::Lip}, {0, 0});
  button.Wire(row, hitbox);
  button.Setup(biome, definition);
  return button;
}

void UIBiomeSelectScreen::Activate() {
  BiomeController& controller = *BiomeController::Instance();
  controller.OnBiomeUIRefresh += {this, &UIBiomeSelectScreen::RefreshBiomeButtons};
  RefreshBiomeButtons();
  UISubcanvas::Activate();
  OpenOnWhereThePlayerIs();
  if (UITutorialManager::IsAlive()) {
    if (FTETutorial_8* tutorial = UITutorialManager::Instance()->Current<FTETutorial_8>())
      tutorial->OnOpenedBiomeMenu();
  }
}

void UIBiomeSelectScreen::OpenOnWhereThePlayerIs() {
  const Biome* here = BiomeController::CurrentBiome();
  const BiomeData* next = BiomeController::Instance()->GetNextBiomeToUnlock();
  std::vector<GameObject*> rows;
  // The next biome first, so that where both do not fit the one the player is in wins.
  for (const BiomeData* biome : {next, here ? here->biomeLocation : nullptr}) {
    UIBiomeButton* button = biome ? ButtonOf(*biome) : nullptr;
    if (button && button->Object().ActiveSelf()) rows.push_back(&button->Object());
  }
  kit::OpenWithInView(rows);
}

void UIBiomeSelectScreen::Deactivate() {
  UISubcanvas::Deactivate();
  if (BiomeController::IsAlive()) {
    BiomeController::Instance()->OnBiomeUIRefresh -= {this, &UIBiomeSelectScreen::RefreshBiomeButtons};
  }
  for (const auto& [definition, button] : biomeButtons) {
    if (button) button->Deactivate();
  }
}

void UIBiomeSelectScreen::RefreshBiomeButtons() {
  const BiomeController& controller = *BiomeController::Instance();
  std::vector<std::pair<const BiomeData*, Ref<UIBiomeButton>>> ordered;
  bool first = true;
  bool previousUnlocked = true;
  for (const auto& [definition, biome] : controller.BiomeCollection()) {
    if (!definition->ShouldShowUI) continue;
    UIBiomeButton* button = ButtonOf(*definition);
    if (!button) button = &CreateButton(*biome, *definition);
    button->Object().SetSiblingIndex(static_cast<int>(ordered.size()));
    // The first shown biome always counts as following an unlocked one, so a prestige biome at the head shows.
    button->Refresh(first || previousUnlocked);
    button->Activate();
    ordered.emplace_back(definition, *button);
    first = false;
    previousUnlocked = BiomeController::IsBiomeUnlocked(*definition);
  }
  biomeButtons = std::move(ordered);
}

void UIBiomeSelectScreen::RegisterTemplates() {
  RegisterTabContent("BiomeScreen", 0, &UIBiomeSelectScreen::Build);
  UIBiomeIntro::RegisterTemplate();
}

void UIBiomeSelectScreen::Build(GameObject& panel) {
  // On a holder of its own: the list switches its own object on when it activates, and the tab strip must stay the
  // one that switches the panel.
  GameObject& holder = kit::MakePart(panel, "BiomeList");
  RectOf(holder).Fill();
  auto& screen = holder.AddComponent<UIBiomeSelectScreen>();
  screen.SetActivateOnEnable = true;
  auto body = kit::Column(holder);
  Label& heading = body.Heading("BIOMES/MapTitle");
  auto list = body.Scroll();
  screen.buttonParent = list.Object();
  // Sideways the heading folds away while the places are scrolled, so that several show; the tabs above it stay.
  list.Object().Parent()->AddComponent<kit::FoldOnScroll>().Add(heading.Object());
}
