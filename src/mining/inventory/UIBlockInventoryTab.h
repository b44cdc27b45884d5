#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/canvas/Label.h"
#include "engine/canvas/RecyclingList.h"
#include "engine/core/Tracked.h"
#include "ui/UISubcanvas.h"

class BiomeData;
class BlockData;
class UIBlockWidget;
class UIGridLayout;

/// One cell of the block list: a section's header or the grid of its blocks.
struct BaseCellData {
  virtual ~BaseCellData() = default;
  virtual bool isHeader() const { return false; }
  /// Its height in the list, in canvas units.
  virtual float GetCellSize() const { return 0; }
};

/// A section's title line.
struct BaseHeaderCellData : BaseCellData {
  static constexpr float Height = 40;
  explicit BaseHeaderCellData(std::string term) : headerTextTerm(std::move(term)) {}
  bool isHeader() const override { return true; }
  float GetCellSize() const override { return Height; }
  std::string headerTextTerm;
};

/// The blocks of one section, owned or not, in the order of their source list.
struct BlockGroupData : BaseCellData {
  /// The height of a row of cells, and the room kept below the grid.
  static constexpr float RowHeight = 106;
  static constexpr float Padding = 10;

  std::vector<const BlockData*> blocks;
  int blocksPerRow = 6;
  float rowHeight = RowHeight;

  /// Only the owned blocks show, so only they take room: a row a `blocksPerRow` of them, and the padding always.
  float GetCellSize() const override;
  int OwnedCount() const;
};

class BlockItemDisplayScrollRow;

/// Hands the list its cells: the headers and groups of the block inventory, in display order.
class BlockInventoryScrollController : public RecyclingListSource {
 public:
  Ref<RecyclingList> scroller;

  void SetData(std::vector<std::shared_ptr<BaseCellData>> data);
  /// Reloads the list at its scroll position.
  void UpdateView();
  const std::vector<std::shared_ptr<BaseCellData>>& Data() const { return _data; }

  int CellCount() override { return static_cast<int>(_data.size()); }
  float CellHeight(int index) override { return _data.at(index)->GetCellSize(); }
  GameObject& CellView(RecyclingList& list, int index) override;

 private:
  std::vector<std::shared_ptr<BaseCellData>> _data;
};

/// A list cell that shows one group: balanced rows of the group's held blocks, as many a row as the list's width
/// fits, with the block widgets reused from group to group.
class BlockItemDisplayScrollRow : public Component {
 public:
  Ref<UIGridLayout> grid;
  BlockInventoryScrollController* scrollController = nullptr;

  void SetData(const std::shared_ptr<BlockGroupData>& group, BlockInventoryScrollController& controller);
  /// Redraws every widget and fits the row to the owned blocks.
  void RefreshCellView();
  /// A widget appeared or vanished: the list takes the group's new height.
  void Refresh();
  /// Nothing in the game calls it yet.
  const std::vector<Ref<UIBlockWidget>>& Widgets() const { return itemDisplays; }

 private:
  /// Lays the registered cells out in rows that fit the grid's width.
  void FitGrid();

  std::vector<Ref<UIBlockWidget>> itemDisplays;
  std::shared_ptr<BlockGroupData> blockGroupData;
  bool binding = false;
};

/// The block tab of the inventory: every block the player owns, a section a biome in the biomes' order, then the
/// special blocks, the mythical blocks and the boss souls. A biome that is open shows its section even before any
/// of its blocks is owned; the other sections show only once one of theirs is.
///
/// The list is rebuilt when a block turns up that it did not list yet; a block it lists updates its own cell.
class UIBlockInventoryTab : public UISubcanvas {
 public:
  static void Build(GameObject& panel);

  /// Builds the sections afresh and hands them to the list.
  void UpdateItems();
  /// Whether the player owns a block of `blocks` that the flags allow.
  /// Nothing in the game calls it yet.
  static bool HasBlocksInList(const std::vector<const BlockData*>& blocks, bool allowSpecial, bool allowSeasonal,
                              bool allowMythical, bool allowBoss);
  /// The blocks shown under `biome`'s header.
  static std::vector<const BlockData*> BlocksOfBiome(const BiomeData& biome);

  BlockInventoryScrollController& Source() { return blockInventoryScrollController; }
  Ref<RecyclingList> list;
  /// The line shown while no block is held.
  Ref<Label> emptyText;

 protected:
  void Activate() override;
  void OnDestroy() override;
  /// The list is only laid out after the sections were built, and turning the phone changes its width: the groups
  /// take the columns of the list's width as it is now.
  void LateUpdate() override;

 private:
  void Init();
  /// A header and a group of the blocks of `source` that the inventory lists; with `always` it stands even while
  /// none is owned, else it starts at the first owned block and is left out while none is.
  void AddSection(std::string term, const std::vector<const BlockData*>& source, bool always);
  /// The running season's blocks under its name, once the normal chests are open.
  void AddSeasonSections();
  void MarkForRefresh();
  /// A newly opened biome gets its section at once.
  void OnBiomeUnlocked(const BiomeData& biome, bool first);
  void OnBlockAdded(const BlockData& block, int64_t count);
  void RefreshVisibleCells();

  BlockInventoryScrollController blockInventoryScrollController;
  std::vector<std::shared_ptr<BaseCellData>> rawDataList;
  std::unordered_set<const BlockData*> blockSaveDatasTracking;
  bool needsRefresh = true;
  bool hasInit = false;
};

/// Has the inventory menu's block tab built by `UIBlockInventoryTab`.
void RegisterBlockInventoryTemplates();
