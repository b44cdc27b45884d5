#include "mining/inventory/UIBlockInventoryTab.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/BiomeController.h"
#include "mining/inventory/UIBlockBiomeGroup.h"
#include "mining/inventory/UIBlockWidget.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "tutorials/TutorialController.h"
#include "ui/ScreenTemplates.h"
#include "ui/kit/FitRows.h"
#include "ui/kit/IconCell.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/widgets/UIGridLayout.h"

namespace {

/// Listed in a section now: shown in the inventory, and in no group that the biome controller keeps out of it.
bool Listed(const BlockData& block) {
  if (!block.ShowInInventory()) return false;
  if (!BiomeController::IsAlive()) return true;
  const std::vector<const BlockData*>& hidden = BiomeController::Instance()->HiddenBlocks;
  return std::ranges::find(hidden, &block) == hidden.end();
}

/// The cells a row of a group's grid takes at the list's width, as the grid itself will fit them.
int ColumnsFor(float width) {
  if (width <= 0) return 5;
  return kit::FitRows::CellsAcross(width, Theme::CellSize, Theme::Gap);
}

}  // namespace

// Cell data.

int BlockGroupData::OwnedCount() const {
  return static_cast<int>(
      std::ranges::count_if(blocks, [](const BlockData* block) { return GameData::GetInventoryCount(*block) > 0; }));
}

float BlockGroupData::GetCellSize() const {
  const int owned = OwnedCount();
  if (owned == 0) return Padding;
  const int rows = (owned + blocksPerRow - 1) / blocksPerRow;
  return rowHeight * static_cast<float>(rows) + Padding;
}

// The list's source.

void BlockInventoryScrollController::SetData(std::vector<std::shared_ptr<BaseCellData>> data) {
  _data = std::move(data);
  UpdateView();
}

void BlockInventoryScrollController::UpdateView() {
  if (scroller) scroller->Reload();
}

GameObject& BlockInventoryScrollController::CellView(RecyclingList& list, int index) {
  const std::shared_ptr<BaseCellData>& item = _data.at(index);
  GameObject& content = list.Content()->Object();
  if (item->isHeader()) {
    GameObject* view = list.Dequeue("header");
    if (!view) {
      view = &kit::MakePart(content, "Header");
      kit::Column(*view).Heading(kit::Literal(""));
      list.SetKind(*view, "header");
    }
    view->SetName("[Header] Index: " + std::to_string(index));
    const auto& header = static_cast<const BaseHeaderCellData&>(*item);
    Label& title = *view->GetComponentInChildren<Label>(true);
    // A biome is listed once it was reached, also when nothing of it is held now (after a prestige): its heading
    // says so, quieter, rather than standing over nothing.
    const auto* group = index + 1 < static_cast<int>(_data.size()) && !_data.at(index + 1)->isHeader()
                            ? static_cast<const BlockGroupData*>(_data.at(index + 1).get())
                            : nullptr;
    const bool empty = group && group->OwnedCount() == 0;
    if (!header.headerTextTerm.empty()) {
      if (empty) {
        kit::Words("INVENTORY/NoneHeld", {{"NAME", Terms::Get(header.headerTextTerm)}}).ShowOn(title);
      } else {
        kit::Words(header.headerTextTerm).ShowOn(title);
      }
    }
    title.SetTextColor(Theme::Of(empty ? Tone::Muted : Tone::Text));
    return *view;
  }
  GameObject* view = list.Dequeue("row");
  if (!view) {
    view = &kit::MakePart(content, "Row");
    auto& row = view->AddComponent<BlockItemDisplayScrollRow>();
    row.grid = kit::Column(*view).FittedGrid();
    list.SetKind(*view, "row");
  }
  view->SetName("[NormalItem] Index: " + std::to_string(index));
  view->GetComponent<BlockItemDisplayScrollRow>()->SetData(std::static_pointer_cast<BlockGroupData>(item), *this);
  return *view;
}

// A row of the list.

void BlockItemDisplayScrollRow::SetData(const std::shared_ptr<BlockGroupData>& group,
                                        BlockInventoryScrollController& controller) {
  scrollController = &controller;
  blockGroupData = group;
  binding = true;
  for (const auto& widget : itemDisplays) {
    if (widget) widget->OnDeactivate();
  }
  grid->ClearObjects();
  for (size_t index = 0; index < group->blocks.size(); ++index) {
    if (index == itemDisplays.size()) {
      kit::IconCell& cell = kit::Stack(grid->Object()).IconCell({});
      auto& widget = cell.Object().AddComponent<UIBlockWidget>();
      widget.cell = cell;
      cell.OnClick += {widget, &UIBlockWidget::ShowName};
      itemDisplays.push_back(widget);
    }
    UIBlockWidget& widget = *itemDisplays[index];
    widget.Object().SetName("Block-" + group->blocks[index]->id);
    widget.parentDisplayScrollRow = *this;
    widget.SetBlock(*group->blocks[index]);
    // Only the blocks held take a place, so that the rows balance over what shows.
    if (GameData::GetInventoryCount(*group->blocks[index]) > 0) grid->AddObject(RectOf(widget.Object()), false);
  }
  // Cells beyond this group's blocks stay hidden and out of the rows.
  for (size_t index = group->blocks.size(); index < itemDisplays.size(); ++index) {
    if (itemDisplays[index]) itemDisplays[index]->Object().SetActive(false);
  }
  FitGrid();
  binding = false;
}

void BlockItemDisplayScrollRow::FitGrid() {
  if (!grid) return;
  // Before the row's first layout its width is unknown: the grid fits itself once it has one.
  if (auto* fit = grid->Object().GetComponent<kit::FitRows>()) fit->Refit();
  grid->BalanceRows();
}

void BlockItemDisplayScrollRow::RefreshCellView() {
  binding = true;
  for (const auto& widget : itemDisplays) {
    if (widget && widget->Block()) widget->UpdateView(true);
  }
  binding = false;
}

void BlockItemDisplayScrollRow::Refresh() {
  // A row being drawn whole is placed at its new height by the list that asked for it.
  if (binding || !scrollController) return;
  scrollController->UpdateView();
}

// The tab.

void UIBlockInventoryTab::Build(GameObject& panel) {
  GameObject& holder = kit::MakePart(panel, "BlockInventoryTab");
  RectOf(holder).Fill();
  auto& tab = holder.AddComponent<UIBlockInventoryTab>();
  tab.SetActivateOnEnable = true;
  auto column = kit::Column(holder);
  // Until the first block is held the list shows only headings, so a line says where blocks come from.
  tab.emptyText = column.Body("INVENTORY/NoBlocks");
  GameObject& scroll = kit::MakePart(column.Object(), "BlockList");
  kit::Fix(scroll, {-1, 120}, {1, 1});
  // Invisible, but it takes the drags that land between cells.
  scroll.AddComponent<Image>().SetColor(Color::Clear);
  scroll.AddComponent<RectClip>();
  auto& list = scroll.AddComponent<RecyclingList>();
  GameObject& content = kit::MakePart(scroll, "Content");
  RectOf(content).SetAnchors(Vec2(0, 1), Vec2(1, 1));
  RectOf(content).SetPivot(Vec2(0.5f, 1));
  RectOf(content).SetSizeDelta({0, 0});
  list.SetContent(&RectOf(content));
  list.SetDirections(false, true);
  list.SetOverscan(BlockGroupData::RowHeight);
  tab.list = list;
  tab.blockInventoryScrollController.scroller = list;
  list.SetSource(&tab.blockInventoryScrollController);
  kit::AddOverflowSlider(scroll);
}

std::vector<const BlockData*> UIBlockInventoryTab::BlocksOfBiome(const BiomeData& biome) {
  // A biome's section holds every block that belongs to it, whether its walls drop it or only its chests and mobs
  // give it; the blocks of its upgrade join once the upgrade is bought.
  return biome.GetBlockDatasAffiliatedWithBiome();
}

void UIBlockInventoryTab::Activate() {
  UISubcanvas::Activate();
  if (!hasInit) Init();
  if (needsRefresh) {
    UpdateItems();
  } else {
    RefreshVisibleCells();
  }
}

void UIBlockInventoryTab::Init() {
  hasInit = true;
  needsRefresh = true;
  if (GameData::IsAlive()) GameData::Instance()->BlockAddedEvent += {this, &UIBlockInventoryTab::OnBlockAdded};
  if (BiomeController::IsAlive())
    BiomeController::Instance()->OnBiomeUnlock += {this, &UIBlockInventoryTab::OnBiomeUnlocked};
  PrestigeController::PrestigeEvent += {this, &UIBlockInventoryTab::MarkForRefresh};
  AscensionController::OnAscend += {this, &UIBlockInventoryTab::MarkForRefresh};
}

void UIBlockInventoryTab::OnDestroy() {
  if (GameData::IsAlive()) GameData::Instance()->BlockAddedEvent -= {this, &UIBlockInventoryTab::OnBlockAdded};
  if (BiomeController::IsAlive())
    BiomeController::Instance()->OnBiomeUnlock -= {this, &UIBlockInventoryTab::OnBiomeUnlocked};
  PrestigeController::PrestigeEvent -= {this, &UIBlockInventoryTab::MarkForRefresh};
  AscensionController::OnAscend -= {this, &UIBlockInventoryTab::MarkForRefresh};
}

void UIBlockInventoryTab::OnBiomeUnlocked(const BiomeData& /*biome*/, bool /*first*/) { MarkForRefresh(); }

void UIBlockInventoryTab::MarkForRefresh() {
  needsRefresh = true;
  if (isActivated()) UpdateItems();
}

void UIBlockInventoryTab::OnBlockAdded(const BlockData& block, int64_t /*count*/) {
  if (!block.ShowInInventory() || needsRefresh || blockSaveDatasTracking.contains(&block)) return;
  MarkForRefresh();
}

void UIBlockInventoryTab::RefreshVisibleCells() {
  if (!list) return;
  const auto [first, end] = list->VisibleRange();
  for (int index = first; index < end; ++index) {
    GameObject* view = list->VisibleCell(index);
    if (auto* row = view ? view->GetComponent<BlockItemDisplayScrollRow>() : nullptr) row->RefreshCellView();
  }
  blockInventoryScrollController.UpdateView();
}

void UIBlockInventoryTab::AddSection(std::string term, const std::vector<const BlockData*>& source, bool always) {
  auto group = std::make_shared<BlockGroupData>();
  group->blocksPerRow = ColumnsFor(list ? RectOf(list->Object()).Size().x : 0);
  std::vector<const BlockData*> listed;
  std::ranges::copy_if(source, std::back_inserter(listed),
                       [](const BlockData* block) { return block && Listed(*block); });
  if (always) {
    group->blocks = std::move(listed);
  } else {
    // A section of rarer blocks starts at its first owned block, and is left out while none is owned.
    if (!BiomeController::HasBlocksFromList(listed)) return;
    const auto owned =
        std::ranges::find_if(listed, [](const BlockData* block) { return GameData::GetInventoryCount(*block) > 0; });
    group->blocks.assign(owned, listed.end());
  }
  for (const BlockData* block : group->blocks) {
    if (GameData::GetInventoryCount(*block) > 0) blockSaveDatasTracking.insert(block);
  }
  rawDataList.push_back(std::make_shared<BaseHeaderCellData>(std::move(term)));
  rawDataList.push_back(std::move(group));
}

void UIBlockInventoryTab::LateUpdate() {
  if (!list || !isActivated()) return;
  const int columns = ColumnsFor(RectOf(list->Object()).Size().x);
  bool changed = false;
  for (const auto& item : rawDataList) {
    if (item->isHeader()) continue;
    auto& group = static_cast<BlockGroupData&>(*item);
    changed = changed || group.blocksPerRow != columns;
    group.blocksPerRow = columns;
  }
  if (changed) blockInventoryScrollController.UpdateView();
}

void UIBlockInventoryTab::UpdateItems() {
  rawDataList.clear();
  blockSaveDatasTracking.clear();
  for (const auto& entry : BiomeManagerData::Instance()->biomeDataCollection) {
    const BiomeData* biome = entry.Get();
    // A biome whose walls hold nothing for the bag (a lair) has nothing to list.
    if (!biome || !biome->CanShowSectionInUI()) continue;
    if (const std::vector<const BlockData*> ofBiome = BlocksOfBiome(*biome); !ofBiome.empty())
      AddSection(biome->NameKey(), ofBiome, true);
  }
  const BlockManagerData& blocks = *BlockManagerData::Instance();
  AddSection("BIOMES/SPECIAL", blocks.specialBlocks, false);
  AddSection("BIOMES/MYTHICAL", blocks.mythicalBlocks, false);
  AddSection("BIOMES/BOSS", blocks.soulBlocks, false);
  AddSeasonSections();
  blockInventoryScrollController.SetData(rawDataList);
  if (emptyText) emptyText->Object().SetActive(blockSaveDatasTracking.empty());
  needsRefresh = false;
}

void UIBlockInventoryTab::AddSeasonSections() {
  if (!TutorialController::ShouldOpenNormalChests() || !BiomeController::IsAlive() || !EventController::IsAlive())
    return;
  const SeasonEntity* active = EventController::Instance()->ACTIVE_SEASON;
  const auto& byEvent = BiomeController::Instance()->EventBlocks;
  for (const SeasonEntity* season : SeasonManagerData::seasonEntities()) {
    if (season != active || !byEvent.contains(season)) continue;
    std::vector<const BlockData*> ofSeason;
    for (const BlockData* block : BlockManagerData::Instance()->seasonalBlocks) {
      if (std::ranges::any_of(block->seasonEntities, [season](const auto& ref) { return ref.Get() == season; }))
        ofSeason.push_back(block);
    }
    AddSection(season->NameKey(), ofSeason, false);
  }
}

bool UIBlockInventoryTab::HasBlocksInList(const std::vector<const BlockData*>& blocks, bool allowSpecial,
                                          bool allowSeasonal, bool allowMythical, bool allowBoss) {
  return std::ranges::any_of(blocks, [&](const BlockData* block) {
    if (GameData::GetInventoryCount(*block) <= 0) return false;
    if (block->isSpecialBlock && !allowSpecial) return false;
    if (block->IsSeasonal && !allowSeasonal) return false;
    if (block->isMythicalBlock && !allowMythical) return false;
    return !block->isBossSoul || allowBoss;
  });
}

void RegisterBlockInventoryTemplates() {
  RegisterTabContent("InventoryMenu", 0, &UIBlockInventoryTab::Build);
  UIBlockBiomeGroup::RegisterTemplates();
}
