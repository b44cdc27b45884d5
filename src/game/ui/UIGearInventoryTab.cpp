#include "game/ui/UIGearInventoryTab.h"

#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "game/PPSItem.h"
#include "game/items/GearGroupDisplay.h"
#include "game/items/GearItem.h"
#include "game/ui/UIGearInfoPopup.h"
#include "online/leaderboards/PFLeaderboard.h"
#include "services/backend/Backend.h"
#include "ui/ScreenTemplates.h"
#include "ui/UIScreenManager.h"
#include "ui/kit/FoldingLeadIn.h"
#include "ui/kit/IconCell.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/widgets/UIGridLayout.h"

namespace {

constexpr size_t GEAR_TAB = 2;
constexpr double ICON_FADE_SECONDS = 0.3;

}  // namespace

void UIGearInventoryTab::Build(GameObject& panel) {
  GameObject& holder = kit::MakePart(panel, "GearInventoryTab");
  RectOf(holder).Fill();
  auto content = kit::Column(holder);
  auto list = content.Scroll();
  list.Object().SetName("GearInventoryList");
  auto& tab = holder.AddComponent<UIGearInventoryTab>();
  tab.SetActivateOnEnable = true;
  tab.listLayout = list.Object();
}

void UIGearInventoryTab::Activate() {
  UISubcanvas::Activate();
  Rebuild();
}

void UIGearInventoryTab::Rebuild() {
  if (!listLayout) return;
  // Destruction waits for the frame's end, so the list of children stays whole while it is walked.
  for (GameObject* child : kit::Rows(*listLayout)) Destroy(*child);
  groups.clear();
  tiles.clear();
  for (auto& group : GearGroupDisplay::AllGroups()) {
    if (group->CanShow()) groups.push_back(std::move(group));
  }
  for (const auto& group : groups) AddGroup(*group);
  if (groups.empty()) kit::Stack(*listLayout).EmptyNote("GEAR/INVENTORY_EMPTY");
}

void UIGearInventoryTab::AddGroup(GearGroupDisplay& group) {
  kit::Stack list(*listLayout);
  auto section = list.Column();
  // Named by the term's last part, since a slash would read as a path.
  const std::string term = group.GetLocTerm();
  section.Object().SetName("GearGroup-" + term.substr(term.rfind('/') + 1));
  section.Heading(group.GetLocTerm());
  UIGridLayout& grid = section.FittedGrid();
  for (const auto& tile : group.GetGearItems()) {
    tile->UpdateItem();
    if (tile->skipped || tile->hidden) continue;
    kit::IconCell& cell = kit::GridSlot(grid).IconCell(tile->Img);
    cell.Object().SetName("GearItem-" + tile->ppsItemModel->ppsItem->id);
    cell.SetLocked(!tile->unlocked);
    cell.SetGlow(tile->shouldGlow ? std::optional(tile->GlowColor) : std::nullopt);
    // The corner is kept for a boss trophy's rank among the boss's slayers; copies of a piece tell apart by their
    // tier's glow instead, and its popup gives the level.
    cell.SetCount(kit::Literal(""));
    ShowBossRank(*tile, cell);
    // Each icon fades in as the tab opens, rather than the whole grid snapping into place.
    auto* fade = &cell.Object().GetOrAddComponent<CanvasGroup>();
    fade->SetAlpha(0);
    Tweens::Number(cell, 0, 1, ICON_FADE_SECONDS, [fade](float alpha) { fade->SetAlpha(alpha); }).Ease(Ease::OutQuad);
    const GearItem* target = tile.get();
    cell.OnClick += {this, [target] { OnItemClick(*target); }};
    tiles.push_back(tile);
  }
  grid.BalanceRows();
}

void UIGearInventoryTab::ShowBossRank(const GearItem& gear, kit::IconCell& cell) {
  const std::string board = UIGearInfoPopup::BossLeaderboard(gear);
  if (board.empty() || !Backend::IsInstalled()) return;
  // A boss icon's corner tells where the player stands among the boss's slayers; the cached read serves every
  // opening of the tab within five minutes. An answer for a cell rebuilt meanwhile finds it gone and is dropped.
  PFLeaderboard::GetCachedLeaderboardAroundPlayer(
      board, 1,
      {cell,
       [&cell](PFLeaderboard::Result result) {
         if (!result) return;
         cell.SetCount(
             kit::Literal(result->entries.empty() ? "" : "#" + std::to_string(result->entries.front().position + 1)));
       }},
      false);
}

void UIGearInventoryTab::OnItemClick(const GearItem& gear) {
  if (!UIScreenManager::IsAlive() || !gear.ppsItemModel) return;
  const PPSItem& item = *gear.ppsItemModel->ppsItem;
  if (item.hasPopupText) {
    ShowItemInfo(item);
    return;
  }
  if (gear.iType == ItemType::MythicalItem) {
    ShowMachineInfo(item, true);
    return;
  }
  if (auto* popup = UIScreenManager::Instance()->Show<UIGearInfoPopup>(UIGearInfoPopup::ScreenName)) {
    popup->SetGearItem(gear);
  }
}

void UIGearInventoryTab::ShowItemInfo(const PPSItem& item) {
  if (!UIScreenManager::IsAlive()) return;
  if (auto* popup = UIScreenManager::Instance()->Show<UIPPSItemInfoPopup>(UIPPSItemInfoPopup::ScreenName)) {
    popup->Setup(item);
  }
}

void UIGearInventoryTab::ShowMachineInfo(const PPSItem& machine, bool fromInventory) {
  if (!UIScreenManager::IsAlive()) return;
  if (auto* popup = UIScreenManager::Instance()->Show<UIMythicalBlockPopup>(UIMythicalBlockPopup::ScreenName)) {
    popup->IsInventoryPopup = fromInventory;
    popup->AssignItem(machine);
  }
}

void RegisterGearInventoryTemplates() {
  RegisterTabContent("InventoryMenu", GEAR_TAB, &UIGearInventoryTab::Build);
  RegisterGearInfoPopups();
}
