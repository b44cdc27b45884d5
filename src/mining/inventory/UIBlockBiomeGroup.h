#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class BiomeData;
class BlockData;
class Button;
class FurnaceController;
class Label;
class UIBlockWidget;
class UIFurnaceBlockSelectScreen;

/// A section of block cells that opens and closes under its title: one biome's blocks, or every special, mythical,
/// seasonal or boss-soul block, filtered by its options. The block selections of the side activities build their
/// lists from these.
///
/// Making many cells at once would stall a frame, so every group makes its cells through one shared queue that
/// serves one group at a time and spends at most `SpawnBudgetSeconds` of real time a frame.
class UIBlockBiomeGroup : public Component {
 public:
  /// The plain widget template, spawned from the pool `PoolName` unless a group names another.
  static constexpr const char* WIDGET_TEMPLATE = "UI/Blocks/UIBlockWidget";
  /// A group with its title button, busy indicator and empty grid.
  static constexpr const char* GROUP_TEMPLATE = "UI/Blocks/UIBlockBiomeGroup";
  static constexpr const char* PoolName = "Furnace";
  static constexpr double SpawnBudgetSeconds = 0.0083334;

  const BiomeData* targetBiome = nullptr;
  /// The key under which the open state is remembered; the biome's id when empty.
  std::string tabGroupEntity;
  Ref<GameObject> layoutTransform;
  Ref<GameObject> spinnerRoot;
  /// The template of its cells.
  std::string blockSelectPrototype = WIDGET_TEMPLATE;
  Ref<Label> biomeNameLocalizer;
  Ref<Button> mainButton;
  double buttonReenableTime = 0.25;
  bool isFurnace = false;
  /// Handed to every cell, which then serves that block list and the furnace it picks for.
  Ref<FurnaceController> furnaceController;
  Ref<UIFurnaceBlockSelectScreen> uiFurnaceBlockSelectScreenParent;

  bool dontMemorizeExpanded = false;
  bool startExpanded = false;
  bool allowForCollapse = true;
  bool showSpecialBlocks = false;
  bool hideSpecialBiomeAffinity = false;
  bool showMythicalBlocks = false;
  bool showSeasonalBlocks = false;
  bool showBossSoulBlocks = false;
  bool showBlocksWithoutRecipe = true;
  bool showBlocksWithoutQuantity = false;
  bool showOutOfSeasonBlocks = true;
  bool showBlocksWithoutWalls = true;
  bool deregisterEventsOnDeactivate = true;
  bool sortOnUpdate = true;
  bool autoShrinkOnDisable = true;

  Event<UIBlockBiomeGroup&> OnExpandEvent;
  Event<UIBlockBiomeGroup&> OnContractEvent;

  /// Builds a group with its title button and an empty grid under `parent`.
  static UIBlockBiomeGroup& Build(GameObject& parent);
  /// Registers the group's and the plain widget's templates.
  static void RegisterTemplates();

  void OnActivate();
  void OnDeactivate();
  void ExpandView(bool suppressAnimation = false);
  void ContractView(bool suppressAnimation = false);
  void ToggleView(bool expanded, bool suppressAnimation = false);
  void OnButtonClick();
  bool isExpanded() const { return m_expanded; }
  /// Sorts the cells, sets the title and fits the group to them.
  void UpdateView();

  bool DoesShowBlock(const BlockData& block) const;
  /// Whether some block of the source passes the filter.
  bool CheckPossibleChildren();
  bool HasBlockInChildren(const BlockData& block) const;
  bool HasActiveChildren() const { return hasActiveChildren; }
  const std::vector<Ref<UIBlockWidget>>& Children() const { return m_children; }

  /// Queues the group for its cells.
  void SpawnChildren();
  void ReleaseChildren();
  /// Lets the group's height follow its cells.
  void ResizeToContentSize();
  bool IsAliveAndActive() const;
  /// Whether the group still waits for its cells or is getting them.
  bool IsSpawning() const;
  /// Whether the shared queue is serving a group now.
  static bool SpawnQueueRunning() { return s_spawnQueueRunning; }

 protected:
  void Awake() override;
  /// The builder sets the options after the group wakes, so an open start waits for them.
  void Start() override;
  void OnDestroy() override;

 private:
  /// The blocks the group draws from, before filtering.
  std::vector<const BlockData*> Source() const;
  /// Registers the cell template with the shared pool; a second registration changes nothing.
  void PreparePool();
  UIBlockWidget* SpawnBlockChild();
  void ReleaseChild(UIBlockWidget& child);
  void UpdateExpandStatus();
  void OnBlockAdded(const BlockData& block, int64_t count);
  Routine SpawnRoutine();
  Routine ReenableButton();
  Routine ExpandAtEndOfFrame();
  static Routine SpawnQueue();

  static inline std::vector<Ref<UIBlockBiomeGroup>> s_spawnRoutines;
  static inline bool s_spawnQueueRunning = false;
  /// The group the queue is serving.
  static inline Ref<UIBlockBiomeGroup> s_spawning;

  std::vector<Ref<UIBlockWidget>> m_children;
  bool m_expanded = false;
  bool m_sorted = false;
  bool hasActiveChildren = false;
  bool m_poolSpawned = false;
};
