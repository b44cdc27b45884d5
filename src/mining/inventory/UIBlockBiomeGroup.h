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
class Label;
class UIBlockWidget;

/// A section of block cells that opens and closes under its title: one biome's blocks, or every special, mythical,
/// seasonal or boss-soul block, filtered by its options. The block selections of the side activities build their
/// lists from these.
///
/// Making many cells at once would stall a frame, so every group makes its cells through one shared queue that
/// serves one group at a time and spends at most `SpawnBudgetSeconds` of real time a frame.
class UIBlockBiomeGroup : public Component {
 public:
  /// The widget template every group spawns, from the pool `PoolName`.
  static constexpr const char* WIDGET_TEMPLATE = "UI/Blocks/UIBlockWidget";
  static constexpr const char* PoolName = "Furnace";
  static constexpr double SpawnBudgetSeconds = 0.0083334;

  const BiomeData* targetBiome = nullptr;
  /// The key under which the open state is remembered; the biome's id when empty.
  std::string tabGroupEntity;
  Ref<GameObject> layoutTransform;
  Ref<GameObject> spinnerRoot;
  Ref<Label> biomeNameLocalizer;
  Ref<Button> mainButton;
  double buttonReenableTime = 0.25;
  bool isFurnace = false;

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
  /// Registers the widget template.
  static void RegisterTemplates();

  void OnActivate();
  void OnDeactivate();
  void ExpandView(bool suppressAnimation = false);
  void ContractView(bool suppressAnimation = false);
  /// Nothing in the game calls it yet.
  void ToggleView(bool expanded, bool suppressAnimation = false);
  void OnButtonClick();
  /// Nothing in the game calls it yet.
  bool isExpanded() const { return m_expanded; }
  /// Sorts the cells, sets the title and fits the group to them.
  void UpdateView();

  bool DoesShowBlock(const BlockData& block) const;
  /// Whether some block of the source passes the filter.
  /// Nothing in the game calls it yet.
  bool CheckPossibleChildren();
  bool HasBlockInChildren(const BlockData& block) const;
  /// Nothing in the game calls it yet.
  bool HasActiveChildren() const { return hasActiveChildren; }
  const std::vector<Ref<UIBlockWidget>>& Children() const { return m_children; }

  /// Queues the group for its cells.
  void SpawnChildren();
  void ReleaseChildren();
  bool IsAliveAndActive() const;
  /// Whether the shared queue is serving a group now.
  static bool SpawnQueueRunning() { return s_spawnQueueRunning; }

 protected:
  void Awake() override;
  /// The builder sets the options after the group wakes, so an open start waits for them.
  void Start() override;
  void OnDestroy() override;

 private:
  /// The blocks the group draws from, before filtering.
  const std::vector<const BlockData*>& Source() const;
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

  std::vector<Ref<UIBlockWidget>> m_children;
  bool m_expanded = false;
  bool m_sorted = false;
  bool hasActiveChildren = false;
  bool m_poolSpawned = false;
};
