#include "chests_bosses/chests/ui/ChestAnimationNew.h"

#include <algorithm>

#include "abilities/Ability.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestDrops.h"
#include "chests_bosses/chests/ui/UIChestRewardItem.h"
#include "economy/inbox/TunnelmancerInventoryHandler.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/RecordsController.h"
#include "presentation/audio/AudioManager.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/widgets/UIGridLayout.h"

namespace {

/// Where the chest rests, where a reward pauses to be admired (clear of the chest, even at its largest), and the
/// grid below, in canvas units from the centre.
constexpr Vec2 CHEST_SPOT{0, 170};
constexpr Vec2 PAUSE_SPOT{0, -60};
constexpr float GRID_TOP = -230;
constexpr int32_t GRID_COLUMNS = 5;
constexpr int32_t GRID_ROWS = 3;
/// A reward's cell, and the room between cells across and between rows.
constexpr Vec2 GRID_CELL{80, 96};
constexpr float GRID_GAP = 16, GRID_ROW_GAP = 20;
/// The card everything stands on: from above the chest's name to below the grid's second row.
constexpr Vec2 PANEL_SIZE{Theme::PopupWidth, 840};
constexpr Vec2 PANEL_SPOT{0, 0};
/// The scene is laid out in the units of an upright canvas, 540 across and 960 tall; sideways the canvas is 540 tall.
constexpr float SHORT_SIDE = 540, STAGE_HEIGHT = 960;

void MoveTo(GameObject& object, Vec2 to, float seconds, Ease ease, float delay) {
  RectTransform& rect = RectOf(object);
  Tweens::Value<Vec2>(
      rect, [&rect] { return rect.AnchoredPosition(); }, [&rect](Vec2 at) { rect.SetAnchoredPosition(at); }, to,
      seconds)
      .Ease(ease)
      .Delay(delay);
}

void ScaleTo(GameObject& object, float scale, float seconds, Ease ease, float delay) {
  RectTransform& rect = RectOf(object);
  Tweens::Value<Vec3>(
      rect, [&rect] { return rect.Object().GetTransform().LocalScale(); },
      [&rect](Vec3 at) { rect.Object().GetTransform().SetLocalScale(at); }, Vec3(scale, scale, 1), seconds)
      .Ease(ease)
      .Delay(delay);
}

/// Rows of cells under the pause spot, each centred, that the rewards fly into, balanced so that no reward is left
/// alone on a row.
UIGridLayout& BuildRewardGrid(GameObject& stage) {
  GameObject& part = kit::MakePart(stage, "RewardGrid");
  RectOf(part).Place(Vec2(0.5f), {Theme::PopupWidth, GRID_ROWS * (GRID_CELL.y + GRID_ROW_GAP)},
                     {0, GRID_TOP + GRID_CELL.y / 2});
  RectOf(part).SetPivot(Vec2(0.5f, 1));
  auto& column = part.AddComponent<VerticalLayoutGroup>();
  column.SetSpacing(GRID_ROW_GAP);
  column.SetChildAlignment(Alignment::UpperCenter);
  column.SetChildForceExpand(false, false);
  column.SetChildControlSize(false, false);
  auto& grid = part.AddComponent<UIGridLayout>();
  grid.autoBalance = true;
  grid.numElementsPerLine = GRID_COLUMNS;
  for (int32_t index = 0; index < GRID_ROWS; ++index) {
    GameObject& rowObject = kit::MakePart(part, "Row" + std::to_string(index));
    RectOf(rowObject).SetSizeDelta({Theme::PopupWidth, GRID_CELL.y});
    auto& row = rowObject.AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(GRID_GAP);
    row.SetChildAlignment(Alignment::MiddleCenter);
    row.SetChildForceExpand(false, false);
    row.SetChildControlSize(true, true);
    grid.layouts.emplace_back(row);
    rowObject.SetActive(false);
  }
  return grid;
}

}  // namespace

void ChestAnimationNew::Wire(GameObject& chest, GameObject& items, Image& fade, GameObject& tapHint,
                             UIGridLayout& grid) {
  layout = grid;
  chestObject = &chest;
  itemRoot = &items;
  fadeImage = &fade;
  tapOpenTut = &tapHint;
}

void ChestAnimationNew::Start() {
  AudioManager::Play(AudioLabel::ChestBigEnter, 0.3f);
  // The record already counts this chest, so the hint shows for the first four chests ever opened.
  newcomer = RecordsController::GetIntRecord(Record::ChestsOpened) <= 4;
  // The hint waits for the chest to land: a chest still falling in cannot be opened.
  if (tapOpenTut) tapOpenTut->SetActive(false);
  if (!chestObject) {
    ChestIntroComplete();
    return;
  }
  RectOf(*chestObject).SetAnchoredPosition(CHEST_SPOT + Vec2(0, 700));
  MoveTo(*chestObject, CHEST_SPOT, INTRO_SECONDS, Ease::OutBounce, 0);
  Tweens::Call(*this, INTRO_SECONDS, {this, &ChestAnimationNew::ChestIntroComplete});
}

void ChestAnimationNew::SetupWithChestData(ChestDrops& drops) {
  m_drops = &drops;
  totalItems = drops.numGenereatedItems();
  ReserveCells(totalItems);
}

void ChestAnimationNew::ReserveCells(int32_t count) {
  if (!layout) return;
  while (layout->Count() < count) {
    GameObject& cell = kit::MakePart(layout->Object(), "Cell");
    kit::Fix(cell, GRID_CELL, {0, 0});
    layout->AddObject(RectOf(cell), false);
  }
  layout->BalanceRows();
  Layout::ForceRebuild(RectOf(layout->Object()));
}

bool ChestAnimationNew::OnLaterRow(int32_t cell) {
  ReserveCells(cell + 1);
  const RectTransform* placed = layout ? layout->GetTransformForIndex(cell) : nullptr;
  return placed && layout->layouts.front() && placed->Object().Parent() != &layout->layouts.front()->Object();
}

void ChestAnimationNew::ChestIntroComplete() {
  IntroComplete = true;
  if (tapOpenTut && !ended) tapOpenTut->SetActive(newcomer);
}

void ChestAnimationNew::OpenChest() {
  if (!IntroComplete || ended) return;
  // A newcomer who has opened the chest is told that more taps bring more.
  if (tapOpenTut && tapOpenTut->ActiveSelf()) {
    if (Label* hint = tapOpenTut->GetComponent<Label>()) hint->SetTerm("CHEST_OPEN/TAP_FOR_MORE");
  }
  if (!DropStarted) {
    if (OpeningInProgress) return;
    OpeningInProgress = true;
    AudioManager::Play(AudioLabel::ChestOpen, 0);
    Pulse();
    Tweens::Call(*this, DELAY_BEFORE_START_OPEN_CHEST, {this, &ChestAnimationNew::BeginDrops});
    return;
  }
  if (ShouldContinueToPulse && !IsHighlightDrop) {
    Pulse();
    DropStep();
  }
  if (DropFinished) EndChestAnimation();
}

void ChestAnimationNew::BeginDrops() {
  OpeningInProgress = false;
  DropStarted = true;
  DropStep();
}

void ChestAnimationNew::Pulse() {
  if (!chestObject) return;
  GameObject& chest = *chestObject;
  chest.GetTransform().SetLocalScale(Vec3(1.18f, 0.86f, 1));
  ScaleTo(chest, 1, 0.25f, Ease::OutBack, 0);
}

void ChestAnimationNew::DropStep() {
  if (!m_drops) return;
  if (m_prevEmit) {
    // A quick tap comes while the last reward still grows to its pause: its longer growth would end after the
    // shrink into the grid and leave it large there, over its neighbours.
    Tweens::CancelAll(RectOf(*m_prevEmit));
    SendToGrid(*m_prevEmit, prevCell, 0);
  }
  m_prevEmit = nullptr;
  bool highlight = false;
  UIChestRewardItem* item = TakeNextReward(highlight);
  const bool last = m_drops->numGenereatedItems() == 0;
  if (item) {
    const bool plain = item->audioLabel == AudioLabel::ChestItem;
    if (!plain || DELAY_BETWEEN_ITEMS > 0) AudioManager::Play(item->audioLabel, 0);
    EmitDrop(*item, highlight, last);
  }
  // The hint goes with the last reward, or before the grid's second row would reach it.
  if (tapOpenTut && (last || OnLaterRow(m_dropIndex))) tapOpenTut->SetActive(false);
  if (!last) return;
  ShouldContinueToPulse = false;
  if (!fadeImage) {
    DropFinished = true;
    return;
  }
  Image& fade = *fadeImage;
  Tweens::Number(fade, 0, 0.8f, 1, [&fade](float alpha) { fade.SetColor(Theme::Of(Tone::Ink).WithAlpha(alpha)); })
      .Ease(Ease::InCubic)
      .Delay(DELAY_BETWEEN_ITEMS)
      .OnComplete({this, [this] {
                     DropFinished = true;
                     // Under the dimming, a newcomer learns how to leave, where no second row of rewards lies.
                     if (!newcomer || !tapOpenTut || (m_dropIndex > 0 && OnLaterRow(m_dropIndex - 1))) return;
                     if (Label* hint = tapOpenTut->GetComponent<Label>()) hint->SetTerm("TUTORIAL/TAP_TO_GO_ON");
                     tapOpenTut->SetActive(true);
                   }});
}

UIChestRewardItem* ChestAnimationNew::TakeNextReward(bool& highlight) {
  ChestDrops& drops = *m_drops;
  GameObject& parent = itemRoot ? *itemRoot : Object();
  // A stack or an ability without anything in it is dropped unseen, so that it hides nothing behind it.
  while (!drops.generatedBlocks.empty() && drops.blockQuantity.front() < 1) {
    drops.generatedBlocks.erase(drops.generatedBlocks.begin());
    drops.blockQuantity.erase(drops.blockQuantity.begin());
  }
  while (!drops.generatedAbilityEntities.empty() && drops.abilityQuantity.front() < 1) {
    drops.generatedAbilityEntities.erase(drops.generatedAbilityEntities.begin());
    drops.abilityQuantity.erase(drops.abilityQuantity.begin());
  }
  highlight = false;
  if (!drops.generatedBlocks.empty()) {
    UIChestRewardItem& item = BuildChestRewardItem(parent);
    item.SetForBlockId(*drops.generatedBlocks.front(), drops.blockQuantity.front(), false);
    drops.generatedBlocks.erase(drops.generatedBlocks.begin());
    drops.blockQuantity.erase(drops.blockQuantity.begin());
    return &item;
  }
  if (drops.companionPPSItem) {
    UIChestRewardItem& item = BuildChestRewardItem(parent);
    item.SetPPSItemWithCount(*drops.companionPPSItem, 1);
    drops.companionPPSItem = nullptr;
    return &item;
  }
  const auto showItem = [&parent](const PPSItem*& held) -> UIChestRewardItem* {
    if (!held) return nullptr;
    UIChestRewardItem& item = BuildChestRewardItem(parent);
    item.SetPPSItem(*held);
    held = nullptr;
    return &item;
  };
  if (UIChestRewardItem* item = showItem(drops.genSeasonalItem)) return item;
  while (!drops.specificSeasonalGearDrops.empty()) {
    const PPSItem* gear = drops.specificSeasonalGearDrops.front()->itemEnum.Get();
    drops.specificSeasonalGearDrops.erase(drops.specificSeasonalGearDrops.begin());
    if (UIChestRewardItem* item = showItem(gear)) return item;
  }
  if (UIChestRewardItem* item = showItem(drops.genChestTreasure)) return item;
  if (UIChestRewardItem* item = showItem(drops.genSeasonalTreasure)) return item;
  if (drops.genEggBundleCount > 0) {
    UIChestRewardItem& item = BuildChestRewardItem(parent);
    item.SetEggBundle(drops.genEggBundleCount);
    drops.genEggBundleCount = 0;
    return &item;
  }
  if (drops.genPickaxe) {
    UIChestRewardItem& item = BuildChestRewardItem(parent);
    item.SetPickaxe(*drops.genPickaxe);
    drops.genPickaxe = nullptr;
    highlight = true;
    return &item;
  }
  if (!drops.generatedAbilityEntities.empty()) {
    UIChestRewardItem& item = BuildChestRewardItem(parent);
    const Ability& ability = *drops.generatedAbilityEntities.front();
    const int32_t count = drops.abilityQuantity.front();
    item.SetAbility(ability, count);
    highlight = UIChestRewardItem::IsNewAbility(ability, count);
    drops.generatedAbilityEntities.erase(drops.generatedAbilityEntities.begin());
    drops.abilityQuantity.erase(drops.abilityQuantity.begin());
    return &item;
  }
  if (!drops.generatedArtifacts.empty()) {
    UIChestRewardItem& item = BuildChestRewardItem(parent);
    item.SetForArtifact(drops.generatedArtifacts.front());
    drops.generatedArtifacts.erase(drops.generatedArtifacts.begin());
    return &item;
  }
  if (drops.skillPointsDrop) {
    UIChestRewardItem& item = BuildChestRewardItem(parent);
    item.SetForSkillPoint(*drops.skillPointsDrop);
    drops.skillPointsDrop.reset();
    return &item;
  }
  if (drops.enderPearlDrop) {
    UIChestRewardItem& item = BuildChestRewardItem(parent);
    item.SetForEnderPearl(*drops.enderPearlDrop);
    drops.enderPearlDrop.reset();
    return &item;
  }
  if (drops.resetPapaDovuzTimer) {
    UIChestRewardItem& item = BuildChestRewardItem(parent);
    item.SetForVisitor();
    drops.resetPapaDovuzTimer = false;
    return &item;
  }
  if (!drops.itemDefinitions.empty()) {
    UIChestRewardItem& item = BuildChestRewardItem(parent);
    item.SetItemDefinition(*drops.itemDefinitions.front());
    drops.itemDefinitions.erase(drops.itemDefinitions.begin());
    return &item;
  }
  if (drops.runicDrop) {
    UIChestRewardItem& item = BuildChestRewardItem(parent);
    item.SetForRunic(*drops.runicDrop);
    drops.runicDrop.reset();
    return &item;
  }
  return nullptr;
}

void ChestAnimationNew::EmitDrop(UIChestRewardItem& item, bool highlight, bool last) {
  spawned.emplace_back(&item);
  GameObject& object = item.Object();
  RectOf(object).SetAnchors(Vec2(0.5f), Vec2(0.5f));
  RectOf(object).SetAnchoredPosition(CHEST_SPOT);
  object.GetTransform().SetLocalScale(Vec3(0.3f, 0.3f, 1));
  const float tweenTime = highlight ? ANIM_STALL_SPEED : ANIM_SPEED;
  const Vec2 pause = PAUSE_SPOT - Vec2(0, highlight ? 30 : 0);
  MoveTo(object, pause, ANIM_SPEED, Ease::OutExpo, 0);
  ScaleTo(object, highlight ? 2.2f : 1.6f, 0.8f * tweenTime, Ease::OutBack, 0);
  const int32_t cell = m_dropIndex++;
  if (last) {
    SendToGrid(object, cell, 0.8f * tweenTime + ANIM_SPEED);
  } else {
    m_prevEmit = &object;
    prevCell = cell;
  }
  if (!highlight) return;
  AudioManager::Play(AudioLabel::ChestRareItem, 0.5f);
  IsHighlightDrop = true;
  Tweens::Call(*this, ANIM_HIGHLIGHT_WAIT, {this, [this] { IsHighlightDrop = false; }});
}

void ChestAnimationNew::SendToGrid(GameObject& item, int32_t cell, float delay) {
  ScaleTo(item, 1, ANIM_SPEED * 0.5f, Ease::OutCubic, delay);
  MoveTo(item, CellPosition(cell), ANIM_SPEED, Ease::OutExpo, delay);
}

Vec2 ChestAnimationNew::CellPosition(int32_t cell) {
  ReserveCells(cell + 1);
  const RectTransform* placed = layout ? layout->GetTransformForIndex(cell) : nullptr;
  if (!placed || !itemRoot) return PAUSE_SPOT;
  const auto corners = placed->WorldCorners();
  const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
  return Vec2(itemRoot->GetTransform().InverseTransformPoint(centre));
}

void ChestAnimationNew::EndChestAnimation() {
  if (ended) return;
  ended = true;
  // The next scene is made before this one goes, so the controller never sees no opening in between.
  ChestAnimationNew* next = ChestController::OpenNextPendingChest(true);
  if (next) {
    next->Callback.insert(next->Callback.end(), Callback.begin(), Callback.end());
  } else {
    for (const auto& callback : Callback) callback();
    GameData::Instance()->ReturningFromChestAnimation();
  }
  Destroy(Object());
}

GameObject& BuildChestOpenScene(const ChestEntity& chest) {
  GameObject& root = kit::MakeCanvas("ChestOpenScene", ChestAnimationNew::CanvasOrder);
  GameObject& backdrop = kit::MakePart(root, "ChestTap");
  RectOf(backdrop).Fill();
  backdrop.AddComponent<Image>().SetColor(Theme::Of(Tone::Ink).WithAlpha(0.88f));
  ChestAnimationNew& animation = BuildChestStages(root, chest);
  auto& button = backdrop.AddComponent<Button>();
  button.OnClick += {&animation, &ChestAnimationNew::OpenChest};
  return root;
}

ChestAnimationNew& BuildChestStages(GameObject& root, const ChestEntity& chest) {
  // The whole screen dims and takes the taps, but sideways the chest stands over the wall, not over the menus. The
  // scene is laid out for an upright screen's height, so sideways, where the canvas is only as tall as an upright one
  // is wide, the stages shrink to fit the card in that height and the wall's width.
  const bool landscape = Input::IsLandscape();
  const float left = landscape ? Theme::LandscapeMenuShare : 0;
  const Vec2 screen = Canvases::ScreenSize();
  const float wallUnits = screen.y > 0 ? SHORT_SIDE * screen.x / screen.y * (1 - left) : 0;
  const auto stage = [&root, left, landscape, wallUnits](std::string name) -> GameObject& {
    GameObject& part = kit::MakePart(root, std::move(name));
    RectTransform& rect = RectOf(part);
    if (!landscape) {
      rect.SetAnchors({left, 0}, {1, 1});
      rect.SetOffsetMin(Vec2(0));
      rect.SetOffsetMax(Vec2(0));
      return part;
    }
    const float fit = std::min(SHORT_SIDE / STAGE_HEIGHT, wallUnits / PANEL_SIZE.x);
    rect.SetAnchors({(1 + left) / 2, 0.5f}, {(1 + left) / 2, 0.5f});
    rect.SetSizeDelta({wallUnits / fit, STAGE_HEIGHT});
    part.GetTransform().SetLocalScale(Vec3(fit, fit, 1));
    return part;
  };
  GameObject& chestStage = stage("ChestStage");
  // An opaque card under the name, the chest and the whole grid, so that nothing of the screen below shows through
  // where the rewards land.
  GameObject& panelObject = kit::MakePart(chestStage, "ChestPanel");
  RectOf(panelObject).Place(Vec2(0.5f), PANEL_SIZE, PANEL_SPOT);
  Image& panel = panelObject.AddComponent<Image>();
  Theme::Paint(panel, Theme::Rounded(), Theme::Of(Tone::Panel));
  panel.SetRaycastTarget(false);
  GameObject& glow = kit::MakePart(chestStage, "ChestGlow");
  RectOf(glow).Place(Vec2(0.5f), Vec2(360), CHEST_SPOT);
  Image& halo = glow.AddComponent<Image>();
  Theme::Paint(halo, Theme::Disc(), Theme::Of(Tone::Runic).WithAlpha(0.22f));
  // Stretched whole, the disc stays round at any size; sliced, it would be a square with rounded corners.
  halo.SetType(Image::Type::Simple);
  halo.SetRaycastTarget(false);
  Label& name = kit::MakeLabel(chestStage, "ChestName", chest.NameKey(), Theme::OnWorld(TextRole::Title, Tone::Picks));
  RectOf(name.Object()).Place(Vec2(0.5f, 1), Vec2(500, 50), Vec2(0, -120));
  GameObject& chestObject = kit::MakePart(chestStage, "Chest");
  RectOf(chestObject).Place(Vec2(0.5f), Vec2(240), CHEST_SPOT);
  Image& picture = chestObject.AddComponent<Image>();
  picture.SetSprite(kit::PictureOf(chest.chestSprite.Name()));
  picture.SetPreserveAspect(true);
  picture.SetRaycastTarget(false);
  GameObject& fadeObject = kit::MakePart(root, "Fade");
  RectOf(fadeObject).Fill();
  Image& fade = fadeObject.AddComponent<Image>();
  fade.SetColor(Theme::Of(Tone::Ink).WithAlpha(0));
  fade.SetRaycastTarget(false);
  GameObject& rewardStage = stage("RewardStage");
  UIGridLayout& grid = BuildRewardGrid(rewardStage);
  GameObject& items = kit::MakePart(rewardStage, "Rewards");
  RectOf(items).Fill();
  Label& hint =
      kit::MakeLabel(rewardStage, "TapToOpenChestTut", "CHEST_OPEN/TAP_TO_OPEN", Theme::OnWorld(TextRole::Heading));
  RectOf(hint.Object()).Place(Vec2(0.5f, 0), Vec2(500, 40), Vec2(0, 140));
  auto& animation = root.AddComponent<ChestAnimationNew>();
  animation.Wire(chestObject, items, fade, hint.Object(), grid);
  return animation;
}
