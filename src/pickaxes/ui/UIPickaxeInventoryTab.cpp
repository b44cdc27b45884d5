/*
 * Builds the inventory's pickaxe page and keeps it in step with the game. Build lays out the card
 * of the pickaxe in hand, the upgrade panel and the grids; the first Activate fills the grids with
 * cells and each one subscribes to the game's events. A change of pickaxe or level runs
 * OnPickaxeChange, which redraws the card, slides the upgrade panel and has SortAndUpdate reorder
 * and redraw the cells. An upgrade click counts the levels that can be paid for, lets AskHowMany
 * settle the number and hands it to GameData.
 */
#include "pickaxes/ui/UIPickaxeInventoryTab.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "economy/currencies/PremiumCurrencies.h"
#include "economy/currencies/ui/UIRunicCount.h"
#include "economy/store/ui/UISpendRunicPopup.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RenderImage.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "mining/BlockData.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/creator/CustomPickaxeDisplay.h"
#include "pickaxes/creator/PickaxeCreatorController.h"
#include "pickaxes/creator/PickaxeCreatorMenus.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "pickaxes/ui/UIPickaxeGlow.h"
#include "pickaxes/ui/UIPickaxePopups.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/camera/CameraHelpers.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"
#include "ui/GUIUtil.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/behaviours/UIGenericBehaviours.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/kit/Bar.h"
#include "ui/kit/FoldingLeadIn.h"
#include "ui/kit/IconCell.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/FlybyPopup.h"
#include "ui/legacy/PopupViewController.h"

namespace {

constexpr double UPGRADE_SLIDE_SECONDS = 0.4;
/// How long a block's flying message stays readable.
constexpr float BlockFlybySeconds = 2.5f;
/// A drawn model's zoom per window pixel that two fingers spread: a hundred pixels brings it half again as near.
constexpr float MODEL_PINCH_SPEED = 0.005f;

/// The favourite star in a cell's top left corner, a thumb's reach tall so that it takes the tap before the cell. Its
/// area starts at the cell's left edge rather than hanging past it, as a cell may stand at the very edge of the list
/// and a tap beside the list must not land on it; it reaches up into the gap over the cell instead, and ends at the
/// cell's middle, so that a tap there, also on a cell half out of the list at its fold, equips the pickaxe.
Image& AddFavouriteStar(GameObject& cell, UIPickaxeInventoryItem& item) {
  constexpr float STAR_CENTRE = 16, ABOVE_CELL = 8;
  GameObject& corner = kit::MakePart(cell, "FavouriteStar");
  // Keeps the cell's own layout from placing the corner, which is set by the anchors below.
  corner.AddComponent<LayoutElement>().SetIgnoreLayout(true);
  RectTransform& rect = RectOf(corner);
  // Stretched over the left half of the cell's top edge: with a width delta of 0 the corner is as
  // wide as half the cell, whatever the cell's size.
  rect.SetAnchors(Vec2(0, 1), Vec2(0.5f, 1));
  rect.SetPivot(Vec2(0, 1));
  rect.SetAnchoredPosition({0, ABOVE_CELL});
  rect.SetSizeDelta({0, Selectable::MinimumTarget});
  // The whole square takes the tap; the star drawn in it is smaller, and keeps close to the cell's corner.
  corner.AddComponent<Image>().SetColor(Color::Clear);
  Image& star = kit::MakePicture(corner, "ui/star_empty");
  RectTransform& drawn = RectOf(star.Object());
  drawn.SetAnchors(Vec2(0, 1), Vec2(0, 1));
  drawn.SetPivot(Vec2(0.5f));
  // The corner begins 8 above the cell, so a centre 16 below the cell's top lies 16 + 8 = 24 below
  // the corner's.
  drawn.SetAnchoredPosition({STAR_CENTRE, -(STAR_CENTRE + ABOVE_CELL)});
  drawn.SetSizeDelta(Vec2(Theme::BadgeSize));
  auto& button = corner.AddComponent<Button>();
  button.OnClick += {item, &UIPickaxeInventoryItem::OnStarClick};
  kit::ClickSound(button);
  // The star is returned rather than the corner: UpdateData changes its sprite and reaches the
  // corner as its parent.
  return star;
}

// Passes the message to the older popup layer, or drops it while that layer has no controller.
void ShowFlyby(std::shared_ptr<FlybyPopup> message) {
  if (ResourceManager::PopupViewController) ResourceManager::PopupViewController->ShowPopup(std::move(message));
}

/// The level line: a vanity pickaxe above the top level shows the top level, with its own level after it in grey.
std::string LevelValue(const PickaxeData& pickaxe) {
  const int32_t saved = PickaxeController::GetLevel(pickaxe, false);
  // With a prestige level of 9 the top level is 10: a vanity pickaxe saved at 12 reads "10 (12)",
  // one saved at 8 reads "8". An ordinary pickaxe shows its saved level as it is.
  const int32_t allowed = PrestigeController::Level() + 1;
  if (pickaxe.isVanity && saved > allowed) {
    return std::to_string(allowed) + " (<color=#B3B3B3>" + std::to_string(saved) + "</color>)";
  }
  return std::to_string(saved);
}

}  // namespace

// The items.

bool UIPickaxeInventoryItem::RefusedWhilePowerActive() {
  // The popup plays the error sound.
  return GameData::RefuseWhilePowerActive();
}

// Makes no check of its own: both click handlers ask RefusedWhilePowerActive before they come
// here.
void UIPickaxeInventoryItem::Equip() { PickaxeGO_Controller::setActivePickaxe(*pickaxeData, true, false, true); }

// Redraws the cell from what the controllers say now and remembers nothing between calls, so
// whoever changes a level, a lock or a favourite has to call it again. Until AddItem has set both
// the pickaxe and the cell it does nothing.
void UIPickaxeInventoryItem::UpdateData() {
  if (!pickaxeData || !cell) return;
  const PickaxeData& pick = *pickaxeData;
  const bool locked = PickaxeController::IsLocked(pick);
  cell->SetSelected(&pick == PickaxeController::ActivePickaxe());
  // A pickaxe that is coming soon carries those words in its count line instead of the lock.
  cell->SetLocked(locked && !pick.isComingSoon);
  const SpritePtr picture = PickaxeController::GetPickaxeSprite(pick, true);
  cell->Picture().SetSprite(picture);
  if (glowImg) glowImg->Show(pick, picture);
  const bool favourite = PickaxeController::IsFavorited(pick);
  if (pick.isComingSoon) {
    kit::Words("UI_MAIN/COMMON_COMING_SOON").ShowOn(cell->Count());
  } else if (locked) {
    cell->SetCount(kit::Literal(""));
  } else {
    cell->SetCount(kit::Literal("Lv " + LevelValue(pick)));
  }
  if (favoriteStar) {
    GameObject& corner = *favoriteStar->Object().Parent();
    // A favourite keeps its star even while locked, so that it can still be taken off; other
    // pickaxes get one once they are unlocked and released. Hiding the corner rather than the star
    // removes the tap area too, which leaves the whole cell to the cell's own click.
    const bool starred = favourite || (!locked && !pick.isComingSoon);
    if (corner.ActiveSelf() != starred) corner.SetActive(starred);
    favoriteStar->SetSprite(kit::PictureOf(favourite ? "ui/star" : "ui/star_empty"));
  }
  const bool canUpgrade =
      !pick.isComingSoon && PickaxeController::IsUpgradableNow(pick) && PickaxeController::IsAffordable(pick);
  // The badge tells only whether an upgrade can be paid for now, not how many: -1 stands for yes
  // and 0 for no.
  if (upgradeAvailableIcon) upgradeAvailableIcon->SetCount(canUpgrade ? -1 : 0);
}

// The pickaxe in hand comes first: a tap on it only leaves the menu, which is allowed while a
// power runs. Any other tap is refused during a power, also one on a locked pickaxe, which would
// otherwise open the locked popup.
void UIPickaxeInventoryItem::OnPickAxeClick() {
  if (!pickaxeData) return;
  if (pickaxeData == PickaxeController::ActivePickaxe()) {
    UIScreenManager::Instance()->BackToRoot();
    return;
  }
  if (RefusedWhilePowerActive()) return;
  if (PickaxeController::IsUnlocked(*pickaxeData)) {
    Equip();
    return;
  }
  if (auto* popup = UIScreenManager::Instance()->Show<UIPickaxeLockedPopup>(UIPickaxeLockedPopup::ScreenName)) {
    popup->SetPickaxe(*pickaxeData);
  }
}

// Goes through the tab, because a change of favourite also moves the cell to another grid and
// sorts the list again.
void UIPickaxeInventoryItem::OnStarClick() {
  if (pickaxeInventoryTab && pickaxeData) pickaxeInventoryTab->ChildPickaxeFavoriteButton(*pickaxeData);
}

// Stands in for the ordinary redraw: a drawn pickaxe has no star, glow, level, lock or upgrade
// badge here. The slot is loaded afresh on each call, which is how a newly saved drawing reaches
// the cell.
void UICustomPickaxeInventoryItem::UpdateData() {
  if (!pickaxeData || !cell) return;
  pickaxeCreatorSaveData = PickaxeCreatorController::LoadPickaxeSlot(pickaxeData->GetCustomPickaxeSlot());
  // The display is added on the first call and bound to the cell's picture; later calls only give
  // it new data.
  if (!pickaxeCreatorItemDisplay) {
    pickaxeCreatorItemDisplay = cell->Object().AddComponent<PickaxeCreatorItemDisplay>();
    pickaxeCreatorItemDisplay->imageDisplay = cell->Picture();
  }
  // An empty slot shows the creator's pencil: a tap on it opens the creator.
  if (pickaxeCreatorSaveData) {
    pickaxeCreatorItemDisplay->SetData(pickaxeCreatorSaveData);
  } else {
    cell->SetPicture("ui/creator_pencil");
  }
  cell->SetSelected(pickaxeData == PickaxeController::ActivePickaxe());
  cell->SetLocked(false);
  cell->SetCount(kit::Literal(""));
  if (upgradeAvailableIcon) upgradeAvailableIcon->SetCount(0);
}

// Tells an empty slot by the data that the last UpdateData loaded, so the cell must have been
// redrawn since the slot was saved.
void UICustomPickaxeInventoryItem::OnPickAxeClick() {
  if (!pickaxeData) return;
  // Nothing drawn yet, or the drawing already in hand: the creator opens to draw or change it.
  if (!pickaxeCreatorSaveData || pickaxeData == PickaxeController::ActivePickaxe()) {
    if (pickaxeInventoryTab && pickaxeInventoryTab->creatorShowHelper) pickaxeInventoryTab->creatorShowHelper->Show();
    return;
  }
  // A drawn pickaxe is refused like any other while the power runs: swapping mid-power would leave the power's
  // damage and income on a pickaxe that never fired it.
  if (RefusedWhilePowerActive()) return;
  Equip();
}

// The tab.

void UIPickaxeInventoryTab::Build(GameObject& panel) {
  // Lays out the page from top to bottom and keeps references to the parts that change later. No
  // pickaxe cell is made here; the grids stay empty until Activate calls BuildItems.
  GameObject& holder = kit::MakePart(panel, "PickaxeInventoryTab");
  RectOf(holder).Fill();
  auto content = kit::Column(holder);
  auto& tab = holder.AddComponent<UIPickaxeInventoryTab>();
  tab.SetActivateOnEnable = true;

  auto top = content.Card();
  top.Object().SetName("EquippedCard");
  auto line = top.Row();
  tab.pickaxeIcon = line.Picture({}, Theme::IconSize * 1.5f);
  tab.glowImg = UIPickaxeGlow::AddTo(*tab.pickaxeIcon);
  auto stats = line.Column();
  tab.pickaxeName = stats.Heading(kit::Literal(""));
  tab.pickaxeRarity = stats.Caption(kit::Literal(""));
  auto figures = stats.Row();
  tab.powerIcon = figures.Picture({}, Theme::IconSize / 2);
  // One line for both figures: two labels side by side each wrap in the narrow landscape menu.
  tab.pickaxeStrength = figures.Body(kit::Literal(""), Tone::Text);
  tab.levelText = stats.Caption(kit::Literal(""), Tone::Picks);
  auto actions = top.Row();
  actions.Button("PICKAXE_SCREENS/Info", {tab, &UIPickaxeInventoryTab::OnInfoButton}, Tone::Card, "ui/info")
      .Object()
      .SetName("InfoButton");
  tab.favouriteTop =
      actions.Button("PICKAXE_SCREENS/Favourite", {tab, &UIPickaxeInventoryTab::OnTopPickaxeFavoriteButton}, Tone::Card,
                     "ui/star_empty");
  tab.favouriteTop->Object().SetName("FavouriteButton");

  auto upgrade = content.Card();
  upgrade.Object().SetName("UpgradePanel");
  tab.upgradeRoot = upgrade.Object();
  // Above the card's own layout, so that a slide can squeeze it; with no sizes set it leaves the card as it is.
  upgrade.Object().AddComponent<LayoutElement>().SetLayoutPriority(2);
  // The page's main action: where the menu is too short for the cards over the list (sideways), the pickaxe's card
  // scrolls with the list and the upgrade stands under it, in sight.
  upgrade.Object().AddComponent<kit::StaysInSight>();
  // SlideUpgradePanel fetches this group and the LayoutElement above by type and uses them
  // untested, so both must stay on the panel.
  upgrade.Object().AddComponent<CanvasGroup>();
  auto blocks = upgrade.Column();
  blocks.Object().SetName("BlocksBar");
  tab.blocksUpgradeBar = blocks.Object();
  tab.blocksProgressBar = blocks.Bar(Tone::Go);
  tab.upgradeButtonBlocks =
      blocks.PriceButton("PICKAXE_SCREENS/Upgrade", {tab, &UIPickaxeInventoryTab::OnBlockUpgradeClick});
  tab.upgradeButtonBlocks->Object().SetName("UpgradeBlocks");
  // This column and the one for blocks are never shown together: UpdateFillBar switches one on and
  // the other off. Here there are two ways to pay, picks or runic, each with its own button and
  // price.
  auto picks = upgrade.Column();
  picks.Object().SetName("PicksBar");
  tab.picksUpgradeBar = picks.Object();
  tab.picksProgressBar = UIBarFill::On(picks.Bar(Tone::Picks));
  auto buttons = picks.Row();
  tab.upgradeButtonPicks =
      buttons.PriceButton("PICKAXE_SCREENS/Upgrade", {tab, &UIPickaxeInventoryTab::OnPicksUpgradeClick});
  tab.upgradeButtonPicks->Object().SetName("UpgradePicks");
  tab.upgradeButtonRunic = buttons.PriceButton({}, {tab, &UIPickaxeInventoryTab::OnRunicUpgradeClick});
  tab.upgradeButtonRunic->Object().SetName("UpgradeRunic");

  auto list = content.Scroll();
  list.Object().SetName("PickaxeGrids");
  // The heading and its grid are both kept, so that SortAndUpdate can hide the pair while there
  // are no favourites.
  tab.favoriteTextArea = list.Heading("PICKAXE_SCREENS/Favourites").Object();
  tab.favoriteGrid = list.Grid().Object();
  tab.favoriteGrid->SetName("FavouriteGrid");
  // The player's own drawings come first after the favourites, with the creator a tap away.
  tab.customTextArea = list.Heading("PICKAXE_SCREENS/Custom").Object();
  tab.customGrid = list.Grid().Object();
  tab.customGrid->SetName("CustomGrid");
  tab.customNote = list.Caption("PICKAXE_CREATOR/OpenHint").Object();
  tab.creatorShowHelper = holder.AddComponent<PickaxeCreatorAreaShowHelper>();
  // The button is not among the parts that BuildItems hides, so the creator can be opened from
  // here even when the custom grid is empty and out of sight.
  list.Button("PICKAXE_CREATOR/Open", {*tab.creatorShowHelper, &PickaxeCreatorAreaShowHelper::Show}, Tone::Runic,
              "ui/creator_pencil")
      .Object()
      .SetName("OpenCreator");
  list.Heading("PICKAXE_SCREENS/AllPickaxes");
  tab.mainGrid = list.Grid().Object();
  tab.mainGrid->SetName("PickaxeGrid");
}

// Subscribes, builds the cells on the first showing and brings the page up to date. Each handler
// is taken off before it is put on, so that a second Activate with no Deactivate between them
// doesn't leave it subscribed twice and run it twice for one event.
void UIPickaxeInventoryTab::Activate() {
  UISubcanvas::Activate();
  PickaxeGO_Controller::PickaxeChange -= {this, &UIPickaxeInventoryTab::OnPickaxeChange};
  PickaxeGO_Controller::PickaxeChange += {this, &UIPickaxeInventoryTab::OnPickaxeChange};
  if (GameData::IsAlive()) {
    GameData& game = *GameData::Instance();
    game.OnPickaxeUpgradeEvent -= {this, &UIPickaxeInventoryTab::OnPickaxeChange};
    game.OnPickaxeUpgradeEvent += {this, &UIPickaxeInventoryTab::OnPickaxeChange};
    game.BlockAddedEvent -= {this, &UIPickaxeInventoryTab::GameData_BlockAddedEvent};
    game.BlockAddedEvent += {this, &UIPickaxeInventoryTab::GameData_BlockAddedEvent};
  }
  PickaxeCreatorController::OnSlotSaved -= {this, &UIPickaxeInventoryTab::OnDrawingSaved};
  PickaxeCreatorController::OnSlotSaved += {this, &UIPickaxeInventoryTab::OnDrawingSaved};
  // The cells must exist before OnPickaxeChange, which sorts and redraws what m_items holds.
  if (!m_init) BuildItems();
  OnPickaxeChange();
  // With a pickaxe in hand that has sorted and redrawn every cell already.
  const bool redrawn = PickaxeController::ActivePickaxe() && pickaxeName;
  for (const auto& item : m_items) {
    if (!item) continue;
    if (!redrawn) item->UpdateData();
    // BuildItems puts the ordinary cells in the main grid without asking about favourites, so the
    // saved ones are moved to their own grid here.
    if (PickaxeController::IsFavorited(*item->pickaxeData)) SetPickaxeToFavoritesSection(*item, true);
  }
}

// The drawing event stays subscribed, so that a drawing saved while the page is put away still
// reaches its cell; OnDestroy takes it off.
void UIPickaxeInventoryTab::Deactivate() {
  UISubcanvas::Deactivate();
  PickaxeGO_Controller::PickaxeChange -= {this, &UIPickaxeInventoryTab::OnPickaxeChange};
  // The GameData events are touched only while GameData lives, as it may be gone before this page
  // is.
  if (GameData::IsAlive()) {
    GameData& game = *GameData::Instance();
    game.OnPickaxeUpgradeEvent -= {this, &UIPickaxeInventoryTab::OnPickaxeChange};
    game.BlockAddedEvent -= {this, &UIPickaxeInventoryTab::GameData_BlockAddedEvent};
  }
}

// The slot number is not needed: each custom cell reloads its own slot. The model on the card is
// set up again as well when the pickaxe in hand is a drawn one.
void UIPickaxeInventoryTab::OnDrawingSaved(int32_t) {
  for (const auto& item : customItems) {
    if (item) item->UpdateData();
  }
  // The flag is what permits the static_cast, here and in OnPickaxeChange: a pickaxe with
  // isCustomPickaxe set must be a CustomPickaxeData.
  if (PickaxeData* pick = PickaxeController::ActivePickaxe(); pick && pick->isCustomPickaxe)
    ShowDrawnModel(static_cast<const CustomPickaxeData*>(pick));
}

// Null takes the model away. Otherwise the model is made on first need and kept, so that going
// from one drawing to another only sets it up anew.
void UIPickaxeInventoryTab::ShowDrawnModel(const CustomPickaxeData* drawn) {
  if (!pickaxeIcon) return;
  if (!drawn) {
    if (customDisplay) Destroy(customDisplay->Object());
    // Cleared at once, so that the next drawing builds a new model and never reuses the one being
    // destroyed.
    customDisplay = {};
    return;
  }
  // The drawing in hand stands as a model that a finger turns, in place of a picture.
  pickaxeIcon->SetColor(Color::Clear);
  if (!customDisplay) {
    GameObject& holder = kit::MakePart(pickaxeIcon->Object(), "DrawnPickaxeModel");
    RectOf(holder).Fill(-12);
    customDisplay = holder.AddComponent<CustomPickaxeDisplay>();
    customDisplay->rawImage = holder.AddComponent<RenderImage>();
    auto& zoom = holder.AddComponent<PinchZoomTransform>();
    zoom.touchZoomSpeed = MODEL_PINCH_SPEED;
    zoom.scaleMin = 0.6f;
    zoom.scaleMax = 1.8f;
    customDisplay->zoom = zoom;
    // A sideways drag turns the model, not the menu's tabs.
    holder.AddComponent<MenuSwipeBlocker>();
  }
  customDisplay->Setup(*drawn);
}

void UIPickaxeInventoryTab::OnDestroy() {
  PickaxeCreatorController::OnSlotSaved -= {this, &UIPickaxeInventoryTab::OnDrawingSaved};
  PickaxeGO_Controller::PickaxeChange -= {this, &UIPickaxeInventoryTab::OnPickaxeChange};
}

// Makes a cell for each pickaxe that is unlocked or not hidden. Drawn pickaxes go to customItems,
// which keeps the order of the controller's list and takes no part in sorting or favourites; the
// rest go to m_items. Setting m_init first limits this to one run.
void UIPickaxeInventoryTab::BuildItems() {
  m_init = true;
  for (PickaxeData* pickaxe : PickaxeController::GetAllPickaxeDatas()) {
    if (!PickaxeController::IsUnlocked(*pickaxe) && PickaxeController::GetIsHidden(*pickaxe)) continue;
    const BlockData* upgradeBlock = pickaxe->upgradeBlockData.Get();
    if (upgradeBlock) blockDataPickaxeDataDictionary[upgradeBlock];
    if (pickaxe->isCustomPickaxe) {
      customItems.push_back(AddItem(*pickaxe, *customGrid, true));
      customItems.back()->UpdateData();
      continue;
    }
    UIPickaxeInventoryItem& item = AddItem(*pickaxe, *mainGrid, false);
    m_items.push_back(item);
    // Lets GameData_BlockAddedEvent go from a block straight to the cells it can upgrade, without
    // redrawing the whole list.
    if (upgradeBlock) blockDataPickaxeDataDictionary[upgradeBlock].push_back(item);
  }
  customTextArea->SetActive(!customItems.empty());
  customGrid->SetActive(!customItems.empty());
  customNote->SetActive(!customItems.empty());
}

// Makes the cell, puts the item on it and joins the two. Nothing about the pickaxe is drawn yet:
// that takes a call to UpdateData, which BuildItems makes at once for a drawn pickaxe and Activate
// brings about for the others.
UIPickaxeInventoryItem& UIPickaxeInventoryTab::AddItem(PickaxeData& pickaxe, GameObject& grid, bool custom) {
  kit::IconCell& cell = kit::Stack(grid).IconCell({});
  cell.Object().SetName("Pickaxe-" + pickaxe.id);
  UIPickaxeInventoryItem& item = custom ? cell.Object().AddComponent<UICustomPickaxeInventoryItem>()
                                        : cell.Object().AddComponent<UIPickaxeInventoryItem>();
  item.Setup(pickaxe);
  item.cell = cell;
  item.pickaxeInventoryTab = *this;
  item.upgradeAvailableIcon = kit::AddBadge(cell.Object());
  // Drawn pickaxes leave glowImg and favoriteStar unset, so code that works on any item has to
  // test them.
  if (!custom) {
    item.glowImg = UIPickaxeGlow::AddTo(cell.Picture());
    item.favoriteStar = AddFavouriteStar(cell.Object(), item);
  }
  cell.OnClick += {item, &UIPickaxeInventoryItem::OnPickAxeClick};
  return item;
}

// Redraws the page for the pickaxe in hand, after a change of pickaxe, an upgrade or a showing of
// the page. Without a pickaxe, or before Build has set the labels, it leaves everything as it is.
void UIPickaxeInventoryTab::OnPickaxeChange() {
  PickaxeData* pick = PickaxeController::ActivePickaxe();
  if (!pick || !pickaxeName) return;
  const PickaxeController::StrAndCrit texts = PickaxeController::GetStrAndCritStrings(*pick);
  kit::Literal(Terms::Get("PICKAXE_SCREENS/Strength", {{"NUM", texts.str}}) + "  " +
               Terms::Get("PICKAXE_SCREENS/Crit", {{"NUM", texts.crit}}))
      .ShowOn(*pickaxeStrength);
  kit::Words(pick->pickaxeTitleTerm()).ShowOn(*pickaxeName);
  if (pick->isSeasonal) {
    kit::Words("RARITY/SEASONAL").ShowOn(*pickaxeRarity);
  } else {
    kit::Words("RARITY/" + std::string(EnumName(pick->pickaxeRarity))).ShowOn(*pickaxeRarity);
  }
  TextStyle rarityStyle = pickaxeRarity->Style();
  rarityStyle.color = Theme::ReadableOn(
      pick->isSeasonal ? ResourceManager::seasonalColor : ResourceManager::GetColorForRarity(pick->pickaxeRarity),
      Tone::Card);
  pickaxeRarity->SetStyle(rarityStyle);
  const std::string power = PickaxeController::GetPowIconPicture(*pick);
  powerIcon->SetSprite(kit::PictureOf(power));
  // A pickaxe without a power icon has an empty picture name; the icon then turns clear.
  powerIcon->SetColor(power.empty() ? Color::Clear : Color::White);
  const SpritePtr picture = PickaxeController::GetPickaxeSprite(*pick, true);
  pickaxeIcon->SetSprite(picture);
  // Must come before ShowDrawnModel, which turns the icon clear again for a drawn pickaxe. The
  // other way round, the flat picture would show along with the model.
  pickaxeIcon->SetColor(Color::White);
  glowImg->Show(*pick, picture);
  ShowDrawnModel(pick->isCustomPickaxe ? static_cast<const CustomPickaxeData*>(pick) : nullptr);
  kit::Words("PICKAXE_SCREENS/Level", {{"LEVEL", LevelValue(*pick)}}).ShowOn(*levelText);
  // Stored before UpdateFillBar, which prints it as the price, and for Update, which divides by
  // it.
  picksNeededForUpgrade = PickaxeController::PickUpgradeCost(*pick);
  SlideUpgradePanel(PickaxeController::IsUpgradableNow(*pick));
  // A new pickaxe or a paid upgrade starts the count of failed block upgrades over.
  errorCount = 0;
  UpdateFillBar();
  SortAndUpdate();
}

// Opens or folds the upgrade panel by driving its height and its alpha together. A call for the
// state it already has does nothing, so OnPickaxeChange may ask for it on every change without
// starting a slide again.
void UIPickaxeInventoryTab::SlideUpgradePanel(bool show) {
  if (!upgradeRoot || upgradePanelShown == show) return;
  const bool instant = !upgradePanelShown;
  upgradePanelShown = show;
  GameObject& panel = *upgradeRoot;
  auto* element = panel.GetComponent<LayoutElement>();
  auto* group = panel.GetComponent<CanvasGroup>();
  // Ends a slide still under way, or two tweens would set the same height against each other.
  Tweens::Cancel(upgradeSlide);
  upgradeSlide = -1;
  // Without an opinion of its own the element lets the panel's own layout speak, which gives its full height.
  element->SetMinHeight(-1);
  element->SetPreferredHeight(-1);
  // Set at the start rather than the end of the slide, so that a panel that is folding away takes
  // no more taps.
  group->SetInteractable(show);
  group->SetBlocksRaycasts(show);
  if (instant) {
    group->SetAlpha(show ? 1 : 0);
    panel.SetActive(show);
    return;
  }
  panel.SetActive(true);
  // Can be measured only now: the panel has to be active, and the heights left by a cancelled
  // slide have to be cleared, or the result would be the squeezed height and not the full one.
  const float full = Layout::Sizes(panel, 1).preferred;
  const float from = show ? 0 : full, to = show ? full : 0;
  Ref<LayoutElement> held = element;
  Ref<CanvasGroup> fade = group;
  const auto step = [held, fade, from, to, show](float k) {
    // With a full height of 120 and k at 0.25, an opening panel is 30 high with an alpha of 0.25,
    // a folding one 90 high with an alpha of 0.75.
    const float height = from + (to - from) * k;
    held->SetMinHeight(height);
    held->SetPreferredHeight(height);
    fade->SetAlpha(show ? k : 1 - k);
  };
  // Puts the panel in its starting state now, so that an opening one isn't seen at full height
  // before the tween's first step.
  step(0);
  upgradeSlide = Tweens::Number(panel, 0, 1, UPGRADE_SLIDE_SECONDS, step)
                     .Ease(Ease::OutCirc)
                     .OnComplete({this, [this, show, held] {
                                    upgradeSlide = -1;
                                    // Gives the height back to the panel's own layout, so that it
                                    // can follow its content again. A folded panel is switched off
                                    // only now, since it had to stay active to be seen sliding.
                                    held->SetMinHeight(-1);
                                    held->SetPreferredHeight(-1);
                                    if (!show) held->Object().SetActive(false);
                                  }});
}

// Sets the bars, prices and affordable states of the upgrade panel. It runs on a change of pickaxe
// and whenever the block that pays for the next level is added.
void UIPickaxeInventoryTab::UpdateFillBar() {
  const PickaxeData* pick = PickaxeController::ActivePickaxe();
  if (!pick || !levelText) return;
  const bool upgradable = PickaxeController::IsUpgradableNow(*pick);
  // The level line is hidden only for a pickaxe at level 1 that can't be upgraded now.
  levelText->Object().SetActive(upgradable || PickaxeController::GetLevel(*pick) > 1);
  // The bars keep their last figures here, so they don't change while the panel folds away.
  if (!upgradable) return;
  const bool withPicks = PickaxeController::CanUpgradeWithPicks(*pick);
  picksUpgradeBar->SetActive(withPicks);
  blocksUpgradeBar->SetActive(!withPicks);
  const BlockData* block = PickaxeController::GetPurchaseBlock(*pick);
  const std::string blockPicture = block ? block->Icon.Name() : std::string();
  const int32_t cost = PickaxeController::GetBlockCost(*pick);
  // The fill of the picks bar and the state of the picks button are left to Update, which follows
  // the player's picks; only the prices and the runic button are set here.
  if (withPicks) {
    picksProgressBar->barImage->SetText(
        kit::Literal(GUIUtil::Counted(GUIUtil::Price(picksNeededForUpgrade), "pick", "picks")));
    upgradeButtonPicks->SetPrice("ui/picks", static_cast<double>(picksNeededForUpgrade));
    upgradeButtonRunic->SetPrice("ui/runic", static_cast<double>(cost));
    upgradeButtonRunic->SetAffordable(PickaxeController::IsAffordable(*pick));
    return;
  }
  const int64_t held = block ? GameData::GetInventoryCount(*block) : 0;
  const std::string name = block ? Terms::Get(block->NameKey()) : std::string();
  // A cost of 0 counts as a full bar, which also avoids dividing by zero. With 30 blocks held of
  // 40 the bar stands at 0.75.
  blocksProgressBar->SetValue(cost > 0 ? static_cast<float>(held) / static_cast<float>(cost) : 1.0f);
  blocksProgressBar->SetText(kit::Literal(
      GUIUtil::OutOf(static_cast<double>(std::min<int64_t>(held, cost)), static_cast<double>(cost)) + " " + name));
  upgradeButtonBlocks->SetPrice(blockPicture, static_cast<double>(cost));
  upgradeButtonBlocks->SetAffordable(held >= cost);
}

// Reads the picks on every frame, but only while the picks column is in sight. The test for a cost
// above 0 also guards the division below: 250 picks towards 1000 fill the bar to 0.25, and
// anything past the cost leaves it at 1.
void UIPickaxeInventoryTab::Update() {
  if (!m_init || picksNeededForUpgrade <= 0 || !picksUpgradeBar || !picksUpgradeBar->ActiveInHierarchy()) return;
  const double picks = GameData::IsAlive() ? GameData::Instance()->currentPicks() : 0;
  picksProgressBar->SetBarFillPercent(static_cast<float>(std::clamp(picks / picksNeededForUpgrade, 0.0, 1.0)));
  upgradeButtonPicks->SetAffordable(picks >= picksNeededForUpgrade);
}

// Redraws only what the block can change: the upgrade panel when the pickaxe in hand is paid for
// with it, and the cells listed under it, whose badges may now appear. Blocks are told apart by
// address.
void UIPickaxeInventoryTab::GameData_BlockAddedEvent(const BlockData& block, int64_t /*count*/) {
  const PickaxeData* pick = PickaxeController::ActivePickaxe();
  if (pick && PickaxeController::GetPurchaseBlock(*pick) == &block) UpdateFillBar();
  const auto found = blockDataPickaxeDataDictionary.find(&block);
  if (found == blockDataPickaxeDataDictionary.end()) return;
  for (const auto& item : found->second) {
    if (item) item->UpdateData();
  }
}

void UIPickaxeInventoryTab::SortAndUpdate() {
  const bool anyFavourite = !PickaxeController::GetFavoritedPickaxes().empty();
  favoriteTextArea->SetActive(anyFavourite);
  favoriteGrid->SetActive(anyFavourite);
  // Unlocked first, then the pickaxes' own order. Whether each is unlocked is read once rather than at every
  // comparison: a sort compares each pickaxe many times over.
  struct Keyed {
    bool locked;
    const PickaxeData* pickaxe;
    Ref<UIPickaxeInventoryItem> item;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(m_items.size());
  for (Ref<UIPickaxeInventoryItem>& item : m_items) {
    // The braces are evaluated from left to right, so the item is read twice before the move
    // empties it. From here until the loop after the sort, m_items holds emptied references and
    // must not be used.
    keyed.push_back({!PickaxeController::IsUnlocked(*item->pickaxeData), item->pickaxeData, std::move(item)});
  }
  std::ranges::sort(keyed, [](const Keyed& a, const Keyed& b) {
    // An unlocked pickaxe with order 5 thus comes before a locked one with order 1; the order
    // index counts only between two of the same kind.
    if (a.locked != b.locked) return b.locked;
    // The id settles ties, so that the order never depends on the order before.
    return std::tie(a.pickaxe->sortOrderIndex, a.pickaxe->id) < std::tie(b.pickaxe->sortOrderIndex, b.pickaxe->id);
  });
  for (size_t index = 0; index < keyed.size(); ++index) m_items[index] = std::move(keyed[index].item);
  for (size_t index = 0; index < m_items.size(); ++index) {
    // One sort serves both grids, since m_items holds the favourites' cells as well as the others.
    m_items[index]->Object().SetSiblingIndex(static_cast<int>(index));
    m_items[index]->UpdateData();
  }
  for (const auto& item : customItems) item->UpdateData();
  const PickaxeData* pick = PickaxeController::ActivePickaxe();
  const bool favourite = pick && PickaxeController::IsFavorited(*pick);
  // The top star is full on a favourite and hollow otherwise, as the cells' stars are.
  if (GameObject* star = favouriteTop->Object().Find("Picture"))
    star->GetComponent<Image>()->SetSprite(kit::PictureOf(favourite ? "ui/star" : "ui/star_empty"));
}

// Compares addresses, and finds nothing for a drawn pickaxe or for one that BuildItems skipped as
// hidden.
UIPickaxeInventoryItem* UIPickaxeInventoryTab::ItemOf(const PickaxeData& pickaxe) const {
  for (const auto& item : m_items) {
    if (item && item->pickaxeData == &pickaxe) return item.Get();
  }
  return nullptr;
}

void UIPickaxeInventoryTab::OnTopPickaxeFavoriteButton() {
  if (const PickaxeData* pick = PickaxeController::ActivePickaxe()) ToggleFavourite(ItemOf(*pick));
}

void UIPickaxeInventoryTab::ChildPickaxeFavoriteButton(PickaxeData& pickaxe) { ToggleFavourite(ItemOf(pickaxe)); }

void UIPickaxeInventoryTab::ToggleFavourite(UIPickaxeInventoryItem* item) {
  // A drawn pickaxe has no item among the ordinary ones, so it cannot be favourited.
  if (!item) return;
  const PickaxeData& pick = *item->pickaxeData;
  const bool favourite = !PickaxeController::IsFavorited(pick);
  if (favourite) {
    PickaxeController::FavoritePickaxe(pick);
  } else {
    PickaxeController::UnFavoritePickaxe(pick);
  }
  // Asks the controller again instead of using the wish above, so that the cell stands where the
  // stored state says.
  SetPickaxeToFavoritesSection(*item, PickaxeController::IsFavorited(pick));
  // Needed after the move: the cell has a new parent, its star has changed, and the favourites'
  // heading may have to appear or go.
  SortAndUpdate();
}

// Moves the cell itself instead of making a second one, so a pickaxe is in one of the two grids
// and never in both.
void UIPickaxeInventoryTab::SetPickaxeToFavoritesSection(UIPickaxeInventoryItem& item, bool isFavorited) {
  item.Object().SetParent(isFavorited ? favoriteGrid.Get() : mainGrid.Get(), false);
}

void UIPickaxeInventoryTab::OnInfoButton() {
  PickaxeData* pick = PickaxeController::ActivePickaxe();
  if (!pick) return;
  if (auto* popup = UIScreenManager::Instance()->Show<UIPickaxeInfoPopup>(UIPickaxeInfoPopup::ScreenName)) {
    popup->SetData(*pick);
  }
}

// Counts the levels that the picks pay for one after another, each at its own price, without
// spending anything. With 350 picks and prices of 100, 200 and 400 it takes 100 and 200, has 50
// left and answers 2. It stops sooner where the next level isn't open to the pickaxe.
int32_t UIPickaxeInventoryTab::AffordablePickLevels(const PickaxeData& pickaxe, double picks) {
  const int32_t level = PickaxeController::GetLevel(pickaxe);
  int32_t levels = 0;
  double cost = PickaxeController::PickUpgradeCost(pickaxe);
  while (picks >= cost && PickaxeController::IsUpgradableToLevel(pickaxe, level + levels + 1)) {
    ++levels;
    picks -= cost;
    cost = PickaxeController::PickUpgradeCost(pickaxe, level + levels);
  }
  return levels;
}

// Takes the same cost for each level, unlike the count for picks: 100 blocks at a cost of 30 give
// 3 levels with 10 left over, if that many are open to the pickaxe. UpgradeWithBlocksContinue
// relies on the same rule when it multiplies the cost by the count.
int32_t UIPickaxeInventoryTab::AffordableBlockLevels(const PickaxeData& pickaxe, int64_t held) {
  const int32_t level = PickaxeController::GetLevel(pickaxe);
  const int64_t cost = PickaxeController::GetBlockCost(pickaxe);
  int32_t levels = 0;
  // A free level is offered one at a time, or the count would never end.
  while (held >= cost && PickaxeController::IsUpgradableToLevel(pickaxe, level + levels + 1)) {
    ++levels;
    held -= cost;
    if (cost <= 0) break;
  }
  return levels;
}

// Runs the given step with the number of levels to buy. A single level goes ahead without a
// question; for more, the yes button takes them all and the other button takes one. Callers must
// pass at least 1 and have a pickaxe in hand, as it is used here untested.
void UIPickaxeInventoryTab::AskHowMany(int32_t levels, void (UIPickaxeInventoryTab::*then)(int32_t)) {
  if (levels == 1) {
    (this->*then)(1);
    return;
  }
  // The popup names the level reached and not the number bought: level 4 with 3 levels to buy
  // gives 7.
  const int32_t level = PickaxeController::GetLevel(*PickaxeController::ActivePickaxe());
  UISimplePopup::CreatePopup_TwoButton({.titleTerm = "UI_POPUP/UPGRADE_MULTI_TITLE",
                                        .messageTerm = "UI_POPUP/UPGRADE_MULTI_BODY",
                                        .CallbackFn = {this, [this, then, levels] { (this->*then)(levels); }},
                                        .cancelCallbackFn = {this, [this, then] { (this->*then)(1); }},
                                        .yesTerm = "UI_POPUP/RESPONSE_YES",
                                        .noTerm = "UI_POPUP/UPGRADE_MULTI_1LVL",
                                        .showInstantly = true,
                                        .p_allowBGCancel = true,
                                        .paramTerm = "NUM",
                                        .paramValue = std::to_string(level + levels)});
}

void UIPickaxeInventoryTab::OnPicksUpgradeClick() {
  PickaxeData* pick = PickaxeController::ActivePickaxe();
  if (!pick) return;
  // A pickaxe that can't be upgraded with picks now is treated as if the block button had been
  // pressed.
  if (!PickaxeController::CanUpgradeWithPicks(*pick)) {
    OnBlockUpgradeClick();
    return;
  }
  const int32_t levels = AffordablePickLevels(*pick, GameData::Instance()->currentPicks());
  if (levels == 0) {
    AudioManager::Play(AudioLabel::InsufficientFunds, 0);
    return;
  }
  AskHowMany(levels, &UIPickaxeInventoryTab::UpgradeWithPicksContinue);
}

// Asks for the pickaxe in hand again, as a popup may have stood between the click and this call.
void UIPickaxeInventoryTab::UpgradeWithPicksContinue(int32_t upgradeCount) {
  PickaxeData* pick = PickaxeController::ActivePickaxe();
  if (!pick) return;
  GameData::Instance()->upgradePickaxeWithPicks(*pick, upgradeCount);
  OnPickaxeChange();
}

// Tries a block upgrade, and answers a failed one by the kind of block: a missing amount of runic
// opens its own notice, while other blocks get the error sound and, after several tries, a
// message.
void UIPickaxeInventoryTab::OnBlockUpgradeClick() {
  PickaxeData* pick = PickaxeController::ActivePickaxe();
  if (!pick) return;
  const BlockData* block = PickaxeController::GetPurchaseBlock(*pick);
  const bool runic = PickaxeController::IsRunicBlock(block);
  // Runic is counted by RunicDust and not in the block inventory; with no RunicDust alive, or no
  // block at all, the amount held is 0.
  const int64_t held = runic ? (RunicDust::IsAlive() ? RunicDust::Instance()->UIinteger() : 0)
                             : (block ? GameData::GetInventoryCount(*block) : 0);
  const int32_t levels = AffordableBlockLevels(*pick, held);
  if (levels > 0) {
    AskHowMany(levels, &UIPickaxeInventoryTab::UpgradeWithBlocksContinue);
    return;
  }
  if (runic) {
    UIRunicCount::ShowNeedMoreRunic();
    return;
  }
  // Failed tries add up until OnPickaxeChange or the message resets them. With a limit of 3, for
  // example, the first two only sound and the third shows the block; if the messages are switched
  // off or there is no block, the sound remains.
  ++errorCount;
  if (errorCount < ErrorsBeforeMessage || SaveData::Instance().isFlybyErrorDisabled || !block) {
    AudioManager::Play(AudioLabel::InsufficientFunds, 0);
    return;
  }
  errorCount = 0;
  ShowFlyby(std::make_shared<FlybyPopup>(*block, BlockFlybySeconds));
}

// Pays at once with ordinary blocks, but asks for a confirmation first when the price is in runic.
void UIPickaxeInventoryTab::UpgradeWithBlocksContinue(int32_t upgradeCount) {
  PickaxeData* pick = PickaxeController::ActivePickaxe();
  if (!pick) return;
  if (PickaxeController::IsRunicBlock(PickaxeController::GetPurchaseBlock(*pick))) {
    // The upgrade itself pays the dust, so the confirmation only asks. Its title names the level reached, and its
    // button the price.
    PickaxeData* target = pick;
    UISimplePopup* popup =
        UISpendRunicPopup::CreateModal("UI_POPUP/SPENDRUNIC_PICK_UP_TITLE", "UI_POPUP/SPENDRUNIC_PICK_UP_BODY",
                                       PickaxeController::GetBlockCost(*pick) * upgradeCount,
                                       {this,
                                        [target, upgradeCount] {
                                          // The answer comes later, when GameData may no longer be
                                          // there.
                                          if (GameData::IsAlive())
                                            GameData::Instance()->upgradePickaxeWithBlock(*target, upgradeCount);
                                        }},
                                       "pickaxeUpgrade:" + pick->id, Terms::Get(pick->NameKey()), true, true);
    if (popup) popup->SetParameter("NUM", std::to_string(PickaxeController::GetLevel(*pick) + upgradeCount));
  } else {
    GameData::Instance()->upgradePickaxeWithBlock(*pick, upgradeCount);
  }
  // In the other case no redraw starts here; OnPickaxeUpgradeEvent leads to the same handler while
  // the page is active.
  if (SaveData::Instance().isPickUpgradeFXDisabled) OnPickaxeChange();
}
