#include "game/store/UIGearStoreTab.h"

#include <algorithm>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "game/store/GearStoreItem.h"
#include "game/store/GearStoreManager.h"
#include "game/ui/UIGearInventoryTab.h"
#include "mining/BlockData.h"
#include "online/cloudsave/PFCloudSave.h"
#include "progression/SkillEntity.h"
#include "save/SaveData.h"
#include "services/backend/Backend.h"
#include "ui/GUIUtil.h"
#include "ui/ScreenTemplates.h"
#include "ui/gates/UIFeatureGates.h"
#include "ui/kit/ListRow.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Switch.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Toast.h"
#include "ui/legacy/InventoryPop.h"

namespace {

constexpr float PriceButtonWidth = 190, PriceButtonLeast = 110;
/// The flight of a bought piece into the items button, before it pops there.
constexpr float PURCHASE_FLIGHT_SECONDS = 0.8f;

/// A row's name from its parts: a piece's tier, material and slot, or an item's name and the level it sells. The
/// parts come already in the player's language; the terms only set their order.
kit::Words NameOf(const GearStoreItem& row) {
  const std::vector<std::string>& parts = row.multiTerms;
  if (parts.size() == 3) {
    return kit::Words("GEAR/PARAM_GEAR_THREEKEY", {{"ONE", parts[0]}, {"TWO", parts[1]}, {"THREE", parts[2]}});
  }
  if (parts.size() == 2) return kit::Words("GEAR/PARAM_GEAR_TWOKEY", {{"ONE", parts[0]}, {"TWO", parts[1]}});
  return kit::Literal(parts.empty() ? row.label : parts.front());
}

const PPSItem* ItemOf(const GearStoreItem& row) { return row.ppsItemModel ? row.ppsItemModel->ppsItem : nullptr; }

}  // namespace

void UIGearStoreTab::Build(GameObject& panel) {
  GameObject& holder = kit::MakePart(panel, "GearStoreTab");
  RectOf(holder).Fill();
  auto content = kit::Column(holder);
  auto& tab = holder.AddComponent<UIGearStoreTab>();
  auto bar = content.Column();
  bar.Object().SetName("AutoBuyBar");
  tab.autoBuyItemToggle = bar.Switch("GEAR/AUTOBUY_ITEMS", {tab, &UIGearStoreTab::WhenToggleAutoBuyItems});
  tab.autoBuyItemToggle->Object().SetName("AutoBuyItems");
  tab.autoBuyBiomeToggle = bar.Switch("GEAR/AUTOBUY_BIOMES", {tab, &UIGearStoreTab::WhenToggleAutoBuyBiome});
  tab.autoBuyBiomeToggle->Object().SetName("AutoBuyBiomes");
  tab.autoBuyBar = bar.Object();
  // Each automatic buyer shows once the ascension skill that brings it is learnt.
  const std::pair<kit::Switch*, const SkillEntity*> gated[] = {
      {tab.autoBuyItemToggle.Get(), AscensionSkillEntity::AscensionSkill_MasterOfTheMarket()},
      {tab.autoBuyBiomeToggle.Get(), AscensionSkillEntity::AscensionSkill_MasterOfRoadsAndPortals()}};
  for (const auto& [toggle, skill] : gated) {
    auto& gate = toggle->Object().AddComponent<UISkillGate>();
    gate.skillEntityToGateOn = skill;
    gate.OnSkillUnlocked += {gate, [](GameObject& shown) { shown.SetActive(true); }};
    gate.OnSkillLocked += {gate, [](GameObject& shown) { shown.SetActive(false); }};
    tab.autoBuyGates.emplace_back(gate);
  }
  auto list = content.Scroll();
  list.Object().SetName("GearStoreList");
  tab.SetActivateOnEnable = true;
  tab.listLayout = list.Object();
}

void UIGearStoreTab::RefreshState() {
  bool anyShown = false;
  for (const Ref<UISkillGate>& gate : autoBuyGates) {
    if (!gate) continue;
    gate->CheckGate();
    anyShown = anyShown || gate->Object().ActiveSelf();
  }
  // Without either skill the list takes the whole tab.
  if (autoBuyBar) autoBuyBar->SetActive(anyShown);
  const SaveData& save = SaveData::Instance();
  if (autoBuyItemToggle) autoBuyItemToggle->SetOn(!save.autoBuyStoreItemsDisabled);
  if (autoBuyBiomeToggle) autoBuyBiomeToggle->SetOn(!save.autoBuyBiomeDisabled);
}

void UIGearStoreTab::WhenToggleAutoBuyItems() {
  SaveData::Instance().autoBuyStoreItemsDisabled = !autoBuyItemToggle->IsOn();
}

void UIGearStoreTab::WhenToggleAutoBuyBiome() {
  SaveData::Instance().autoBuyBiomeDisabled = !autoBuyBiomeToggle->IsOn();
}

void UIGearStoreTab::Activate() {
  UISubcanvas::Activate();
  SetupScrollData();
  if (GameData::IsAlive()) GameData::Instance()->BlockAddedEvent += {this, &UIGearStoreTab::BlockAdded};
  if (GearStoreManager::IsAlive()) {
    GearStoreManager::Instance()->OnGearPurchase -= {this, &UIGearStoreTab::RefreshAfterPurchase};
    GearStoreManager::Instance()->OnGearPurchase += {this, &UIGearStoreTab::RefreshAfterPurchase};
  }
  RefreshState();
}

void UIGearStoreTab::Deactivate() {
  UISubcanvas::Deactivate();
  if (GameData::IsAlive()) GameData::Instance()->BlockAddedEvent -= {this, &UIGearStoreTab::BlockAdded};
}

void UIGearStoreTab::SetupScrollData() {
  for (const Ref<kit::ListRow>& line : soldOut) {
    if (line) Destroy(line->Object());
  }
  soldOut.clear();
  std::vector<Cell> kept = std::move(cells);
  cells.clear();
  if (GearStoreManager::IsAlive() && listLayout) {
    GearStoreManager& store = *GearStoreManager::Instance();
    store.InitGearData();
    // The shown rows come sorted; the lines keep shared hold of them, so a rebuild of the store's list while the tab
    // is open leaves every line with a live row. A line built for the same item as a row shown now is kept and
    // redrawn rather than built again: most openings change a few prices at most. The rows were updated as the list
    // was built, a moment ago, so neither the sorting nor the drawing updates them again.
    for (GearStoreItem* shown : store.ShownRows(true)) {
      const auto owned = std::find_if(store.GearStoreItemList.begin(), store.GearStoreItemList.end(),
                                      [shown](const auto& row) { return row.get() == shown; });
      if (owned == store.GearStoreItemList.end()) continue;
      const PPSItem* item = ItemOf(**owned);
      const auto same = std::find_if(kept.begin(), kept.end(), [&](const Cell& cell) {
        return cell.view && cell.builtFor == item && cell.builtAs == (*owned)->iType;
      });
      if (same == kept.end()) {
        AddCell(*owned, true);
        continue;
      }
      Cell cell = std::move(*same);
      kept.erase(same);
      cell.row = *owned;
      cells.push_back(std::move(cell));
      DrawCell(cells.back(), true);
    }
  }
  for (Cell& cell : kept) {
    if (cell.view) Destroy(cell.view->Object());
  }
  // The lines stand in the rows' order, after any that are on their way out, as lines built afresh would.
  if (cells.empty() || !cells.front().view) return;
  GameObject* column = cells.front().view->Object().Parent();
  if (!column) return;
  size_t next = 0;
  bool inOrder = true;
  for (const GameObject* child : column->Children()) {
    if (next < cells.size() && child == &cells[next].view->Object()) {
      ++next;
    } else if (next > 0 && !child->IsDoomed()) {
      inOrder = false;
      break;
    }
  }
  if (inOrder && next == cells.size()) return;
  for (Cell& cell : cells) cell.view->Object().SetAsLastSibling();
}

void UIGearStoreTab::AddCell(const std::shared_ptr<GearStoreItem>& row, bool rowUpdated) {
  const PPSItem* item = ItemOf(*row);
  if (!item) return;
  kit::Stack list(*listLayout);
  kit::ListRow& view = list.ListRow(item->itemSprite.Name(), kit::Literal({}), kit::Literal({}));
  view.Object().SetName("GearRow-" + item->id);
  if (item->hasPopupText) {
    view.Trailing().Button(kit::Literal("?"), {this, [item] { UIGearInventoryTab::ShowItemInfo(*item); }},
                           Tone::Energy);
  } else if (row->iType == ItemType::MythicalItem) {
    view.Trailing()
        .Button(kit::Literal("?"), {this, [item] { UIGearInventoryTab::ShowMachineInfo(*item, false); }}, Tone::Runic)
        .Object()
        .SetName("MachineInfo-" + item->id);
  }
  // A tap on the picture names the piece and how many are owned, as a tap on a block in the items does.
  view.Picture().SetRaycastTarget(true);
  // The line may be kept for a later row of the same item: its presses act on the row it shows when pressed.
  const Ref<kit::ListRow> line = view;
  view.Picture().Object().AddComponent<Button>().OnClick += {this, [this, line] {
                                                               if (GearStoreItem* shown = RowOf(line.Get()))
                                                                 NamePicture(*shown);
                                                             }};
  kit::PriceButton& price = view.Trailing().PriceButton({}, {this, [this, line] {
                                                               if (GearStoreItem* shown = RowOf(line.Get()))
                                                                 BuyPressed(*shown);
                                                             }});
  price.Object().SetName("Buy-" + item->id);
  // One width for every row, so that the prices line up down the list whatever their length; a narrow list (the
  // menus' column sideways) takes them down to what a price needs.
  kit::Fix(price.Object(), {PriceButtonWidth, Theme::ButtonHeight + Theme::Lip}, {0, 0});
  price.Object().GetComponent<LayoutElement>()->SetMinWidth(PriceButtonLeast);
  cells.push_back({row, view, price, item, row->iType});
  DrawCell(cells.back(), rowUpdated);
}

GearStoreItem* UIGearStoreTab::RowOf(const kit::ListRow* view) const {
  for (const Cell& cell : cells) {
    if (view && cell.view.Get() == view) return cell.row.get();
  }
  return nullptr;
}

void UIGearStoreTab::DrawCell(Cell& cell, bool rowUpdated) {
  if (!cell.view || !cell.price) return;
  GearStoreItem& row = *cell.row;
  if (!rowUpdated) row.UpdateItem();
  const PPSItem* item = ItemOf(row);
  if (row.skipped || !item) return;
  // A bought row may move on to the next piece of its chain; its names follow what it offers now.
  cell.view->Object().SetName("GearRow-" + item->id);
  cell.price->Object().SetName("Buy-" + item->id);
  cell.view->SetPicture(item->itemSprite.Name());
  cell.view->SetGlow(row.shouldGlow ? std::optional(row.GlowColor) : std::nullopt);
  NameOf(row).ShowOn(cell.view->Title());
  kit::Literal(row.subLabel).ShowOn(cell.view->Subtitle());
  // A row that explains itself on a tap (its "?") says so in the colour of its effect; a machine's effect is always
  // in that colour.
  const bool explains = item->hasPopupText || row.iType == ItemType::MythicalItem || row.usesSpecialSubLabelColor;
  TextStyle effect = cell.view->Subtitle().Style();
  effect.color = Theme::Of(explains ? Tone::Energy : Tone::Muted);
  cell.view->Subtitle().SetStyle(effect);
  const BlockData* currency = row.iCost ? row.iCost->currencyBlockData : nullptr;
  cell.price->SetPrice(currency ? currency->Icon.Name() : std::string(), kit::Literal(row.costLabel));
  // Asked every frame, so that the price lights up the moment the player holds enough.
  cell.price->SetCanPay([held = cell.row] { return held->affordable(); });
}

void UIGearStoreTab::RefreshActiveData() {
  for (Cell& cell : cells) DrawCell(cell);
}

bool UIGearStoreTab::IncrementErrorCount(const BlockData& block) {
  if (SaveData::Instance().isFlybyErrorDisabled) return false;
  auto [left, isNew] = errorCountRemaining.try_emplace(block.id, ERROR_PROMPT_COUNT);
  if (--left->second >= 1) return false;
  left->second = ERROR_PROMPT_COUNT;
  return true;
}

void UIGearStoreTab::RefreshAfterPurchase() {
  // The lines keep their places: a bought row stays where the player's thumb is, showing what it offers next, and
  // only a row with nothing left to sell goes, after a moment, so that the rows below do not jump under the thumb.
  for (auto cell = cells.begin(); cell != cells.end();) {
    cell->row->UpdateItem();
    if (cell->row->skipped || !ItemOf(*cell->row)) {
      ShowSoldOut(*cell);
      cell = cells.erase(cell);
      continue;
    }
    DrawCell(*cell);
    ++cell;
  }
}

void UIGearStoreTab::ShowSoldOut(Cell& cell) {
  if (!cell.view) return;
  GameObject& line = cell.view->Object();
  // Out of the store's rows at once: nothing can press it, count it or point at it. It keeps its place, and the rows
  // below it theirs, until the list is next opened: a list that closed over it would move the next row under the
  // player's thumb, and the next tap would buy something else.
  line.SetName("GearRowBought-" + line.Name().substr(std::string_view("GearRow-").size()));
  if (cell.price) cell.price->ShowDone(kit::Words("GEAR/ROW_BOUGHT"));
  CanvasGroup* group = line.GetComponent<CanvasGroup>();
  if (!group) group = &line.AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  soldOut.emplace_back(*cell.view);
}

void UIGearStoreTab::NamePicture(GearStoreItem& row) {
  const auto cell =
      std::find_if(cells.begin(), cells.end(), [&row](const Cell& each) { return each.row.get() == &row; });
  const PPSItem* item = ItemOf(row);
  if (cell == cells.end() || !cell->view || !item) return;
  kit::PlayClick();
  kit::ShowToastBeside(Object().Root(),
                       kit::Words("GEAR/Owned", {{"NAME", cell->view->Title().Text()},
                                                 {"NUM", GUIUtil::Amount(std::max(0, item->GetLevel()))}}),
                       RectOf(cell->view->Picture().Object()));
}

void UIGearStoreTab::BuyPressed(GearStoreItem& row) {
  const PPSItem* bought = ItemOf(row);
  const auto cell =
      std::find_if(cells.begin(), cells.end(), [&row](const Cell& each) { return each.row.get() == &row; });
  if (!row.AttemptPurchase(true)) {
    const BlockData* currency = row.iCost ? row.iCost->currencyBlockData : nullptr;
    if (!currency || row.isRunicCurrency()) return;
    // Every refused tap says what is missing, beside the price; every tenth, the longer hint of where it comes from.
    RectTransform* price = cell != cells.end() && cell->price ? &RectOf(cell->price->Object()) : nullptr;
    const int64_t missing = std::max<int64_t>(1, row.iCost->cost() - row.iCost->Holdings());
    const kit::Words words =
        IncrementErrorCount(*currency)
            ? kit::Words("GEAR/FLYBY_NEED_MORE", {{"BLOCK", currency->NameLocalized()}})
            : kit::Words("GEAR/PriceShort", {{"NUM", GUIUtil::Amount(static_cast<double>(missing))},
                                             {"BLOCK", currency->NameLocalized()}});
    if (price) {
      kit::ShowToastBeside(Object().Root(), words, *price);
    } else {
      kit::ShowToast(Object().Root(), words, &Object());
    }
    return;
  }
  // The piece bought flies from its line into the items button, where it is kept, and pops there: the line moves
  // straight on to the next piece of its chain, and without the flight the purchase would look like the row just
  // changing its name.
  if (bought && cell != cells.end() && cell->view && ResourceManager::inventoryPop) {
    ResourceManager::inventoryPop->TweenIntoPopCanvas(
        kit::PictureOf(bought->itemSprite.Name()), InventoryPop::WindowRectOf(RectOf(cell->view->Picture().Object())),
        PURCHASE_FLIGHT_SECONDS, 0, Ease::InSine, InventoryPop::BUTTONINDEX_INVENTORY, &Object());
  }
  // The flight shows where it went, and a word names it, on the store rather than on the line, which leaves or goes
  // on to the next piece. The lesson's piece has the lesson's own words.
  if (bought && bought != PPSItemManagerData::Instance()->ppsItemForTutorial.Get()) {
    kit::ShowToast(Object().Root(), kit::Words("GEAR/BoughtWhere", {{"NAME", bought->NameLocalized()}}), &Object());
  }
  // A purchase is progress worth keeping: the cloud copy follows within its usual window.
  if (Backend::IsInstalled()) PFCloudSave::AttemptSave(false, false, nullptr);
  RefreshAfterPurchase();
}

void UIGearStoreTab::BlockAdded(const BlockData& block, int64_t /*amount*/) {
  for (Cell& cell : cells) {
    if (cell.row->iCost && cell.row->iCost->currencyBlockData == &block) DrawCell(cell);
  }
}

kit::PriceButton* UIGearStoreTab::FetchTutorialBuyButton() const {
  const PPSItem* tutorial = PPSItemManagerData::Instance()->ppsItemForTutorial.Get();
  for (const Cell& cell : cells) {
    if (tutorial && ItemOf(*cell.row) == tutorial && cell.price) return cell.price.Get();
  }
  return nullptr;
}

void RegisterGearStoreTemplates() { RegisterTabContent("StoreScreen", 0, &UIGearStoreTab::Build); }
