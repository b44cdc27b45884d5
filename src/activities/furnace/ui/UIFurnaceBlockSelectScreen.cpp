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
#include "engine/canvas/ScrollView.h"
#include "engine/data/DataError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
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

/// A group that belongs to no biome goes by its entry's id, under which the save remembers whether it is open, and
/// by its entry's name.
const FEntity& GroupOf(const ContentRef<FEntity>& entry) {
  if (!entry.Get()) throw DataError("the block groups name no entry \"" + entry.Id() + "\"");
  return *entry.Get();
}

int64_t InventoryCount(const BlockData& block) {
  const auto& blocks = SaveData::Instance().blockSaveDatas;
  const auto found = blocks.find(block.id);
  return found == blocks.end() ? 0 : found->second.amount.GetDecrypted();
}

bool Unlocked(const BiomeData& biome) { return BiomeController::IsBiomeUnlocked(biome); }

}  // namespace

// Cells.

void UIFurnaceBlockWidget::OnSelectBlock() {
  if (parentScreen && parentScreen->isVorOre) OnSnowmonSelectBlock();
  if (parentScreen) parentScreen->WhenSelectBlock(*this);
}

void UIFurnaceBlockWidget::OnSnowmonSelectBlock() {
  if (block && GameData::IsAlive()) GameData::Instance()->snowmonBlockList.push_back(block);
}

void UIFurnaceBlockWidget::UpdateView() {
  if (!block || !cell) return;
  cell->SetPicture(block->Icon.Name());
  cell->SetCount(kit::Literal(std::to_string(InventoryCount(*block))));
  const bool craftable = (parentScreen && parentScreen->isVorOre) ||
                         (furnaceControllerAssigned && furnaceControllerAssigned->CanConvert(block, 1));
  // An uncraftable block stays readable but steps back.
  cell->Picture().SetColor(craftable ? Color::White : Theme::Shade(Tone::Text, 0.55f));
  cell->Count().SetColor(Theme::Of(craftable ? Tone::Go : Tone::Muted));
}

// The list.

bool UIFurnaceBlockSelectScreen::Offers(const BiomeData& biome, const BlockData& block) const {
  if (block.biomeDataAffinity.Get() != &biome) return false;
  if (showRecipeBlocks && FurnaceController::IsValidRecipe(&block)) {
    const BiomeData* shownOn = block.BiomeDataToShowRecipeOn.Get();
    if (BiomeController::IsBiomeSpecialNonCannon(biome)) {
      for (const auto& component : block.FurnaceRecipe) {
        if (InventoryCount(*component.blockData.Get()) > 0) return true;
      }
      return false;
    }
    return Unlocked(shownOn ? *shownOn : biome);
  }
  return showInventoryBlocks && !showRecipeBlocks && InventoryCount(block) > 0;
}

void UIFurnaceBlockSelectScreen::Setup() {
  Clear();
  if (!layout) return;
  const auto& blocks = BlockManagerData::Instance()->blockDataCollection;
  for (const auto& biomeRef : BiomeManagerData::Instance()->biomeDataCollection) {
    const BiomeData* biome = biomeRef.Get();
    if (!biome) continue;
    // A prestige biome still locked can show recipes that are shown on a biome already open.
    const bool qualifies = BiomeController::IsBiomeSpecialNonCannon(*biome) || Unlocked(*biome) ||
                           (biome->IsPrestigeBiome && biome->CanGetBlocksFromIt()) || showLockedBiomes;
    if (!qualifies) continue;
    std::vector<const BlockData*> offered;
    for (const auto& blockRef : blocks) {
      if (const BlockData* block = blockRef.Get(); block && Offers(*biome, *block)) offered.push_back(block);
    }
    if (!offered.empty()) AddGroup(biome->id, biome->NameKey(), offered, biome, false);
  }
  // The special blocks and, once the player has a mythical block or all it is made of, the mythical ones follow the
  // biomes; the running season's treats come last, open while the season lasts.
  const Ref<BiomeController> biomes = isFurnace ? BiomeController::Instance() : Ref<BiomeController>();
  const CommonData& groupsOf = *CommonData::Instance();
  if (biomes) {
    std::vector<const BlockData*> specials;
    for (const BlockData* block : biomes->SpecialBlocks) {
      if (block && OffersOutsideBiomes(*block)) specials.push_back(block);
    }
    if (!specials.empty()) {
      const FEntity& group = GroupOf(groupsOf.specialBlocksTabGroup);
      AddGroup(group.id, group.NameKey(), specials, nullptr, false);
    }
    if (showMythicals && std::ranges::any_of(biomes->MythicalBlocks, [](const BlockData* block) {
          return block && (InventoryCount(*block) > 0 || WithinReach(*block));
        })) {
      std::vector<const BlockData*> mythicals;
      for (const BlockData* block : biomes->MythicalBlocks) {
        if (block && OffersOutsideBiomes(*block)) mythicals.push_back(block);
      }
      if (!mythicals.empty()) {
        const FEntity& group = GroupOf(groupsOf.mythicalBlocksTabGroup);
        AddGroup(group.id, group.NameKey(), mythicals, nullptr, false);
      }
    }
  }
  if (const SeasonEntity* season = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr) {
    std::vector<const BlockData*> treats;
    for (const auto& blockRef : blocks) {
      const BlockData* block = blockRef.Get();
      if (!block || !block->IsSeasonal) continue;
      if (isVorOre ? InventoryCount(*block) <= 0 : !FurnaceController::IsValidRecipe(block)) continue;
      if (std::ranges::any_of(block->seasonEntities, [&](const auto& each) { return each.Get() == season; })) {
        treats.push_back(block);
      }
    }
    // The season's treats go under the season's own name.
    if (!treats.empty() && (isFurnace || isVorOre))
      AddGroup(GroupOf(groupsOf.seasonalBlocksTabGroup).id, season->NameKey(), treats, nullptr, true);
  }
  if (groups.empty()) kit::Stack(*layout).EmptyNote("FURNACE_UI/NothingToCraft").Object().SetName("Empty");
  ShowSelection(furnaceController ? furnaceController->SelectedBlock() : nullptr);
  if (IsActiveAndEnabled()) OpenTargetBiome();
}

void UIFurnaceBlockSelectScreen::OpenTargetBiome() {
  const Biome* here = BiomeController::CurrentBiome();
  if (const BiomeData* biome = here ? here->biomeLocation : BiomeController::activeBiomeData())
    StartRoutine(ScrollToGroupWhenLaidOut("Group-" + biome->id));
}

Routine UIFurnaceBlockSelectScreen::ScrollToGroupWhenLaidOut(std::string groupName) {
  // The new groups take their places in a later layout pass: the list is measured after the next frame's layout.
  co_await Wait::NextFrame();
  co_await Wait::EndOfFrame();
  if (!tweenToTarget) co_return;
  for (const auto& group : groups) {
    if (group && group->Name() == groupName && group->ActiveInHierarchy()) {
      tweenToTarget->ScrollToScrollviewChild(RectOf(*group));
      co_return;
    }
  }
}

bool UIFurnaceBlockSelectScreen::OffersOutsideBiomes(const BlockData& block) const {
  if (showRecipeBlocks && FurnaceController::IsValidRecipe(&block)) return true;
  return showInventoryBlocks && !showRecipeBlocks && InventoryCount(block) > 0;
}

bool UIFurnaceBlockSelectScreen::WithinReach(const BlockData& block) {
  if (!FurnaceController::IsValidRecipe(&block)) return false;
  return std::ranges::all_of(block.FurnaceRecipe,
                             [](const auto& component) { return InventoryCount(*component.blockData.Get()) != 0; });
}

void UIFurnaceBlockSelectScreen::AddGroup(const std::string& id, const std::string& term,
                                          const std::vector<const BlockData*>& blocks, const BiomeData* biome,
                                          bool openByItself) {
  kit::Stack list(*layout);
  auto group = list.Column();
  group.Object().SetName("Group-" + id);
  auto& header = group.Button(term, {}, Tone::Card);
  header.Object().SetName("GroupHeader-" + id);
  auto grid = group.Grid();
  GameObject& gridObject = grid.Object();
  header.OnClick += Callback<>(*this, [this, id, &gridObject] {
    if (!disableRowCollapse) ToggleGroup(id, gridObject);
  });
  for (const BlockData* block : blocks) {
    kit::IconCell& cell = grid.IconCell(block->Icon.Name());
    cell.Object().SetName("Cell-" + block->id);
    auto& widget = cell.Object().AddComponent<UIFurnaceBlockWidget>();
    widget.block = block;
    widget.cell = cell;
    widget.parentScreen = *this;
    widget.furnaceControllerAssigned = furnaceController;
    cell.OnClick += {widget, &UIFurnaceBlockWidget::OnSelectBlock};
    widget.UpdateView();
    cells.push_back(widget);
  }
  // A group opens as the player left it; the biome being mined, and the season's group, open by themselves.
  auto [expanded, added] = SaveData::Instance().furnaceBiomeTabsExpanded.try_emplace(id, false);
  const Biome* here = BiomeController::CurrentBiome();
  gridObject.SetActive(disableRowCollapse || expanded->second || openByItself ||
                       (biome && here && here->biomeLocation == biome));
  groups.push_back(group.Object());
}

void UIFurnaceBlockSelectScreen::ToggleGroup(const std::string& biomeId, GameObject& grid) {
  const bool open = !grid.ActiveSelf();
  grid.SetActive(open);
  SaveData::Instance().furnaceBiomeTabsExpanded[biomeId] = open;
}

UIFurnaceBlockWidget* UIFurnaceBlockSelectScreen::CellOf(const BlockData& block) const {
  for (const auto& cell : cells) {
    if (cell && cell->block == &block) return cell.Get();
  }
  return nullptr;
}

void UIFurnaceBlockSelectScreen::FindAndSetupForClay() {
  const BlockData* clay = BlockManagerData::Instance()->clay.Get();
  const BiomeData* biome = clay ? clay->biomeDataAffinity.Get() : nullptr;
  if (!biome) return;
  for (const auto& group : groups) {
    if (!group || group->Name() != "Group-" + biome->id) continue;
    for (GameObject* child : group->Children()) {
      if (child->Name() != "GroupHeader-" + biome->id && !child->ActiveSelf()) ToggleGroup(biome->id, *child);
    }
  }
  StopAllRoutines();
  StartRoutine(ScrollToGroupWhenLaidOut("Group-" + biome->id));
}

GameObject* UIFurnaceBlockSelectScreen::GetClayRect() const {
  const BlockData* clay = BlockManagerData::Instance()->clay.Get();
  UIFurnaceBlockWidget* cell = clay ? CellOf(*clay) : nullptr;
  return cell && cell->Object().ActiveInHierarchy() ? &cell->Object() : nullptr;
}

void UIFurnaceBlockSelectScreen::WhenSelectBlock(UIFurnaceBlockWidget& widget) {
  if (!furnaceController || !widget.block) return;
  furnaceController->SetSelectedBlock(widget.block);
  ShowSelection(widget.block);
}

void UIFurnaceBlockSelectScreen::ShowSelection(const BlockData* chosen) {
  for (const auto& cell : cells) {
    if (cell && cell->cell) cell->cell->SetSelected(chosen && cell->block == chosen);
  }
}

void UIFurnaceBlockSelectScreen::Clear() {
  for (const auto& group : groups) {
    if (group) Destroy(*group);
  }
  if (layout) {
    if (GameObject* empty = layout->Find("Empty")) Destroy(*empty);
  }
  groups.clear();
  cells.clear();
}

void UIFurnaceBlockSelectScreen::OnDestroy() {
  Clear();
  UIScreen::OnDestroy();
}

// The auto-slot list.

void UIPriorityFurnaceBlockSelectScreen::Setup() {
  UIFurnaceBlockSelectScreen::Setup();
  const FurnacePrioritySlotSaveData* record = furnaceAutoSlot ? furnaceAutoSlot->Record() : nullptr;
  const BlockData* chosen = record ? FEntityManager::Get<BlockData>(record->blockID) : nullptr;
  ShowSelection(chosen);
  if (record && inputField) inputField->SetText(record->amount > 0 ? std::to_string(record->amount) : "");
  RefreshView();
}

void UIPriorityFurnaceBlockSelectScreen::RefreshView() {
  const FurnacePrioritySlotSaveData* record = furnaceAutoSlot ? furnaceAutoSlot->Record() : nullptr;
  const bool allowed = StatController::Get(Stat::FurnaceSpecificAmount) >= 1;
  targetRow->SetActive(allowed && record);
  inputRow->SetActive(allowed && record && record->specificAmount);
  if (record) toggle->SetOn(record->specificAmount);
}

void UIPriorityFurnaceBlockSelectScreen::ToggleClicked() { WhenToggleTargetAmount(toggle->IsOn()); }

void UIPriorityFurnaceBlockSelectScreen::WhenToggleTargetAmount(bool state) {
  if (FurnacePrioritySlotSaveData* record = furnaceAutoSlot ? furnaceAutoSlot->Record() : nullptr) {
    record->specificAmount = state;
  }
  RefreshView();
}

void UIPriorityFurnaceBlockSelectScreen::WhenSelectBlock(UIFurnaceBlockWidget& widget) {
  if (!furnaceAutoSlot || !widget.block) return;
  int32_t target = 1;
  const std::string& text = inputField->Text();
  if (StatController::Get(Stat::FurnaceSpecificAmount) > 0 && !text.empty()) {
    int32_t typed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), typed);
    if (error == std::errc() && end == text.data() + text.size() && typed > 0) target = typed;
  }
  // Only the slot changes: the furnace goes on crafting what it was set to.
  furnaceAutoSlot->WhenSelect(*widget.block, target);
  ShowSelection(widget.block);
}

// Templates.

class UIFurnaceBlockSelectBuilder {
 public:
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
    GameObject& scrollPart = *list.Object().Parent();
    auto& tween = scrollPart.AddComponent<ScrollViewTween>();
    tween.scrollRect = scrollPart.GetComponent<ScrollView>();
    screen.tweenToTarget = tween;
    return screen;
  }
};

void UIFurnaceBlockSelectScreen::RegisterTemplates() {
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + ScreenName, [](GameObject& root) {
    UIFurnaceBlockSelectBuilder::Build<UIFurnaceBlockSelectScreen>(root, "FURNACE_UI/PickTitle");
  });
  Resources::RegisterTemplate(
      UIScreenManager::PREFAB_LOCATION + UIPriorityFurnaceBlockSelectScreen::ScreenName, [](GameObject& root) {
        UIFurnaceBlockSelectBuilder::Build<UIPriorityFurnaceBlockSelectScreen>(root, "FURNACE_UI/PickSlotTitle");
      });
}
