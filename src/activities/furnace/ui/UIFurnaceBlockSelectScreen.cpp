/*
 * Builds and runs the list from which a furnace, or one of its auto slots, is given a block. Setup
 * clears the old list, takes a group from the pool for each biome and each special kind, then
 * records it, shown or hidden, so that Clear can give it back. Cells appear some frames later and
 * read the chosen block from the screen when they draw themselves. A tap goes from the cell to the
 * screen's virtual WhenSelectBlock, which writes either to the furnace or to the slot and then
 * moves the ring. The opener has to set the furnace, and the slot where there is one, before
 * calling Setup.
 */
#include "activities/furnace/ui/UIFurnaceBlockSelectScreen.h"

#include <algorithm>
#include <charconv>

#include "activities/ActivitySaveData.h"
#include "activities/furnace/FurnaceController.h"
#include "activities/furnace/ui/UIFurnaceTab.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollView.h"
#include "engine/data/DataError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "foundation/PoolController.h"
#include "game/GameData.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/inventory/CommonData.h"
#include "save/SaveData.h"
#include "ui/behaviours/UIGenericBehaviours.h"
#include "ui/kit/Framed.h"
#include "ui/kit/IconCell.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Switch.h"
#include "ui/kit/Theme.h"

namespace {

int64_t InventoryCount(const BlockData& block) { return GameData::GetInventoryCount(block); }

bool Unlocked(const BiomeData& biome) { return BiomeController::IsBiomeUnlocked(biome); }

/// The id of a group that belongs to no biome: its entry's, under which the save remembers whether it is open.
std::string GroupId(const ContentRef<FEntity>& entry) {
  if (!entry.Get()) throw DataError("the block groups name no entry \"" + entry.Id() + "\"");
  return entry.Get()->id;
}

/// The biomes' groups, and the special, mythical and seasonal ones after them: as many as there are biomes, and a
/// few more.
int32_t GroupCount() { return static_cast<int32_t>(BiomeManagerData::Instance()->biomeDataCollection.size()); }

}  // namespace

// Cells.

void UIFurnaceBlockWidget::ServeSelection(const Ref<UIFurnaceBlockSelectScreen>& screen,
                                          const Ref<FurnaceController>& furnace) {
  UIBlockWidget::ServeSelection(screen, furnace);
  furnaceControllerAssigned = furnace;
}

void UIFurnaceBlockWidget::OnSelectBlock() {
  // The screen makes the choice: the output, an auto slot's block or one more VorOre pick.
  UIFurnaceBlockSelectScreen* screen = parentFurnaceBlockSelectScreen.Get();
  if (!screen || !Block()) return;
  // In the VorOre list the pick itself is made by this inherited call. WhenSelectBlock after it
  // returns at once when the screen has no furnace.
  if (screen->isVorOre) OnSnowmonSelectBlock();
  screen->WhenSelectBlock(*this);
}

// Redraws the cell from the current inventory and the screen's choice. It does nothing while the
// widget has no block or no cell.
void UIFurnaceBlockWidget::UpdateView(bool /*firstLaunch*/) {
  const BlockData* block = Block();
  if (!block || !cell) return;
  // Players and tests find a cell by its block.
  cell->Object().SetName("Cell-" + block->id);
  cell->SetCount(kit::Literal(CountText(InventoryCount(*block), shouldUseSuffixify)));
  const UIFurnaceBlockSelectScreen* screen = parentFurnaceBlockSelectScreen.Get();
  // In the VorOre list every cell is bright. Elsewhere a cell is bright when the assigned furnace
  // could make one piece now, and dim when no furnace is assigned.
  const bool craftable =
      (screen && screen->isVorOre) || (furnaceControllerAssigned && furnaceControllerAssigned->CanConvert(block, 1));
  // An uncraftable block stays readable but steps back.
  cell->Picture().SetColor(craftable ? Color::White : Theme::Shade(Tone::Text, 0.55f));
  cell->Count().SetColor(craftable ? craftableColor : uncraftableColor);
  // Cells spawn after ShowSelection has run for the screen, so each one asks for the choice
  // itself; otherwise a late cell would lack its ring.
  cell->SetSelected(screen && screen->ShownSelection() == block);
}

void UIFurnaceBlockWidget::RegisterTemplates() {
  Resources::RegisterTemplate(TEMPLATE, [](GameObject& root) {
    kit::IconCell& cell = kit::Stack(root).IconCell({});
    RectOf(cell.Object()).Fill();
    auto& widget = root.AddComponent<UIFurnaceBlockWidget>();
    widget.cell = cell;
    // The method is virtual, so a tap on this widget runs the override above.
    cell.OnClick += {widget, &UIBlockWidget::OnSelectBlock};
    RectOf(root).SetSizeDelta(Vec2(Theme::CellSize, Theme::CellSize + 16));
  });
}

// The list.

bool UIFurnaceBlockSelectScreen::Offers(const BiomeData& biome) const {
  // A prestige biome still locked can show recipes that are shown on a biome already open.
  const bool special = BiomeController::IsBiomeSpecialNonCannon(biome);
  // A locked biome gets past this test if it is special, a prestige biome that already yields
  // blocks, or if the screen shows locked biomes. Passing it is not enough: one of its blocks
  // still has to qualify below.
  const bool qualifies =
      special || Unlocked(biome) || (biome.IsPrestigeBiome && biome.CanGetBlocksFromIt()) || showLockedBiomes;
  if (!qualifies) return false;
  for (const BlockData* block : biome.GetBlockDatasAffiliatedWithBiome()) {
    if (showRecipeBlocks && FurnaceController::IsValidRecipe(block)) {
      if (special) {
        // A special biome is offered as soon as one ingredient of one recipe is held, in whatever
        // number. With none held, the search goes on to the next block.
        if (std::ranges::any_of(block->FurnaceRecipe,
                                [](const auto& part) { return InventoryCount(*part.blockData.Get()) > 0; })) {
          return true;
        }
        continue;
      }
      // A recipe may be shown on another biome than the one its block belongs to. Then that other
      // biome has to be unlocked, not this one.
      const BiomeData* shownOn = block->BiomeDataToShowRecipeOn.Get();
      if (Unlocked(shownOn ? *shownOn : biome)) return true;
    } else if (showInventoryBlocks && !showRecipeBlocks && InventoryCount(*block) > 0) {
      // Held blocks count only in a list that shows the inventory and no recipes; with
      // showRecipeBlocks on, this branch is not reached.
      return true;
    }
  }
  return false;
}

// Takes a group from the pool and sets its options, but does not show it. A caller may still
// change the options before handing the group to Record. The result is null when the pool gives no
// group, and callers then leave that group out.
UIBlockBiomeGroup* UIFurnaceBlockSelectScreen::AddGroup(const std::string& tabEntity, const BiomeData* biome) {
  M8::PoolController& pool = M8::PoolController::CreatePool(GROUP_POOL);
  pool.AddType(biomePrototype, GroupCount(), GroupCount(), nullptr);
  // The pool knows the type by the last part of its path: "A/B" gives "B". A path without a slash
  // is kept whole, because npos + 1 wraps to 0.
  const std::string type = biomePrototype.substr(biomePrototype.rfind('/') + 1);
  GameObject* made = pool.Spawn(type, "Group-" + tabEntity, layout.Get());
  UIBlockBiomeGroup* group = made ? made->GetComponent<UIBlockBiomeGroup>() : nullptr;
  if (!group) return nullptr;
  group->tabGroupEntity = tabEntity;
  group->targetBiome = biome;
  // A pooled group may still carry the kind it had in an earlier list, so all four are switched
  // off here. Setup then turns on the one it needs.
  group->showSpecialBlocks = group->showMythicalBlocks = group->showSeasonalBlocks = group->showBossSoulBlocks = false;
  group->showOutOfSeasonBlocks = true;
  group->showBlocksWithoutWalls = showBlocksWithoutWalls;
  group->showBlocksWithoutRecipe = showBlocksWithoutRecipe;
  group->showBlocksWithoutQuantity = showBlocksWithoutQuantity;
  group->allowForCollapse = !disableRowCollapse;
  group->furnaceController = furnaceController;
  group->isFurnace = isFurnace;
  group->uiFurnaceBlockSelectScreenParent = *this;
  group->blockSelectPrototype = blockPrototype;
  if (group->mainButton) {
    group->mainButton->Object().SetName("GroupHeader-" + tabEntity);
    // A group given back while its title button rested comes out of the pool with it working.
    group->mainButton->SetInteractable(true);
  }
  return group;
}

// Draws the group, shows or hides it, then folds it open or shut. Hidden groups are recorded too,
// because Clear releases what is in m_widgetList and nothing else.
void UIFurnaceBlockSelectScreen::Record(UIBlockBiomeGroup& group, bool shown, bool open) {
  group.UpdateView();
  group.Object().SetActive(shown);
  // A group opens as the player left it.
  auto [expanded, added] = SaveData::Instance().furnaceBiomeTabsExpanded.try_emplace(group.tabGroupEntity, false);
  // The try_emplace above adds a shut entry for a group met for the first time and leaves an
  // existing one alone. Opening through the open argument does not write to that entry here.
  group.ToggleView(open || expanded->second);
  // Only biome groups can be looked up by biome. The special, mythical and seasonal groups have no
  // target biome and stay in the list alone.
  if (group.targetBiome) m_widgets.try_emplace(group.targetBiome, group);
  m_widgetList.emplace_back(group);
}

void UIFurnaceBlockSelectScreen::Setup() {
  // Makes Setup repeatable: the groups of an earlier build go back to the pool before new ones are
  // taken.
  Clear();
  if (!layout) return;
  for (const auto& biomeRef : BiomeManagerData::Instance()->biomeDataCollection) {
    const BiomeData* biome = biomeRef.Get();
    if (!biome) continue;
    // Every biome gets a group, even one with nothing to offer; Offers just decides whether it is
    // visible.
    if (UIBlockBiomeGroup* group = AddGroup(biome->id, biome)) Record(*group, Offers(*biome), false);
  }
  // The special blocks and, once the player has a mythical block or all it is made of, the mythical ones follow the
  // biomes; the running season's treats come last, open while the season lasts.
  const CommonData& groupsOf = *CommonData::Instance();
  if (isFurnace) {
    if (UIBlockBiomeGroup* group = AddGroup(GroupId(groupsOf.specialBlocksTabGroup), nullptr)) {
      // The kind has to be set before CheckPossibleChildren and Record, since AddGroup left every
      // kind switched off.
      group->showSpecialBlocks = true;
      group->showOutOfSeasonBlocks = false;
      Record(*group, group->CheckPossibleChildren(), false);
    }
    const std::vector<const BlockData*>& mythicals = BlockManagerData::Instance()->mythicalBlocks;
    // One mythical block in the inventory is enough, or one whose ingredients are all held.
    // Otherwise the group is not created at all.
    if (showMythicals && std::ranges::any_of(mythicals, [](const BlockData* block) {
          return block && (InventoryCount(*block) > 0 || WithinReach(*block));
        })) {
      if (UIBlockBiomeGroup* group = AddGroup(GroupId(groupsOf.mythicalBlocksTabGroup), nullptr)) {
        group->showMythicalBlocks = true;
        Record(*group, group->CheckPossibleChildren(), false);
      }
    }
  }
  if (isFurnace || isVorOre) {
    if (UIBlockBiomeGroup* group = AddGroup(GroupId(groupsOf.seasonalBlocksTabGroup), nullptr)) {
      group->showSeasonalBlocks = true;
      group->showOutOfSeasonBlocks = false;
      // The VorOre list has isFurnace off, and AddGroup copied that, so the seasonal group sets it
      // for itself.
      group->isFurnace = true;
      const bool season = EventController::IsAlive() && EventController::Instance()->ACTIVE_SEASON;
      // Out of season the group is hidden. In season the furnace's list forces it open, while the
      // VorOre list opens it as the player left it.
      Record(*group, season && group->CheckPossibleChildren(), season && isFurnace);
    }
    for (const auto& group : m_widgetList) {
      if (group) group->OnActivate();
    }
  }
  // Hidden groups are in the list as well, so its size does not tell whether there is anything to
  // see. The note's name, Empty, is how Clear finds it again.
  const bool any =
      std::ranges::any_of(m_widgetList, [](const auto& group) { return group && group->Object().ActiveSelf(); });
  if (!any) kit::Stack(*layout).EmptyNote("FURNACE_UI/NothingToCraft").Object().SetName("Empty");
  // The auto-slot screen replaces this choice with its slot's block right after this Setup
  // returns.
  ShowSelection(furnaceController ? furnaceController->SelectedBlock() : nullptr);
  if (IsActiveAndEnabled()) OpenTargetBiome();
}

void UIFurnaceBlockSelectScreen::OpenTargetBiome() {
  const Biome* here = BiomeController::CurrentBiome();
  // With no current biome object, the controller's active biome data decides which group to open.
  const BiomeData* biome = here ? here->biomeLocation : BiomeController::activeBiomeData();
  const auto found = biome ? m_widgets.find(biome) : m_widgets.end();
  // A biome whose group is hidden is left alone, and the list stays at its start.
  if (found == m_widgets.end() || !found->second || !found->second->Object().ActiveInHierarchy()) return;
  StartRoutine(OpenAndScrollTo(found->second));
}

// The group is passed as a Ref by value, so the routine keeps its own handle across the waits. The
// screen may be closed during any of them, which is why the handle is tested again after each.
Routine UIFurnaceBlockSelectScreen::OpenAndScrollTo(Ref<UIBlockBiomeGroup> group) {
  co_await Wait::EndOfFrame();
  if (!group) co_return;
  group->ExpandView();
  // The cells come in the frames after, and the list takes its new height in the layout pass after them.
  while (group && group->IsSpawning()) co_await Wait::NextFrame();
  co_await Wait::EndOfFrame();
  if (!group) co_return;
  if (tweenToTarget && group->Object().ActiveInHierarchy()) {
    // The scroll target is computed from the rows' positions, so the layout has to include the new
    // cells first.
    Layout::ForceRebuild(RectOf(*layout));
    tweenToTarget->ScrollToScrollviewChild(RectOf(group->Object()));
  }
}

// Tests for at least one of each ingredient, not for the number the recipe asks for. The recipe's
// validity comes first because all_of is true for an empty list.
bool UIFurnaceBlockSelectScreen::WithinReach(const BlockData& block) {
  if (!FurnaceController::IsValidRecipe(&block)) return false;
  return std::ranges::all_of(block.FurnaceRecipe,
                             [](const auto& component) { return InventoryCount(*component.blockData.Get()) != 0; });
}

UIBlockWidget* UIFurnaceBlockSelectScreen::CellOf(const BlockData& block) const {
  for (const auto& group : m_widgetList) {
    if (!group) continue;
    for (const auto& child : group->Children()) {
      if (child && child->Block() == &block) return child.Get();
    }
  }
  return nullptr;
}

void UIFurnaceBlockSelectScreen::FindAndSetupForClay() {
  const BiomeData* plains = BiomeManagerData::Instance()->plainsBiome.Get();
  const auto found = plains ? m_widgets.find(plains) : m_widgets.end();
  if (found == m_widgets.end() || !found->second) return;
  // The player finds the group open next time too, as after opening it by hand.
  SaveData::Instance().furnaceBiomeTabsExpanded.insert_or_assign(plains->id, true);
  // Setup may have started a scroll to the current biome. Left running, it would pull the list
  // away from the clay's group.
  StopAllRoutines();
  StartRoutine(OpenAndScrollTo(found->second));
}

// Meant to be asked again until it answers: it returns null until the clay's cell has spawned and
// is visible.
GameObject* UIFurnaceBlockSelectScreen::GetClayRect() const {
  const BlockData* clay = BlockManagerData::Instance()->clay.Get();
  const BiomeData* plains = BiomeManagerData::Instance()->plainsBiome.Get();
  const auto found = plains ? m_widgets.find(plains) : m_widgets.end();
  if (!clay || found == m_widgets.end() || !found->second) return nullptr;
  for (const auto& child : found->second->Children()) {
    if (child && child->Block() == clay && child->cell && child->cell->Object().ActiveInHierarchy()) {
      return &child->cell->Object();
    }
  }
  return nullptr;
}

// Without a furnace the tap changes nothing, not even the ring.
void UIFurnaceBlockSelectScreen::WhenSelectBlock(UIBlockWidget& widget) {
  if (!furnaceController || !widget.Block()) return;
  furnaceController->SetSelectedBlock(widget.Block());
  ShowSelection(widget.Block());
}

// Stores the choice for cells still to spawn and updates those already there. Null takes the ring
// off every cell.
void UIFurnaceBlockSelectScreen::ShowSelection(const BlockData* chosen) {
  shownSelection = chosen;
  for (const auto& group : m_widgetList) {
    if (!group) continue;
    for (const auto& child : group->Children()) {
      if (child && child->cell) child->cell->SetSelected(chosen && child->Block() == chosen);
    }
  }
}

// Folds each group, gives back its cells, deactivates it and only then releases the group itself,
// so that no cell goes into the pool still attached. Calling it on an empty list is harmless.
void UIFurnaceBlockSelectScreen::Clear() {
  for (const auto& group : m_widgetList) {
    if (!group) continue;
    group->ContractView();
    // A group that may not shut keeps its cells through `ContractView`.
    group->ReleaseChildren();
    group->OnDeactivate();
    M8::PoolController::ReleaseAuto(group->Object());
  }
  if (layout) {
    // The note is created directly and belongs to no pool, so it is destroyed.
    if (GameObject* empty = layout->Find("Empty")) Destroy(*empty);
  }
  m_widgets.clear();
  m_widgetList.clear();
}

void UIFurnaceBlockSelectScreen::Remove() {
  Clear();
  UIScreen::Remove();
}

// Hiding removes the screen after giving the groups back, so the next showing starts with a new
// Setup.
void UIFurnaceBlockSelectScreen::Hide(Callback<> /*hideCallback*/) {
  Clear();
  UIScreen::Remove();
}

void UIFurnaceBlockSelectScreen::OnBack() {
  Clear();
  UIScreen::OnBack();
}

void UIFurnaceBlockSelectScreen::OnDestroy() {
  // Destroyed with the screen, the groups and their cells are not given back: the pools forget them.
  m_widgets.clear();
  m_widgetList.clear();
  UIScreen::OnDestroy();
}

// The auto-slot list.

void UIPriorityFurnaceBlockSelectScreen::Setup() {
  // The inherited Setup builds the list and rings the furnace's own block; the ring is moved to
  // the slot's block below.
  UIFurnaceBlockSelectScreen::Setup();
  const FurnacePrioritySlotSaveData* record = furnaceAutoSlot ? furnaceAutoSlot->Record() : nullptr;
  const BlockData* chosen = record ? FEntityManager::Get<BlockData>(record->blockID) : nullptr;
  ShowSelection(chosen);
  if (record && inputField) inputField->SetText(record->amount > 0 ? std::to_string(record->amount) : "");
  RefreshView();
}

// Shows the target switch once the stat reaches 1 and the slot has a record. The amount field
// needs the slot's specificAmount as well.
void UIPriorityFurnaceBlockSelectScreen::RefreshView() {
  const FurnacePrioritySlotSaveData* record = furnaceAutoSlot ? furnaceAutoSlot->Record() : nullptr;
  const bool allowed = StatController::Get(Stat::FurnaceSpecificAmount) >= 1;
  targetRow->SetActive(allowed && record);
  inputRow->SetActive(allowed && record && record->specificAmount);
  if (record) toggle->SetOn(record->specificAmount);
}

void UIPriorityFurnaceBlockSelectScreen::ToggleClicked() { WhenToggleTargetAmount(toggle->IsOn()); }

// Writes the switch's state into the slot's record first, because RefreshView reads it from there.
void UIPriorityFurnaceBlockSelectScreen::WhenToggleTargetAmount(bool state) {
  if (FurnacePrioritySlotSaveData* record = furnaceAutoSlot ? furnaceAutoSlot->Record() : nullptr) {
    record->specificAmount = state;
  }
  RefreshView();
}

void UIPriorityFurnaceBlockSelectScreen::WhenSelectBlock(UIBlockWidget& widget) {
  if (!furnaceAutoSlot || !widget.Block()) return;
  // The target stays 1 unless the whole text is a positive number that fits 32 bits. "12" gives
  // 12, while "12a", "0" and "-3" give 1.
  int32_t target = 1;
  const std::string& text = inputField->Text();
  if (StatController::Get(Stat::FurnaceSpecificAmount) > 0 && !text.empty()) {
    int32_t typed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), typed);
    if (error == std::errc() && end == text.data() + text.size() && typed > 0) target = typed;
  }
  // Only the slot changes: the furnace goes on crafting what it was set to.
  furnaceAutoSlot->WhenSelect(*widget.Block(), target);
  ShowSelection(widget.Block());
}

// Templates.

class UIFurnaceBlockSelectBuilder {
 public:
  // Builds both screens from one layout. The target rows sit inside if constexpr because the plain
  // screen has no members to hold them.
  template <class T>
  static T& Build(GameObject& root, const kit::Words& title) {
    auto& screen = kit::Page<T>(root, title);
    screen.isModal = true;
    root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::MenuArea);
    kit::BetweenBars(*root.Find("Window"));
    auto body = kit::Column(screen.Body());
    if constexpr (std::is_same_v<T, UIPriorityFurnaceBlockSelectScreen>) {
      auto target = body.Column();
      screen.targetRow = target.Object();
      screen.toggle =
          target.Switch("FURNACE_UI/AimForAmount", {screen, &UIPriorityFurnaceBlockSelectScreen::ToggleClicked});
      auto input = target.Column();
      screen.inputRow = input.Object();
      screen.inputField = input.Field("FURNACE_UI/TargetAmount");
      screen.inputField->Object().SetName("TargetAmount");
    }
    auto list = body.Scroll();
    list.Object().SetName("FurnaceBlockList");
    screen.layout = list.Object();
    // The list's object is the scrolled content; the scroll view, and so the tween that moves it,
    // is on its parent.
    GameObject& scrollPart = *list.Object().Parent();
    auto& tween = scrollPart.AddComponent<ScrollViewTween>();
    tween.scrollRect = scrollPart.GetComponent<ScrollView>();
    screen.tweenToTarget = tween;
    return screen;
  }
};

void UIFurnaceBlockSelectScreen::RegisterTemplates() {
  UIBlockBiomeGroup::RegisterTemplates();
  UIFurnaceBlockWidget::RegisterTemplates();
  // The key ends in the same ScreenName that UIFurnaceTab passes when it shows the screen, so both
  // have to change together.
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + ScreenName, [](GameObject& root) {
    UIFurnaceBlockSelectBuilder::Build<UIFurnaceBlockSelectScreen>(root, "FURNACE_UI/PickTitle");
  });
  Resources::RegisterTemplate(
      UIScreenManager::PREFAB_LOCATION + UIPriorityFurnaceBlockSelectScreen::ScreenName, [](GameObject& root) {
        UIFurnaceBlockSelectBuilder::Build<UIPriorityFurnaceBlockSelectScreen>(root, "FURNACE_UI/PickSlotTitle");
      });
}
