/*
 * Fills collapsible sections of block cells without stalling a frame. Expanding a group puts it in
 * a static queue, which a single routine on GameLogic empties one group at a time. For each group,
 * the blocks from Source() are filtered by DoesShowBlock and bound to the cells it already has,
 * and further cells come from a shared pool under a time budget. Contracting hands the cells back
 * to that pool and makes a fill still under way stop at its next check. While a biome's group is
 * open, newly added blocks get their cell directly, outside the queue.
 */
#include "mining/inventory/UIBlockBiomeGroup.h"

#include <algorithm>

#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "foundation/PoolController.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/BiomeController.h"
#include "mining/inventory/UIBlockWidget.h"
#include "mining/wall/BlockLevelManager.h"
#include "mining/wall/BlockWall.h"
#include "save/SaveData.h"
#include "ui/kit/Grid.h"
#include "ui/kit/IconCell.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"

namespace {

/// A seasonal block of the season that runs now.
bool OfRunningSeason(const BlockData& block) {
  // With no event controller or no active season this stays null, and no block counts as being in
  // season.
  const SeasonEntity* season = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
  return season && std::ranges::any_of(block.seasonEntities, [&](const auto& each) { return each.Get() == season; });
}

// A block without a home biome passes null here and counts as not upgraded.
bool BiomeUpgraded(const BiomeData* biome) { return biome && biome->IsUpgraded(); }

/// Currencies the player never picks as a block.
bool IsCurrency(const BlockData& block) {
  const BlockManagerData& blocks = *BlockManagerData::Instance();
  return &block == blocks.Runic.Get() || &block == blocks.enderPearl.Get() || &block == blocks.artifactDust.Get();
}

/// The type a template is pooled under: the last part of its path.
std::string TypeOf(const std::string& templatePath) { return templatePath.substr(templatePath.rfind('/') + 1); }

/// The block's place in the catalogue, which orders blocks of the same rank as they were authored.
size_t CataloguePlace(const BlockData* block) {
  const auto& all = BlockManagerData::Instance()->blockDataCollection;
  const auto found = std::ranges::find_if(all, [block](const auto& entry) { return entry.Get() == block; });
  // A block missing from the catalogue gets the collection's size as its place, so it sorts behind
  // every catalogued block of its rank.
  return static_cast<size_t>(found - all.begin());
}

void BuildGroup(GameObject& root) {
  auto column = kit::Column(root);
  auto& group = root.AddComponent<UIBlockBiomeGroup>();
  group.mainButton = column.Button(kit::Literal(""), {group, &UIBlockBiomeGroup::OnButtonClick}, Tone::Card);
  group.biomeNameLocalizer = group.mainButton->Object().GetComponentInChildren<Label>(true);
  // A busy indicator the group's owner may show; the cells of one group come within a frame or two.
  group.spinnerRoot = column.Caption(kit::Literal("…")).Object();
  group.spinnerRoot->SetActive(false);
  group.layoutTransform = column.Grid().Object();
  // The grid starts hidden to match m_expanded, which starts false; ExpandView shows it.
  group.layoutTransform->SetActive(false);
}

}  // namespace

void UIBlockBiomeGroup::RegisterTemplates() {
  Resources::RegisterTemplate(WIDGET_TEMPLATE, [](GameObject& root) {
    GameObject& holder = kit::MakePart(root, "Holder");
    kit::IconCell& cell = kit::Stack(holder).IconCell({});
    auto& widget = root.AddComponent<UIBlockWidget>();
    widget.cell = cell;
    // In these groups a click selects the block, whereas the inventory tab wires the same widget
    // to ShowName.
    cell.OnClick += {widget, &UIBlockWidget::OnSelectBlock};
    RectOf(root).SetSizeDelta(Vec2(Theme::CellSize, Theme::CellSize + 16));
    RectOf(holder).Fill();
    RectOf(cell.Object()).Fill();
  });
  Resources::RegisterTemplate(GROUP_TEMPLATE, &BuildGroup);
}

// Needs RegisterTemplates to have run, because BuildGroup, registered there, adds the component
// returned here.
UIBlockBiomeGroup& UIBlockBiomeGroup::Build(GameObject& parent) {
  GameObject* made = Resources::Instantiate(GROUP_TEMPLATE, &parent);
  made->SetName("BlockGroup");
  return *made->GetComponent<UIBlockBiomeGroup>();
}

void UIBlockBiomeGroup::Awake() { PreparePool(); }

void UIBlockBiomeGroup::PreparePool() {
  // The pool holds every group's cells; each group registers its own template once.
  M8::PoolController& pool = M8::PoolController::CreatePool(PoolName);
  // SpawnBlockChild calls this again before taking a cell, so a blockSelectPrototype assigned
  // after Awake is registered as well.
  pool.AddType(blockSelectPrototype, 1, 16, nullptr);
  m_poolSpawned = true;
}

void UIBlockBiomeGroup::Start() {
  if (startExpanded) StartRoutine(ExpandAtEndOfFrame());
}

Routine UIBlockBiomeGroup::ExpandAtEndOfFrame() {
  co_await Wait::EndOfFrame();
  ExpandView();
}

void UIBlockBiomeGroup::OnDestroy() {
  // Unsubscribes whatever deregisterEventsOnDeactivate says, as the handler is bound to this
  // object. GameData may already be gone at shutdown.
  if (GameData::IsAlive()) GameData::Instance()->BlockAddedEvent -= {this, &UIBlockBiomeGroup::OnBlockAdded};
}

void UIBlockBiomeGroup::OnActivate() {
  if (GameData::IsAlive()) {
    // Removing the handler first keeps it subscribed once, even when OnDeactivate left it in place
    // because deregisterEventsOnDeactivate is off.
    GameData::Instance()->BlockAddedEvent -= {this, &UIBlockBiomeGroup::OnBlockAdded};
    GameData::Instance()->BlockAddedEvent += {this, &UIBlockBiomeGroup::OnBlockAdded};
  }
  // A group can still be open here if autoShrinkOnDisable or allowForCollapse is off. Expanding it
  // again queues a refill from the current inventory.
  if (m_expanded) ExpandView();
  for (const auto& child : m_children) {
    if (child) child->OnActivate();
  }
}

void UIBlockBiomeGroup::OnDeactivate() {
  if (deregisterEventsOnDeactivate && GameData::IsAlive()) {
    GameData::Instance()->BlockAddedEvent -= {this, &UIBlockBiomeGroup::OnBlockAdded};
  }
  // A successful contraction empties m_children, so the loop below only matters for a group that
  // kept its cells.
  if (autoShrinkOnDisable) ContractView();
  for (const auto& child : m_children) {
    if (child) child->OnDeactivate();
  }
}

std::vector<const BlockData*> UIBlockBiomeGroup::Source() const {
  const BlockManagerData& blocks = *BlockManagerData::Instance();
  // The first flag set wins, in the same order UpdateView uses to choose the title, so the two
  // must change together.
  if (showSpecialBlocks) return blocks.specialBlocks;
  if (showMythicalBlocks) return blocks.mythicalBlocks;
  if (showSeasonalBlocks) return blocks.seasonalBlocks;
  if (showBossSoulBlocks) return blocks.soulBlocks;
  return targetBiome ? targetBiome->GetBlockDatasAffiliatedWithBiome() : std::vector<const BlockData*>{};
}

bool UIBlockBiomeGroup::DoesShowBlock(const BlockData& block) const {
  // Each kind must equal its flag, not merely be allowed by it. A biome group with all four flags
  // off therefore drops a seasonal block that its biome lists, and a block of two kinds needs both
  // flags on.
  if (block.isSpecialBlock != showSpecialBlocks || block.isMythicalBlock != showMythicalBlocks ||
      block.IsSeasonal != showSeasonalBlocks || block.isBossSoul != showBossSoulBlocks) {
    return false;
  }
  const BiomeData* home = block.biomeDataAffinity.Get();
  if (home && home->IsPrestigeBiome && !BiomeController::IsBiomePrestigeAvailable(*home)) return false;
  if (block.ShouldHideInInventory) return false;
  if (isFurnace && block.HasRecipe) {
    const BiomeData* shownOn = block.BiomeDataToShowRecipeOn.Get();
    const bool open =
        shownOn && BiomeController::IsBiomeUnlocked(*shownOn) && !BiomeController::IsBiomeSpecialNonCannon(*shownOn);
    // Only an upgraded-biome block is held back here, and only once its recipe's biome is open
    // while its home is not upgraded. If that biome is still closed, the block goes on to the
    // later filters.
    if (open && block.isUpgradedBiomeBlock && !BiomeUpgraded(home)) return false;
  }
  // A special block with no home biome passes this test, since there is nothing to unlock.
  if (block.isSpecialBlock && hideSpecialBiomeAffinity && home &&
      (!BiomeController::IsBiomeUnlocked(*home) || (block.isUpgradedBiomeBlock && !BiomeUpgraded(home)))) {
    return false;
  }
  if (block.IsSeasonal && !showOutOfSeasonBlocks && !OfRunningSeason(block)) return false;
  // Without a BlockLevelManager the wall test is skipped, so blocks are not dropped for lacking
  // walls.
  if (!showBlocksWithoutWalls && BlockLevelManager::IsAlive()) {
    const auto wall = BlockLevelManager::Instance()->GetBlockWallResource(&block);
    if (!wall || wall->blockWallConfigs.empty()) return false;
  }
  if (!showBlocksWithoutQuantity && GameData::GetInventoryCount(block) <= 0) return false;
  if (!showBlocksWithoutRecipe && !block.HasRecipe) return false;
  return !IsCurrency(block);
}

bool UIBlockBiomeGroup::CheckPossibleChildren() {
  // Stays false until SpawnRoutine binds a cell, so HasActiveChildren() says no right after this
  // check even when the answer returned is yes.
  hasActiveChildren = false;
  return std::ranges::any_of(Source(), [this](const BlockData* block) { return DoesShowBlock(*block); });
}

bool UIBlockBiomeGroup::HasBlockInChildren(const BlockData& block) const {
  return std::ranges::any_of(m_children, [&block](const auto& child) { return child && child->Block() == &block; });
}

bool UIBlockBiomeGroup::IsAliveAndActive() const { return Object().ActiveInHierarchy(); }

bool UIBlockBiomeGroup::IsSpawning() const {
  // The queue removes a group from the waiting list before serving it, so both places have to be
  // checked.
  return s_spawning.Get() == this ||
         std::ranges::any_of(s_spawnRoutines, [this](const auto& group) { return group.Get() == this; });
}

void UIBlockBiomeGroup::SpawnChildren() {
  if (!IsAliveAndActive()) return;
  // A waiting group is not added twice. One being served has already left the list, so it can
  // queue again for another pass.
  const bool queued = std::ranges::any_of(s_spawnRoutines, [this](const auto& group) { return group.Get() == this; });
  if (!queued) s_spawnRoutines.push_back(*this);
  // The queue runs on GameLogic rather than on the group, so it does not end with the group that
  // started it. The flag keeps a second queue from starting beside it.
  if (!s_spawnQueueRunning && GameLogic::IsAlive()) GameLogic::Instance()->StartRoutine(SpawnQueue());
}

Routine UIBlockBiomeGroup::SpawnQueue() {
  s_spawnQueueRunning = true;
  while (!s_spawnRoutines.empty()) {
    // Copied, not referenced: the erase below would invalidate a reference into the vector.
    const Ref<UIBlockBiomeGroup> group = s_spawnRoutines.front();
    s_spawnRoutines.erase(s_spawnRoutines.begin());
    if (!group || !group->IsAliveAndActive()) continue;
    s_spawning = group;
    co_await Wait::For(group->StartRoutine(group->SpawnRoutine()));
    s_spawning = Ref<UIBlockBiomeGroup>();
    // The group may have been destroyed or hidden during the wait, so the reference is tested
    // again.
    if (group && group->IsAliveAndActive()) Layout::ForceRebuild(RectOf(group->Object()));
  }
  s_spawnQueueRunning = false;
}

Routine UIBlockBiomeGroup::SpawnRoutine() {
  // ExpandView sets m_expanded only after it has queued the group; waiting a frame lets the flag
  // be set before it is tested below.
  co_await Wait::NextFrame();
  // A group shut again before its turn gets no cells.
  if (!IsAliveAndActive() || !m_expanded) co_return;
  hasActiveChildren = false;
  double started = Clock::UpTime();
  size_t index = 0;
  const std::vector<const BlockData*> source = Source();
  for (const BlockData* block : source) {
    if (!DoesShowBlock(*block)) continue;
    if (index < m_children.size() && !m_children[index])
      m_children.erase(m_children.begin() + static_cast<long>(index));
    // Cells are reused by position: the third block that passes takes m_children[2], whatever that
    // cell showed before.
    UIBlockWidget* widget = index < m_children.size() ? m_children[index].Get() : nullptr;
    if (!widget) {
      // Time is checked only before a new cell is made, so the last one may overrun the budget. If
      // each cell took 1 ms, the ninth would start at 8 ms, under the limit of about 8.3 ms, and
      // the tenth would wait for the next frame.
      if (Clock::UpTime() - started >= SpawnBudgetSeconds) {
        // The frame's share is spent: the rest waits for the next frame.
        co_await Wait::NextFrame();
        if (!IsAliveAndActive() || !m_expanded) co_return;
        started = Clock::UpTime();
      }
      widget = SpawnBlockChild();
      if (!widget) break;
    }
    widget->SetBlock(*block);
    hasActiveChildren = true;
    ++index;
  }
  // Cells left from a longer earlier list go back to the pool: with 12 cells and 9 blocks, the
  // last three are released.
  while (m_children.size() > index) {
    if (m_children.back()) ReleaseChild(*m_children.back());
    m_children.pop_back();
  }
  for (const auto& child : m_children) {
    if (child) child->OnActivate();
  }
  UpdateView();
  ResizeToContentSize();
}

UIBlockWidget* UIBlockBiomeGroup::SpawnBlockChild() {
  PreparePool();
  // The pool knows the cell by the last part of its path, so "UI/Blocks/UIBlockWidget" is asked
  // for as "UIBlockWidget".
  GameObject* made = M8::PoolController::Spawn(PoolName, TypeOf(blockSelectPrototype), "", layoutTransform.Get());
  if (!made) return nullptr;
  auto* widget = made->GetComponent<UIBlockWidget>();
  if (!widget) return nullptr;
  widget->ServeSelection(uiFurnaceBlockSelectScreenParent, furnaceController);
  // The cell joins m_children before it has been given a block, so callers must follow with
  // SetBlock.
  m_children.push_back(*widget);
  return widget;
}

// Leaves m_children alone; the caller has to drop the entry, or the group would keep pointing at a
// cell another group may take.
void UIBlockBiomeGroup::ReleaseChild(UIBlockWidget& child) {
  child.OnDeactivate();
  M8::PoolController::ReleaseAuto(child.Object());
}

void UIBlockBiomeGroup::ResizeToContentSize() {
  if (IsAliveAndActive()) Layout::MarkDirty(RectOf(Object()));
}

void UIBlockBiomeGroup::ReleaseChildren() {
  for (const auto& child : m_children) {
    if (child) ReleaseChild(*child);
  }
  m_children.clear();
}

void UIBlockBiomeGroup::UpdateView() {
  if (!m_sorted || sortOnUpdate) {
    std::ranges::sort(m_children, [](const Ref<UIBlockWidget>& a, const Ref<UIBlockWidget>& b) {
      const BlockData* x = a ? a->Block() : nullptr;
      const BlockData* y = b ? b->Block() : nullptr;
      // Cells without a block go last, and two of them compare as equal, which keeps the strict
      // ordering that sorting requires.
      if (!x || !y) return x && !y;
      if (x->OrderRank != y->OrderRank) return x->OrderRank < y->OrderRank;
      return CataloguePlace(x) < CataloguePlace(y);
    });
    // The grid follows sibling order, so the sorted vector has to be copied onto the objects.
    for (size_t index = 0; index < m_children.size(); ++index) {
      if (m_children[index]) m_children[index]->Object().SetSiblingIndex(static_cast<int>(index));
    }
    m_sorted = true;
  }
  if (biomeNameLocalizer) {
    std::string term = showSpecialBlocks    ? "BIOMES/SPECIAL"
                       : showMythicalBlocks ? "BIOMES/MYTHICAL"
                       : showSeasonalBlocks ? "BIOMES/SEASONAL"
                       : showBossSoulBlocks ? "BIOMES/BOSS"
                       : targetBiome        ? targetBiome->NameKey()
                                            : std::string();
    // With neither a kind flag nor a biome the term is empty and the label keeps its text.
    if (!term.empty()) kit::Words(term).ShowOn(*biomeNameLocalizer);
  }
  if (m_expanded) ResizeToContentSize();
  if (!allowForCollapse && spinnerRoot && spinnerRoot->ActiveSelf()) spinnerRoot->SetActive(false);
}

void UIBlockBiomeGroup::ExpandView(bool /*suppressAnimation*/) {
  if (layoutTransform) layoutTransform->SetActive(true);
  SpawnChildren();
  ResizeToContentSize();
  // Must be set before UpdateView, which resizes only an open group. New cells arrive frames
  // later, so listeners of OnExpandEvent may find the list incomplete; IsSpawning() tells.
  m_expanded = true;
  UpdateView();
  OnExpandEvent(*this);
}

void UIBlockBiomeGroup::ContractView(bool /*suppressAnimation*/) {
  // A group that may not collapse ignores every request, including the one from OnDeactivate, and
  // raises no event.
  if (!allowForCollapse) return;
  ReleaseChildren();
  m_expanded = false;
  if (layoutTransform) layoutTransform->SetActive(false);
  OnContractEvent(*this);
  ResizeToContentSize();
}

void UIBlockBiomeGroup::ToggleView(bool expanded, bool suppressAnimation) {
  if (expanded) {
    ExpandView(suppressAnimation);
  } else {
    ContractView(suppressAnimation);
  }
}

void UIBlockBiomeGroup::OnButtonClick() {
  if (m_expanded) {
    ContractView();
  } else {
    ExpandView();
  }
  // Only a click is remembered. Opening through startExpanded or shrinking on deactivation leaves
  // the saved state as the player set it.
  UpdateExpandStatus();
  if (IsAliveAndActive()) Layout::ForceRebuild(RectOf(Object()));
  if (mainButton) {
    // Blocks further clicks for buttonReenableTime, 0.25 s by default, so a double click does not
    // open and shut the group at once.
    mainButton->SetInteractable(false);
    StartRoutine(ReenableButton());
  }
}

Routine UIBlockBiomeGroup::ReenableButton() {
  co_await Wait::Seconds(buttonReenableTime);
  if (mainButton) mainButton->SetInteractable(true);
}

void UIBlockBiomeGroup::UpdateExpandStatus() {
  if (dontMemorizeExpanded) return;
  std::string key = tabGroupEntity.empty() && targetBiome ? targetBiome->id : tabGroupEntity;
  SaveData& save = SaveData::Instance();
  // The furnace and the inventory keep separate maps, so one biome can be open in one and shut in
  // the other.
  auto& remembered = isFurnace ? save.furnaceBiomeTabsExpanded : save.blockInventoryBiomeTabsExpanded;
  remembered.insert_or_assign(std::move(key), m_expanded);
}

void UIBlockBiomeGroup::OnBlockAdded(const BlockData& block, int64_t /*count*/) {
  // Groups without a targetBiome ignore additions and pick up new blocks when they are next
  // filled.
  if (!m_expanded || !targetBiome || block.biomeDataAffinity.Get() != targetBiome) return;
  if (!HasBlockInChildren(block) && DoesShowBlock(block)) {
    // SetBlock activates the new cell.
    if (UIBlockWidget* widget = SpawnBlockChild()) widget->SetBlock(block);
  }
  // Runs even when no cell was added; with sortOnUpdate on, it moves a cell appended at the end to
  // its ranked place.
  UpdateView();
}
