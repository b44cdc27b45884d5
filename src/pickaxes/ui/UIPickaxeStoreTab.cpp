#include "pickaxes/ui/UIPickaxeStoreTab.h"

#include <algorithm>

#include "economy/currencies/PremiumCurrencies.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/biomes/BiomeController.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/ui/UIPickaxePopups.h"
#include "progression/ascension/AscensionController.h"
#include "save/SaveData.h"
#include "tutorials/TutorialController.h"
#include "ui/GUIUtil.h"
#include "ui/GUIextensions.h"
#include "ui/UIScreenManager.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/ListRow.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Room.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Toast.h"
#include "ui/legacy/FlybyPopup.h"
#include "ui/legacy/PopupViewController.h"

namespace {

constexpr float InfoButtonWidth = 64;
/// How long the flying "not enough" message stays readable.
constexpr float FlybySeconds = 2.5f;
constexpr float PriceButtonWidth = 164, PriceButtonLeast = 110;

/// How deep the price's block lies; rows whose price has no biome sort after every other.
int32_t PriceDepth(const PickaxeStoreRow& row) {
  const BlockData* block = row.iCost.currencyBlockData;
  const BiomeData* biome = block ? block->biomeDataAffinity.Get() : nullptr;
  return biome ? biome->biomeOrder : -1;
}

bool StoreOrder(const std::shared_ptr<PickaxeStoreRow>& a, const std::shared_ptr<PickaxeStoreRow>& b) {
  const bool aAffordable = a->IsAffordable(), bAffordable = b->IsAffordable();
  if (aAffordable != bAffordable) return aAffordable;
  if (PriceDepth(*a) != PriceDepth(*b)) return PriceDepth(*a) > PriceDepth(*b);
  return a->listIndex < b->listIndex;
}

}  // namespace

int64_t PickaxeStoreRow::Held() const {
  if (!iCost.currencyBlockData) return 0;
  if (iCost.IsRunic()) return RunicDust::IsAlive() ? RunicDust::Instance()->UIinteger() : 0;
  return GameData::GetInventoryCount(*iCost.currencyBlockData);
}

bool PickaxeStoreRow::IsAffordable() const { return !HasPrice() || Held() >= iCost.cost(); }

bool PickaxeStoreRow::IsListed(const PickaxeData& pick) {
  return PickaxeController::IsLocked(pick) && pick.isPurchasable && !PickaxeController::GetIsHidden(pick) &&
         !pick.isComingSoon;
}

bool PickaxeStoreRow::IsSkippedNow(const PickaxeData& pick, bool& seasonalSkip) {
  const BlockData* block = PickaxeController::GetPurchaseBlock(pick);
  const bool runic = PickaxeController::IsRunicBlock(block);
  const int64_t held = block && !runic ? GameData::GetInventoryCount(*block) : 0;
  const BiomeData* biome = PickaxeController::GetBiomeAffinity(pick);
  bool reachable = false;
  if (biome) {
    const BiomeData* previous = biome->GetPreviousBiomeData();
    reachable = BiomeController::IsBiomeUnlocked(*biome) || (previous && BiomeController::IsBiomeUnlocked(*previous));
  }
  // A pickaxe of a biome outside the chain is offered once the player holds its block at all.
  const BiomeData* named = pick.biomeAffinity.Get();
  if (named && BiomeController::IsBiomeSpecialNonCannon(*named)) reachable = held > 0;
  const SeasonEntity* season = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
  // A runic pickaxe of another season than the running one (or of one while none runs) also waits for the chests.
  seasonalSkip = (pick.isSeasonal &&
                  (!season || pick.seasonEntity.Get() != season || !TutorialController::ShouldOpenNormalChests())) ||
                 (runic && pick.seasonEntity.Get() != season && !TutorialController::ShouldOpenNormalChests());
  return PickaxeController::IsUnlocked(pick) || (!runic && !reachable) || seasonalSkip ||
         (PickaxeController::IsPrestigePickaxe(pick) && !PickaxeController::IsPrestigeValid(pick)) ||
         (pick.isBossPickaxe && held < 1);
}

bool PickaxeStoreRow::AnyAffordableWithBlocks() {
  for (const PickaxeData* pick : PickaxeController::GetAllPickaxeDatas()) {
    bool seasonal = false;
    if (!IsListed(*pick) || IsSkippedNow(*pick, seasonal)) continue;
    const BlockData* block = PickaxeController::GetPurchaseBlock(*pick);
    if (!block || PickaxeController::IsRunicBlock(block)) continue;
    // Priced as the store prices the row, with its discount.
    if (GameData::GetInventoryCount(*block) >=
        ItemCost(block, PickaxeController::GetBlockCost(*pick), true, true).cost())
      return true;
  }
  return false;
}

void PickaxeStoreRow::UpdateItem() {
  skipped = IsSkippedNow(*pick, isSeasonalSkip);
  if (skipped) return;
  const BlockData* block = PickaxeController::GetPurchaseBlock(*pick);
  const bool runic = PickaxeController::IsRunicBlock(block);
  if (firstLoad || pick->isVanity) {
    const PickaxeController::StrAndCrit texts = PickaxeController::GetStrAndCritStrings(*pick);
    strRank = texts.str;
    critStr = texts.crit;
  }
  if (!firstLoad) return;
  firstLoad = false;
  iCost = ItemCost(block, PickaxeController::GetBlockCost(*pick), true, true);
  currencyPicture = runic ? "ui/runic" : (block ? block->Icon.Name() : std::string());
  const int32_t cost = iCost.cost();
  costLabelSuffix = GUIUtil::Amount(cost);
}

void UIPickaxeStoreTab::Build(GameObject& panel) {
  GameObject& holder = kit::MakePart(panel, "PickaxeStoreTab");
  RectOf(holder).Fill();
  auto content = kit::Column(holder);
  auto& tab = holder.AddComponent<UIPickaxeStoreTab>();
  tab.SetActivateOnEnable = true;
  tab.emptyTextLoc = content.EmptyNote("UI_MENUS/PICKAXE_STORE_EMPTY_BIOME");
  auto list = content.Scroll();
  list.Object().SetName("PickaxeStoreList");
  tab.layout = list.Object();
}

void UIPickaxeStoreTab::Activate() {
  UISubcanvas::Activate();
  // Opened again, the list no longer holds what was bought.
  if (!m_init || std::ranges::any_of(lines, &Line::bought)) BuildRows();
  UpdateView();
  if (GameData::IsAlive()) {
    GameData::Instance()->BlockAddedEvent -= {this, &UIPickaxeStoreTab::BlockAdded};
    GameData::Instance()->BlockAddedEvent += {this, &UIPickaxeStoreTab::BlockAdded};
  }
  AscensionController::OnAscend -= {this, &UIPickaxeStoreTab::Ascended};
  AscensionController::OnAscend += {this, &UIPickaxeStoreTab::Ascended};
}

void UIPickaxeStoreTab::Deactivate() {
  UISubcanvas::Deactivate();
  if (GameData::IsAlive()) GameData::Instance()->BlockAddedEvent -= {this, &UIPickaxeStoreTab::BlockAdded};
}

void UIPickaxeStoreTab::OnDestroy() { AscensionController::OnAscend -= {this, &UIPickaxeStoreTab::Ascended}; }

void UIPickaxeStoreTab::BuildRows() {
  for (Line& line : lines) {
    if (line.view) Destroy(line.view->Object());
  }
  lines.clear();
  m_pickItems.clear();
  for (PickaxeData* pick : PickaxeController::GetAllPickaxeDatas()) {
    if (!PickaxeStoreRow::IsListed(*pick)) continue;
    auto row = std::make_shared<PickaxeStoreRow>(*pick);
    row->listIndex = static_cast<int32_t>(m_pickItems.size());
    kit::ListRow& view = kit::Stack(*layout).ListRow(PickaxeController::GetPickaxePicture(*pick, true),
                                                     kit::Literal(""), kit::Literal(""));
    view.Object().SetName("PickaxeRow-" + pick->id);
    PickaxeStoreRow* target = row.get();
    // Both buttons keep one width, so that they line up from row to row and leave the rest to the name.
    GameObject& info =
        view.Trailing()
            .Button(kit::Literal(""), {this, [this, target] { OnInfoButton(*target); }}, Tone::Card, "ui/info")
            .Object();
    info.SetName("Info-" + pick->id);
    kit::Fix(info, {InfoButtonWidth, Theme::ButtonHeight + Theme::Lip}, {0, 0});
    kit::PriceButton& price = view.Trailing().PriceButton({}, {this, [this, target] { OnBuyButton(*target); }});
    price.Object().SetName("Buy-" + pick->id);
    kit::Fix(price.Object(), {PriceButtonWidth, Theme::ButtonHeight + Theme::Lip}, {0, 0});
    // A narrow list (the menus' column sideways) takes both down to what a thumb and a price need.
    info.GetComponent<LayoutElement>()->SetMinWidth(Selectable::MinimumTarget);
    price.Object().GetComponent<LayoutElement>()->SetMinWidth(PriceButtonLeast);
    lines.push_back({row, view, price});
    m_pickItems.push_back(row);
  }
  m_init = true;
}

void UIPickaxeStoreTab::UpdateView() {
  for (Line& line : lines) line.row->UpdateItem();
  // What the player can afford comes first; a line bought since the list was opened keeps its place, and the others
  // take the store's order round it, so that the line just tapped does not move away under the player's thumb.
  const auto bought = [this](const std::shared_ptr<PickaxeStoreRow>& row) {
    const auto found = std::ranges::find(lines, row, &Line::row);
    return found != lines.end() && found->bought;
  };
  std::vector<std::shared_ptr<PickaxeStoreRow>> others;
  for (const auto& row : m_pickItems) {
    if (!bought(row)) others.push_back(row);
  }
  std::ranges::sort(others, StoreOrder);
  auto next = others.begin();
  for (auto& row : m_pickItems) {
    if (!bought(row)) row = *next++;
  }
  bool empty = true;
  for (size_t index = 0; index < m_pickItems.size(); ++index) {
    const auto found = std::ranges::find(lines, m_pickItems[index], &Line::row);
    if (found == lines.end() || !found->view) continue;
    found->view->Object().SetSiblingIndex(static_cast<int>(index));
    DrawLine(*found);
    empty = empty && found->row->skipped;
  }
  // The note's card holds only the note.
  emptyTextLoc->Object().Parent()->SetActive(empty);
  if (empty) kit::Words(GetEmptyTextTerm()).ShowOn(*emptyTextLoc);
}

void UIPickaxeStoreTab::DrawLine(Line& line) {
  if (line.bought) {
    ShowBought(line);
    return;
  }
  PickaxeStoreRow& row = *line.row;
  row.UpdateItem();
  line.view->Object().SetActive(!row.skipped);
  if (row.skipped) return;
  line.view->SetPicture(PickaxeController::GetPickaxePicture(*row.pick, true));
  kit::Words(row.pick->pickaxeTitleTerm()).ShowOn(line.view->Title());
  line.view->Subtitle().SetText(Terms::Get("PICKAXE_SCREENS/Strength", {{"NUM", row.strRank}}) + "   " +
                                Terms::Get("PICKAXE_SCREENS/Crit", {{"NUM", row.critStr}}));
  const int64_t held = row.Held();
  const bool affordable = row.IsAffordable();
  line.price->SetPrice(
      row.currencyPicture,
      kit::Literal(affordable ? row.costLabelSuffix
                              : GUIUtil::OutOf(static_cast<double>(held), static_cast<double>(row.iCost.cost()))));
  line.price->SetAffordable(affordable);
}

void UIPickaxeStoreTab::ShowBought(Line& line) {
  GameObject& view = line.view->Object();
  // It keeps its place, and the rows below it theirs: a list that closed over it would move the next row under the
  // player's thumb, and the next tap would buy something else.
  view.SetActive(true);
  view.SetName("PickaxeRowBought-" + line.row->pick->id);
  if (line.price) line.price->ShowDone(kit::Words("PICKAXE_SCREENS/ROW_BOUGHT"));
  CanvasGroup* group = view.GetComponent<CanvasGroup>();
  if (!group) group = &view.AddComponent<CanvasGroup>();
  group->SetInteractable(false);
}

std::string UIPickaxeStoreTab::GetEmptyTextTerm() {
  if (!PickaxeController::AllBiomePickaxesUnlocked()) return "UI_MENUS/PICKAXE_STORE_EMPTY_BIOME";
  if (!PickaxeController::AllStorePickaxesUnlocked()) return "UI_MENUS/PICKAXE_STORE_EMPTY_SPECIAL";
  if (!PickaxeController::AllNormalChestPickaxesUnlocked()) return "UI_MENUS/PICKAXE_STORE_EMPTY_CHEST";
  return "UI_MENUS/PICKAXE_STORE_EMPTY_DONE";
}

void UIPickaxeStoreTab::OnBuyButton(PickaxeStoreRow& row) {
  // With the wall in play a bought pickaxe spins into the hand; only where it cannot is the player sent to Items.
  const bool equips = static_cast<bool>(PickaxeScript::Instance);
  if (GameData::Instance()->purchasePickaxeWithBlock(*row.pick, row.iCost)) {
    Line* bought = nullptr;
    for (Line& line : lines) {
      if (line.row.get() == &row) bought = &line;
    }
    if (bought) bought->bought = true;
    UpdateView();
    UIScreenManager::Instance()->BackToRoot();
    // The purchase takes the store away in both orientations; only a fight holding the wall sideways keeps it.
    const UIScreen* screen = Object().GetComponentInParent<UIScreen>();
    const bool staysOpen =
        screen && !screen->IsDoomed() && UIScreenManager::Instance()->GetActiveScreen(screen->ScreenName()) == screen;
    const kit::Words words(equips || PickaxeController::ActivePickaxe() == row.pick ? "PICKAXE_SCREENS/BoughtInHand"
                                                                                    : "PICKAXE_SCREENS/BoughtWhere",
                           {{"NAME", Terms::Get(row.pick->pickaxeTitleTerm())}});
    if (staysOpen) {
      // Still open, the word is about the store, and leaves the bought line in sight.
      std::vector<Rect> clear;
      if (bought && bought->view) clear.push_back(kit::ScreenRectOf(RectOf(bought->view->Object())));
      kit::ShowToast(Object().Root(), words, &Object(), std::move(clear));
    } else if (UIHUDController::Instance) {
      // The store goes with the purchase: the word stands on the wall the player is taken back to.
      kit::ShowToast(UIHUDController::Instance->Object().Root(), words);
    }
    return;
  }
  if (--errorCountRemaining > 0) return;
  errorCountToPopup = std::min(errorCountToPopup + 10, 100);
  errorCountRemaining = errorCountToPopup;
  if (SaveData::Instance().isFlybyErrorDisabled || !row.iCost.currencyBlockData) return;
  if (ResourceManager::PopupViewController) {
    ResourceManager::PopupViewController->ShowPopup(
        std::make_shared<FlybyPopup>(*row.iCost.currencyBlockData, FlybySeconds));
  }
}

void UIPickaxeStoreTab::OnInfoButton(PickaxeStoreRow& row) {
  if (auto* popup = UIScreenManager::Instance()->Show<UIPickaxeInfoPopup>(UIPickaxeInfoPopup::ScreenName)) {
    popup->SetData(*row.pick);
  }
}

void UIPickaxeStoreTab::BlockAdded(const BlockData& block, int64_t /*count*/) {
  for (Line& line : lines) {
    if (line.row->iCost.currencyBlockData == &block) DrawLine(line);
  }
}
