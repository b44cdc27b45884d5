#include "chests_bosses/chests/ui/ChestAnimationNew.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>

#include "abilities/Ability.h"
#include "abilities/ui/UIBlockDiscoveryPopup.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestData.h"
#include "chests_bosses/chests/ChestDrops.h"
#include "chests_bosses/chests/ui/UIChestRewardItem.h"
#include "economy/inbox/TunnelmancerInventoryHandler.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/Pointer.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RenderImage.h"
#include "engine/data/Terms.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/RecordsController.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/helpers/ColorHelpers.h"
#include "presentation/helpers/GameHelpers.h"
#include "presentation/particles/ParticleSystems.h"
#include "ui/GUIUtil.h"
#include "ui/UIScreenManager.h"
#include "ui/behaviours/UILayoutBehaviours.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Reward.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Toast.h"
#include "ui/kit/Words.h"
#include "ui/widgets/UIGridLayout.h"

namespace {

/// Where each part stands on the card, in units from its centre. Upright the chest stands above the grid; sideways
/// it stands in a column at the left with the grid beside it. A reward pauses over the open chest to be admired, at
/// its largest still clear of the name above and the grid below.
struct Arrangement {
  Vec2 size;
  Vec2 name, nameSize;
  Vec2 chest;
  Vec2 pause;
  /// The top centre of the grid.
  Vec2 gridTop;
  Vec2 hint, hintSize;
  Vec2 reveal;
  /// The chest's own part of the card, which the blocks that burst out of it keep to: under the name and over the
  /// words and the button under the chest, upright over the grid and sideways short of the grid beside it. They fall
  /// out of sight there rather than tumble across what the player reads or taps.
  Rect burst;
};

constexpr Arrangement UPRIGHT{
    .size = {520, 960},
    .name = {0, 448},
    .nameSize = {480, 56},
    .chest = {0, 265},
    .pause = {0, 278},
    .gridTop = {0, 70},
    .hint = {0, -370},
    .hintSize = {480, 40},
    .reveal = {0, -440},
};
// Full height both ways up, so that the card covers the header and the bars above and below it.
constexpr Arrangement SIDEWAYS{
    .size = {920, 540},
    .name = {-275, 228},
    .nameSize = {330, 60},
    .chest = {-275, 20},
    .pause = {-275, 32},
    .gridTop = {170, 208},
    .hint = {-275, -165},
    .hintSize = {330, 40},
    .reveal = {-275, -214},
};

constexpr int32_t GRID_COLUMNS = 5;
constexpr int32_t GRID_ROWS = 3;
/// A reward's cell, and the room between cells across and between rows.
constexpr Vec2 GRID_CELL = UIChestRewardItem::CardSize;
constexpr float GRID_GAP = 10, GRID_ROW_GAP = 10;
constexpr float GRID_WIDTH = GRID_COLUMNS * GRID_CELL.x + (GRID_COLUMNS - 1) * GRID_GAP;
/// The chest's width; its height follows its picture.
constexpr float CHEST_WIDTH = 220;
/// How far the lid tips back on its hinge, in degrees.
constexpr float LID_TURN = 14;
/// How large a reward grows at its pause, and a highlighted one.
constexpr float PAUSE_SCALE = 1.7f, HIGHLIGHT_SCALE = 2.0f;
/// A reward leaves the chest this small.
constexpr float START_SCALE = 0.3f;
/// A reward grows to its pause with a spring that overshoots by about a tenth of the way, and wears a halo this far
/// outside its card.
constexpr float GROW_OVERSHOOT = 1.1f, HALO = 5;
/// The light that flashes over everything as the lid flies open.
constexpr float FLASH_ALPHA = 0.7f;
constexpr double FLASH_SECONDS = 0.4;
/// The quiet loop under the scene.
constexpr std::string_view AMBIANCE = "chest_ambiance";
/// The rays behind an open chest, their length and how fast they turn, in degrees a second.
constexpr int RAYS = 8;
constexpr float RAY_LENGTH = 460, RAY_TURN = 24;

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

void FadeTo(Image& image, float alpha, double seconds, Ease ease, double delay = 0) {
  Tweens::Number(image, image.GetColor().a, alpha, seconds,
                 [&image](float at) { image.SetColor(image.GetColor().WithAlpha(at)); })
      .Ease(ease)
      .Delay(delay);
}

/// Rows of cells that the rewards fly into, each centred on the rewards it holds so far, balanced so that no reward
/// is left alone on a row.
UIGridLayout& BuildRewardGrid(GameObject& stage) {
  GameObject& part = kit::MakePart(stage, "RewardGrid");
  RectOf(part).Place(Vec2(0.5f), {GRID_WIDTH, GRID_ROWS * (GRID_CELL.y + GRID_ROW_GAP)});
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
    RectOf(rowObject).SetSizeDelta({GRID_WIDTH, GRID_CELL.y});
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

/// The card laid out for a grid of `items` cells. The grid keeps room for as many rows as it needs and no more:
/// upright, the room of the rows left empty lowers the chest, its rays and the grid towards the middle of the card,
/// the name staying at the top; sideways, the grid stands level with the chest, the chest's column moves in by half
/// the width of the columns left empty, and chest and grid together sit in the middle of the card. Sideways, a chest
/// `alone`, before its first reward has gone to the grid, stands in the middle of the card with its name and hint;
/// upright, its hint stands just under it, and goes under the grid with the first reward sent there.
Arrangement LaidOut(bool sideways, int32_t items, bool alone) {
  Arrangement at = sideways ? SIDEWAYS : UPRIGHT;
  const int32_t rows = std::clamp((items + GRID_COLUMNS - 1) / GRID_COLUMNS, 1, GRID_ROWS);
  // As the grid balances them: one row holds them all, two share them evenly, three are full across.
  const int32_t across = rows == 1 ? items : rows == 2 ? (items + 1) / 2 : GRID_COLUMNS;
  const float emptyRows = static_cast<float>(GRID_ROWS - rows) * (GRID_CELL.y + GRID_ROW_GAP);
  if (!sideways) {
    const Vec2 lower(0, std::min(emptyRows, at.chest.y));
    at.chest -= lower;
    at.pause -= lower;
    at.gridTop -= lower;
    // Until a reward has gone to the grid, the hint stands by the chest, just under a reward paused over it, rather
    // than under the grid's empty rows.
    if (alone) at.hint.y = at.pause.y - GRID_CELL.y * PAUSE_SCALE / 2 - Theme::Gap - at.hintSize.y / 2;
    const float floor = alone ? at.hint.y + at.hintSize.y / 2 : at.gridTop.y;
    at.burst = Rect::FromCorners({-at.size.x / 2, floor}, {at.size.x / 2, at.name.y - at.nameSize.y / 2});
    return at;
  }
  const int32_t filled = std::clamp(across, 1, GRID_COLUMNS);
  const Vec2 inwards(static_cast<float>(GRID_COLUMNS - filled) * (GRID_CELL.x + GRID_GAP) / 2, 0);
  for (Vec2* part : {&at.name, &at.chest, &at.pause, &at.hint, &at.reveal}) *part += inwards;
  at.gridTop -= Vec2(0, emptyRows / 2);
  // From the chest's left edge to the last filled column, the two stand in the middle of the card, however many
  // columns the rewards fill; the name and the hint above and below the chest keep inside the card.
  const float used = static_cast<float>(filled) * GRID_CELL.x + static_cast<float>(filled - 1) * GRID_GAP;
  const float left = at.chest.x - CHEST_WIDTH / 2, right = at.gridTop.x + used / 2;
  const Vec2 centring(-(left + right) / 2, 0);
  for (Vec2* part : {&at.name, &at.chest, &at.pause, &at.hint, &at.reveal, &at.gridTop}) *part += centring;
  if (alone) {
    for (Vec2* part : {&at.name, &at.chest, &at.pause, &at.hint, &at.reveal}) part->x = 0;
  }
  at.nameSize.x = std::min(at.nameSize.x, at.size.x - 2 * std::abs(at.name.x));
  at.hintSize.x = std::min(at.hintSize.x, at.size.x - 2 * std::abs(at.hint.x));
  // Alone, the chest has the card's width; beside the grid, the card's left up to a gap short of the grid.
  const float edge = alone ? at.size.x / 2 : at.gridTop.x - used / 2 - GRID_GAP;
  at.burst = Rect::FromCorners({-at.size.x / 2, at.hint.y + at.hintSize.y / 2}, {edge, at.name.y - at.nameSize.y / 2});
  return at;
}

Arrangement LaidOut(bool sideways, int32_t items, const UIGridLayout* grid, bool alone) {
  return LaidOut(sideways, std::max(items, grid ? grid->Count() : 0), alone);
}

/// Where a highlighted reward waits: lower than the others, as it is larger, but upright never so low that at the top
/// of its spring, halo and all, it reaches the grid's top row.
Vec2 HighlightPause(const Arrangement& at, bool sideways) {
  Vec2 pause = at.pause - Vec2(0, GRID_CELL.y / 2);
  if (sideways) return pause;
  const float peak = START_SCALE + (HIGHLIGHT_SCALE - START_SCALE) * GROW_OVERSHOOT;
  pause.y = std::max(pause.y, at.gridTop.y + Theme::Gap + (GRID_CELL.y / 2 + HALO) * peak);
  return pause;
}

}  // namespace

void ChestAnimationNew::Wire(const Parts& wired) { parts = wired; }

void ChestAnimationNew::Start() {
  AudioManager::Play(AudioLabel::ChestBigEnter, 0.3f);
  if (Sounds::Has(AMBIANCE)) InterruptableAudioSource = AudioManager::GetInterruptableAudioSource();
  if (InterruptableAudioSource) {
    InterruptableAudioSource->SetClip(Sounds::Clip(AMBIANCE));
    InterruptableAudioSource->SetLoop(true);
    InterruptableAudioSource->Play();
  }
  // The pickaxe's power meter waits while the player looks at a chest.
  if (!PickaxePowerController::ProgressDisabledOverride) {
    PickaxePowerController::ProgressDisabledOverride = true;
    powerPaused = true;
  }
  // The record already counts this chest, so the hint shows for the first four chests ever opened.
  newcomer = chainedNewcomer || RecordsController::GetIntRecord(Record::ChestsOpened) <= 4;
  // The hint waits for the chest to land: a chest still falling in cannot be opened.
  if (parts.tapOpenTut) parts.tapOpenTut->SetActive(false);
  ShowRevealAll(false);
  // The scene's canvas has its size only once it is laid out: laid out now, the chest falls in where it lands from
  // the first frame, rather than from the upright card's place on a window turned sideways.
  Canvases::UpdateLayout();
  Arrange(RectOf(Object()).Size());
  if (!parts.body) {
    ChestIntroComplete();
    return;
  }
  RectOf(*parts.body).SetAnchoredPosition(Vec2(0, 700));
  MoveTo(*parts.body, Vec2(0), INTRO_SECONDS, Ease::OutBounce, 0);
  Tweens::Call(*this, INTRO_SECONDS, {this, &ChestAnimationNew::ChestIntroComplete});
}

void ChestAnimationNew::Update() {
  const Vec2 size = RectOf(Object()).Size();
  if (size != arrangedFor) Arrange(size);
}

void ChestAnimationNew::LateUpdate() { ShowBlocks(); }

void ChestAnimationNew::ShowBlocks() {
  if (!blocks || !parts.blocksView) return;
  const Arrangement at = LaidOut(sideways, totalItems, parts.layout.Get(), !gridInUse);
  // The blocks are seen in the chest's part of the card only, so that they never fly over its name or the grid.
  RectOf(parts.blocksView->Object()).Place(Vec2(0.5f), at.burst.Size(), at.burst.Center());
  // Where the chest stands now, also while it moves aside for the grid.
  const Vec2 chest = parts.chest ? RectOf(*parts.chest).AnchoredPosition() : at.chest;
  blocks->ShowIn(*parts.blocksView, at.burst.Size(), chest - at.burst.Center());
}

psChest* ChestAnimationNew::Blocks() {
  if (blocks || blocksMade || ended) return blocks.Get();
  blocksMade = true;
  // One stage at a time: while another scene's stands, this one shows its rewards without blocks.
  GameObject* made = Resources::Instantiate(psChest::TEMPLATE);
  auto* stage = made ? made->GetComponent<psChest>() : nullptr;
  if (!stage || made->IsDoomed()) return nullptr;
  blocks = *stage;
  PaintBlocks();
  // In place before the first cubes leave.
  ShowBlocks();
  return stage;
}

void ChestAnimationNew::PaintBlocks() {
  if (!blocks || blockKinds.empty()) return;
  std::vector<const BlockData*> painted;
  for (size_t index = 0; index < blocks->ChestParticleSystems.size(); ++index) {
    painted.push_back(blockKinds[index % blockKinds.size()]);
  }
  blocks->SetBlockParticleSystems(painted);
}

void ChestAnimationNew::ThrowBlocks(int rate) {
  psChest* stage = Blocks();
  if (!stage) return;
  stage->emissionRate(rate);
  stage->play();
}

void ChestAnimationNew::OnDestroy() {
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->ReleaseModalQueue(Object());
  if (blocks) Destroy(blocks->Object());
  ResumePowerMeter();
  if (AudioSource* ambiance = std::exchange(InterruptableAudioSource, nullptr)) {
    ambiance->Stop();
    AudioManager::ReturnInterruptableAudioSource(ambiance);
  }
}

void ChestAnimationNew::ResumePowerMeter() {
  if (!powerPaused) return;
  powerPaused = false;
  PickaxePowerController::ProgressDisabledOverride = false;
}

void ChestAnimationNew::Arrange(Vec2 size) {
  if (size.x <= 0 || size.y <= 0) return;
  arrangedFor = size;
  sideways = size.x > size.y;
  const Arrangement at = LaidOut(sideways, totalItems, parts.layout.Get(), !gridInUse);
  const float fit = std::min(size.x / at.size.x, size.y / at.size.y);
  for (GameObject* stage : {parts.chestStage.Get(), parts.rewardStage.Get()}) {
    if (!stage) continue;
    RectOf(*stage).Place(Vec2(0.5f), at.size);
    stage->GetTransform().SetLocalScale(Vec3(fit, fit, 1));
  }
  if (parts.panel) RectOf(*parts.panel).Place(Vec2(0.5f), at.size);
  // A move aside for the grid still under way gives way to the new layout.
  for (GameObject* part :
       {parts.chest.Get(), parts.glow.Get(), parts.name.Get(), parts.tapOpenTut.Get(), parts.revealAll.Get()}) {
    if (part) Tweens::CancelAll(RectOf(*part));
  }
  if (parts.name) RectOf(*parts.name).Place(Vec2(0.5f), at.nameSize, at.name);
  if (parts.chest) RectOf(*parts.chest).SetAnchoredPosition(at.chest);
  if (parts.glow) RectOf(*parts.glow).SetAnchoredPosition(at.chest);
  if (parts.layout) RectOf(parts.layout->Object()).SetAnchoredPosition(at.gridTop);
  if (parts.tapOpenTut) RectOf(*parts.tapOpenTut).Place(Vec2(0.5f), at.hintSize, at.hint);
  if (parts.revealAll) RectOf(*parts.revealAll).SetAnchoredPosition(at.reveal);
  if (parts.layoutRebuilder) parts.layoutRebuilder->ForceRebuildTargetLayout();
  // Rewards already sent to the grid follow their cells; the one at its pause follows the chest.
  for (size_t index = 0; index < spawned.size(); ++index) {
    if (!spawned[index]) continue;
    GameObject& item = spawned[index]->Object();
    Tweens::CancelAll(RectOf(item), true);
    const bool paused = &item == m_prevEmit.Get();
    RectOf(item).SetAnchoredPosition(paused ? at.pause - Vec2(0, prevHighlight ? GRID_CELL.y / 2 : 0)
                                            : CellPosition(cells[index]));
  }
}

void ChestAnimationNew::SetupWithChestData(ChestDrops& drops) {
  m_drops = &drops;
  totalItems = drops.numGenereatedItems();
  ReserveCells(totalItems);
  blockKinds.clear();
  for (size_t index = 0; index < drops.generatedBlocks.size(); ++index) {
    const BlockData* block = drops.generatedBlocks[index];
    const bool held = index < drops.blockQuantity.size() && drops.blockQuantity[index] > 0;
    if (block && held && std::ranges::find(blockKinds, block) == blockKinds.end()) blockKinds.push_back(block);
  }
  PaintBlocks();
  // The card already laid out makes room for these rewards; before the scene starts there is nothing to move.
  Arrange(arrangedFor);
}

void ChestAnimationNew::ReserveCells(int32_t count) {
  if (!parts.layout) return;
  UIGridLayout& layout = *parts.layout;
  while (layout.Count() < count) {
    GameObject& cell = kit::MakePart(layout.Object(), "Cell");
    kit::Fix(cell, GRID_CELL, {0, 0});
    layout.AddObject(RectOf(cell), false);
    cell.SetActive(false);
  }
  layout.BalanceRows();
  if (parts.layoutRebuilder) parts.layoutRebuilder->ForceRebuildTargetLayout();
}

bool ChestAnimationNew::OpenCells(int32_t count) {
  UIGridLayout* layout = parts.layout.Get();
  if (!layout) return false;
  bool opened = false;
  for (int32_t index = 0; index < count; ++index) {
    RectTransform* place = layout->GetTransformForIndex(index);
    if (!place || place->Object().ActiveSelf()) continue;
    place->Object().SetActive(true);
    opened = true;
  }
  if (opened && parts.layoutRebuilder) parts.layoutRebuilder->ForceRebuildTargetLayout();
  return opened;
}

void ChestAnimationNew::SpreadLanded(const GameObject& coming) {
  for (size_t index = 0; index < spawned.size() && index < cells.size(); ++index) {
    if (!spawned[index]) continue;
    GameObject& landed = spawned[index]->Object();
    if (&landed == &coming || &landed == m_prevEmit.Get()) continue;
    Tweens::CancelAll(RectOf(landed), true);
    MoveTo(landed, CellPosition(cells[index]), ANIM_SPEED, Ease::OutCubic, 0);
  }
}

bool ChestAnimationNew::OnLaterRow(int32_t cell) {
  ReserveCells(cell + 1);
  UIGridLayout* layout = parts.layout.Get();
  const RectTransform* placed = layout ? layout->GetTransformForIndex(cell) : nullptr;
  return placed && layout->layouts.front() && placed->Object().Parent() != &layout->layouts.front()->Object();
}

void ChestAnimationNew::ChestIntroComplete() {
  IntroComplete = true;
  if (parts.tapOpenTut && !ended && !DropStarted && !OpeningInProgress) parts.tapOpenTut->SetActive(newcomer);
}

void ChestAnimationNew::OpenChest() {
  const double now = Time::RealTime();
  // A press the scene kept away while it came up was a tap all the same: the finger was still going.
  double previous = lastTapAt;
  if (const auto* settle = Object().GetComponent<PressSettle>()) previous = std::max(previous, settle->HeldOffAt());
  const bool afterPause = now - previous >= LEAVING_PAUSE;
  lastTapAt = now;
  if (!IntroComplete || ended) return;
  if (!DropStarted) {
    if (OpeningInProgress) return;
    // A finger that is still tapping as fast as it tapped at what came before (a boss it has just beaten, whose chest
    // this is) has not seen the chest yet: the lid waits for a tap after a pause, as the tap that leaves does.
    if (!afterPause) return;
    // A newcomer who has opened the chest is told that more taps bring more; once all is out, the hint keeps saying
    // how to leave, however many taps come before the one that does.
    if (parts.tapOpenTut && parts.tapOpenTut->ActiveSelf()) {
      if (Label* hint = parts.tapOpenTut->GetComponent<Label>()) hint->SetTerm("CHEST_OPEN/TAP_FOR_MORE");
    }
    OpeningInProgress = true;
    AudioManager::Play(AudioLabel::ChestOpen, 0);
    ThrowLidOpen();
    Tweens::Call(*this, DELAY_BEFORE_START_OPEN_CHEST, {this, &ChestAnimationNew::BeginDrops});
    return;
  }
  if (ShouldContinueToPulse && !IsHighlightDrop) {
    Pulse();
    DropStep();
  }
  if (DropFinished && afterPause) EndChestAnimation();
}

void ChestAnimationNew::RevealAll() {
  if (!DropStarted || !ShouldContinueToPulse || revealing || ended) return;
  revealing = true;
  ShowRevealAll(false);
  RevealNext();
}

void ChestAnimationNew::RevealNext() {
  if (ended || !ShouldContinueToPulse) {
    revealing = false;
    return;
  }
  // A highlighted reward keeps its moment: the rest wait for it as a tap would.
  if (!IsHighlightDrop) {
    Pulse();
    DropStep();
  }
  Tweens::Call(*this, REVEAL_STEP_SECONDS, {this, &ChestAnimationNew::RevealNext});
}

void ChestAnimationNew::ShowRevealAll(bool shown) {
  if (parts.revealAll) parts.revealAll->SetActive(shown);
}

void ChestAnimationNew::BeginDrops() {
  m_currDelayBetweenItems = DELAY_BETWEEN_ITEMS;
  OpeningInProgress = false;
  DropStarted = true;
  DropStep();
}

void ChestAnimationNew::Pulse() {
  if (!parts.body) return;
  GameObject& body = *parts.body;
  body.GetTransform().SetLocalScale(Vec3(1.12f, 0.9f, 1));
  ScaleTo(body, 1, 0.25f, Ease::OutBack, 0);
  ThrowBlocks(0);
}

void ChestAnimationNew::ThrowLidOpen() {
  lidOpen = true;
  if (parts.body) {
    GameObject& body = *parts.body;
    body.GetTransform().SetLocalScale(Vec3(1.2f, 0.82f, 1));
    ScaleTo(body, 1, 0.35f, Ease::OutBack, 0);
  }
  if (parts.lid && parts.chest) {
    // The lid springs up off the chest and tips back on its hinge.
    RectTransform& lid = RectOf(*parts.lid);
    const float height = RectOf(*parts.chest).SizeDelta().y;
    // As high as the room under the name allows, counting the corner that the tip raises.
    const Arrangement at = LaidOut(sideways, totalItems, parts.layout.Get(), !gridInUse);
    const float room = (at.name.y - at.nameSize.y / 2) - (at.chest.y + height / 2) -
                       CHEST_WIDTH / 2 * std::sin(LID_TURN * std::numbers::pi_v<float> / 180);
    const float rise = std::clamp(room, 0.2f * height, 0.34f * height);
    MoveTo(*parts.lid, Vec2(-0.06f * height, rise), LID_SECONDS, Ease::OutBack, 0);
    Transform& turn = parts.lid->GetTransform();
    Tweens::Number(lid, 0, LID_TURN, LID_SECONDS, [&turn](float degrees) {
      turn.SetLocalEulerAngles({0, 0, degrees});
    }).Ease(Ease::OutBack);
  }
  if (parts.inside) {
    parts.inside->SetActive(true);
    if (Image* light = parts.inside->GetComponent<Image>()) {
      light->SetColor(light->GetColor().WithAlpha(0));
      FadeTo(*light, 1, 0.15, Ease::OutCubic);
    }
  }
  if (parts.rays) {
    parts.rays->SetActive(true);
    if (auto* group = parts.rays->GetComponent<CanvasGroup>()) {
      CanvasGroup& rays = *group;
      rays.SetAlpha(0);
      Tweens::Number(rays, 0, 1, 0.5, [&rays](float alpha) { rays.SetAlpha(alpha); }).Ease(Ease::OutCubic);
    }
  }
  if (parts.flash) {
    Image& flash = *parts.flash;
    flash.Object().SetActive(true);
    flash.SetColor(flash.GetColor().WithAlpha(FLASH_ALPHA));
    FadeTo(flash, 0, FLASH_SECONDS, Ease::OutCubic);
  }
  ThrowBlocks(OPEN_BLOCK_RATE);
  // The stage's camera eases in on the cubes as they burst out.
  if (blocks && blocks->chestCamera) {
    if (auto* closeUp = blocks->chestCamera->Object().GetComponent<ChangeSettingPerPlatform>()) closeUp->UpdateChange();
  }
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
    if (!plain || m_currDelayBetweenItems > 0) AudioManager::Play(item->audioLabel, 0);
    EmitDrop(*item, highlight, last);
  }
  // More than one left: one tap can bring them all.
  ShowRevealAll(!last && !revealing && m_drops->numGenereatedItems() >= 2);
  if (parts.tapOpenTut && last) parts.tapOpenTut->SetActive(false);
  if (!last) return;
  ShouldContinueToPulse = false;
  if (!parts.fadeGUIImage) {
    FinishDrops();
    return;
  }
  Image& fade = *parts.fadeGUIImage;
  Tweens::Number(fade, 0, 0.8f, 1, [&fade](float alpha) { fade.SetColor(Theme::Of(Tone::Ink).WithAlpha(alpha)); })
      .Ease(Ease::InCubic)
      .Delay(m_currDelayBetweenItems)
      .OnComplete({this, [this] {
                     FinishDrops();
                     // Under the dimming, the player is told how to leave: nothing else on the result says so, and
                     // the whole screen is the way out.
                     if (!parts.tapOpenTut) return;
                     if (Label* hint = parts.tapOpenTut->GetComponent<Label>()) hint->SetTerm("TUTORIAL/TAP_TO_GO_ON");
                     parts.tapOpenTut->SetActive(true);
                   }});
}

UIChestRewardItem* ChestAnimationNew::TakeNextReward(bool& highlight) {
  ChestDrops& drops = *m_drops;
  GameObject& parent = parts.canvasRoot ? *parts.canvasRoot : Object();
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

void ChestAnimationNew::EmitDrop(UIChestRewardItem& item, bool useStallTime, bool autoScaleOut) {
  spawned.emplace_back(&item);
  const int32_t cell = m_dropIndex++;
  cells.push_back(cell);
  const Arrangement at = LaidOut(sideways, totalItems, parts.layout.Get(), !gridInUse);
  GameObject& object = item.Object();
  RectTransform& rect = RectOf(object);
  rect.SetAnchors(Vec2(0.5f), Vec2(0.5f));
  rect.SetAnchoredPosition(at.chest);
  object.GetTransform().SetLocalScale(Vec3(START_SCALE, START_SCALE, 1));
  const float tweenTime = useStallTime ? ANIM_STALL_SPEED : ANIM_SPEED;
  const Vec2 pause = useStallTime ? HighlightPause(at, sideways) : at.pause;
  MoveTo(object, pause, ANIM_SPEED, Ease::OutExpo, 0);
  ScaleTo(object, useStallTime ? HIGHLIGHT_SCALE : PAUSE_SCALE, 0.8f * tweenTime, Ease::OutBack, 0);
  if (auto* found = object.GetComponent<CanvasGroup>()) {
    CanvasGroup& group = *found;
    group.SetAlpha(0);
    // On the group, not the rectangle: a quick tap that stops the flight to the pause must not stop the fade.
    Tweens::Number(group, 0, 1, ANIM_SPEED * 0.5, [&group](float alpha) { group.SetAlpha(alpha); }).Ease(Ease::OutExpo);
  }
  if (autoScaleOut) {
    SendToGrid(object, cell, 0.8f * tweenTime + ANIM_SPEED);
  } else {
    m_prevEmit = &object;
    prevCell = cell;
    prevHighlight = useStallTime;
  }
  if (!useStallTime) return;
  AudioManager::Play(AudioLabel::ChestRareItem, 0.5f);
  if (parts.rewardStage) Resources::Instantiate(UIConfetti::TEMPLATE, parts.rewardStage.Get());
  IsHighlightDrop = true;
  Tweens::Call(*this, ANIM_HIGHLIGHT_WAIT, {this, [this] { IsHighlightDrop = false; }});
}

void ChestAnimationNew::FinishDrops() {
  DropFinished = true;
  // The chest is empty: the blocks still in the air fall away, and no more come.
  if (blocks) blocks->stop();
}

void ChestAnimationNew::SendToGrid(GameObject& item, int32_t cell, float delay) {
  if (!gridInUse) StandBesideTheGrid();
  ReserveCells(cell + 1);
  const bool spread = OpenCells(cell + 1);
  ScaleTo(item, 1, ANIM_SPEED * 0.5f, Ease::OutCubic, delay);
  MoveTo(item, CellPosition(cell), ANIM_SPEED, Ease::OutExpo, delay);
  if (spread) SpreadLanded(item);
}

void ChestAnimationNew::StandBesideTheGrid() {
  gridInUse = true;
  const Arrangement at = LaidOut(sideways, totalItems, parts.layout.Get(), false);
  // Upright only the hint moves: from beside the chest to under the grid, out of the rewards' way.
  if (!sideways) {
    if (parts.tapOpenTut) MoveTo(*parts.tapOpenTut, at.hint, ANIM_SPEED, Ease::OutCubic, 0);
    return;
  }
  const std::pair<GameObject*, Vec2> moves[] = {{parts.chest.Get(), at.chest},
                                                {parts.glow.Get(), at.chest},
                                                {parts.name.Get(), at.name},
                                                {parts.tapOpenTut.Get(), at.hint},
                                                {parts.revealAll.Get(), at.reveal}};
  for (const auto& [part, to] : moves) {
    if (part) MoveTo(*part, to, ANIM_SPEED, Ease::OutCubic, 0);
  }
  if (parts.name) RectOf(*parts.name).SetSizeDelta(at.nameSize);
  if (parts.tapOpenTut) RectOf(*parts.tapOpenTut).SetSizeDelta(at.hintSize);
}

Vec2 ChestAnimationNew::CellPosition(int32_t cell) {
  ReserveCells(cell + 1);
  OpenCells(cell + 1);
  const RectTransform* placed = parts.layout ? parts.layout->GetTransformForIndex(cell) : nullptr;
  const Arrangement at = LaidOut(sideways, totalItems, parts.layout.Get(), !gridInUse);
  if (!placed || !parts.canvasRoot) return at.pause;
  const auto corners = placed->WorldCorners();
  const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
  return Vec2(parts.canvasRoot->GetTransform().InverseTransformPoint(centre));
}

void ChestAnimationNew::SendRewardsHome() {
  for (const Ref<UIChestRewardItem>& item : spawned) {
    if (!item || item->keptIn.empty()) continue;
    kit::FlyToCounter(RectOf(item->Object()), item->keptIn, item->Picture(), 1);
  }
}

void ChestAnimationNew::MarkAsTwin() {
  followsATwin = true;
  Label* name = parts.name ? parts.name->GetComponent<Label>() : nullptr;
  if (!name || name->Term().empty()) return;
  kit::Words("CHEST_OPEN/TWIN_NAME", {{"NAME", Terms::Get(name->Term())}}).ShowOn(*name);
}

namespace {

/// After a doubled chest: the free slot it came from refilled as it opened, and the player, who saw a chest open
/// twice, is told what the slot holds now and when it opens.
void TellTheFreeSlotsNextChest() {
  if (!ChestController::IsAlive() || !UIHUDController::Instance) return;
  for (const auto& slot : ChestController::Instance()->freeChests()) {
    const ChestEntity* chest = slot ? slot->chestEntity() : nullptr;
    if (!chest) continue;
    const kit::Words words = slot->State() == ChestState::Timer
                                 ? kit::Words("CHEST_OPEN/FREE_SLOT_NEXT",
                                              {{"NAME", chest->NameLocalized()},
                                               {"NUM", GUIUtil::SecondsToTimeCharStringInText(slot->TimeLeft())}})
                                 : kit::Words("CHEST_OPEN/FREE_SLOT_READY", {{"NAME", chest->NameLocalized()}});
    kit::ShowToast(UIHUDController::Instance->Object().Root(), words);
    return;
  }
}

}  // namespace

void ChestAnimationNew::EndChestAnimation() {
  if (ended) return;
  ended = true;
  SendRewardsHome();
  // The rewards leave alone, with no block left in the air behind them.
  if (blocks) blocks->clear();
  // The next scene is made before this one goes, so the controller never sees no opening in between.
  ChestAnimationNew* next = ChestController::OpenNextPendingChest(true);
  if (next) {
    next->Callback.insert(next->Callback.end(), Callback.begin(), Callback.end());
    // The power meter stays paused through the chain. The next chest goes on from this one's taps, so a finger that
    // has not paused since the tap that ended this one does not open it unseen; and a newcomer told how to open this
    // one is told again for the next (the twin a doubling brings, most of all).
    next->powerPaused = powerPaused;
    powerPaused = false;
    next->lastTapAt = lastTapAt;
    next->chainedNewcomer = newcomer;
    next->followsATwin = next->followsATwin || followsATwin;
  } else {
    if (followsATwin) TellTheFreeSlotsNextChest();
    for (const auto& callback : Callback) callback();
    ResumePowerMeter();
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
  // The scene stands over every screen and takes every tap: a popup that came up under it would go unseen, or take the
  // tap meant for the chest. Popups wait for it to end.
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->HoldModalQueue(root);
  // Rewards still flying from the fight or the wall go under it, and those that leave them from now on end there:
  // only what the chest gives crosses it.
  kit::RewardLayer::SinkUnder(ChestAnimationNew::CanvasOrder, root);
  auto& button = backdrop.AddComponent<Button>();
  button.OnClick += {&animation, &ChestAnimationNew::OpenChest};
  // With a keyboard, the space bar taps too.
  auto& key = root.AddComponent<InputHelper>();
  key.KeyCodeToActivate = "space";
  key.OnKeyDownEvent += {&animation, &ChestAnimationNew::OpenChest};
  return root;
}

namespace {

/// One half of the chest's picture: the lid above the seam across its middle, or the base below it.
Image& ChestHalf(GameObject& parent, std::string name, const SpritePtr& picture, bool lid) {
  GameObject& part = kit::MakePart(parent, std::move(name));
  RectOf(part).Fill();
  Image& half = part.AddComponent<Image>();
  half.SetSprite(picture);
  half.SetType(Image::Type::Filled);
  half.SetFillMethod(Image::Fill::Vertical);
  half.SetFillAmount(0.5f);
  half.SetFillFromEnd(lid);
  half.SetRaycastTarget(false);
  return half;
}

Image& Overlay(GameObject& root, std::string name, Color color) {
  GameObject& part = kit::MakePart(root, std::move(name));
  RectOf(part).Fill();
  Image& image = part.AddComponent<Image>();
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

}  // namespace

ChestAnimationNew& BuildChestStages(GameObject& root, const ChestEntity& chest) {
  auto& animation = root.AddComponent<ChestAnimationNew>();
  ChestAnimationNew::Parts made;
  const Color flavour = Color::Parse(chest.flavorColor).value_or(Theme::Of(Tone::Picks));
  // Both stages are the same card; the dimming lies between them, over the chest and under the rewards.
  const auto stage = [&root](std::string name) -> GameObject& {
    GameObject& part = kit::MakePart(root, std::move(name));
    RectOf(part).Place(Vec2(0.5f), UPRIGHT.size);
    return part;
  };
  GameObject& chestStage = stage("ChestStage");
  made.chestStage = chestStage;
  // An opaque card under the name, the chest and the whole grid, so that nothing of the screen below shows through
  // where the rewards land.
  GameObject& panelObject = kit::MakePart(chestStage, "ChestPanel");
  RectOf(panelObject).Place(Vec2(0.5f), UPRIGHT.size);
  Image& panel = panelObject.AddComponent<Image>();
  Theme::Paint(panel, Theme::Rounded(), Theme::Of(Tone::Panel));
  panel.SetRaycastTarget(false);
  made.panel = panelObject;
  GameObject& glow = kit::MakePart(chestStage, "ChestGlow");
  RectOf(glow).Place(Vec2(0.5f), Vec2(360), UPRIGHT.chest);
  Image& halo = glow.AddComponent<Image>();
  Theme::Paint(halo, Theme::Disc(), Theme::Of(Tone::Runic).WithAlpha(0.22f));
  // Stretched whole, the disc stays round at any size; sliced, it would be a square with rounded corners.
  halo.SetType(Image::Type::Simple);
  halo.SetRaycastTarget(false);
  made.glow = glow;
  // Once open, soft rays of the chest's own colour turn slowly behind it.
  GameObject& rays = kit::MakePart(glow, "Rays");
  RectOf(rays).Place(Vec2(0.5f), Vec2(RAY_LENGTH));
  rays.AddComponent<CanvasGroup>().SetAlpha(0);
  // Hidden until the lid opens, so the turn starts with it.
  rays.AddComponent<RotateOverTime>().rotatePerSecond = Vec3(0, 0, RAY_TURN);
  for (int ray = 0; ray < RAYS; ++ray) {
    GameObject& beam = kit::MakePart(rays, "Ray");
    RectOf(beam).Place(Vec2(0.5f), Vec2(38, RAY_LENGTH));
    beam.GetTransform().SetLocalEulerAngles({0, 0, 180.0f * static_cast<float>(ray) / RAYS});
    Image& light = beam.AddComponent<Image>();
    Theme::Paint(light, Theme::Rounded(), flavour.WithAlpha(0.2f));
    light.SetRaycastTarget(false);
  }
  rays.SetActive(false);
  made.rays = rays;
  // The chest in two halves, so that its lid can fly open; the body is what falls in and squashes at each tap.
  const SpritePtr picture = kit::PictureOf(chest.chestSprite.Name());
  const Vec2 pictureSize = picture && picture->Size().x > 0 ? picture->Size() : Vec2(1);
  GameObject& chestObject = kit::MakePart(chestStage, "Chest");
  RectOf(chestObject).Place(Vec2(0.5f), {CHEST_WIDTH, CHEST_WIDTH * pictureSize.y / pictureSize.x}, UPRIGHT.chest);
  made.chest = chestObject;
  GameObject& body = kit::MakePart(chestObject, "Body");
  RectOf(body).Fill();
  made.body = body;
  ChestHalf(body, "Base", picture, false);
  GameObject& inside = kit::MakePart(body, "Inside");
  RectOf(inside).Place(Vec2(0.5f), {CHEST_WIDTH * 0.78f, CHEST_WIDTH * 0.16f});
  Image& light = inside.AddComponent<Image>();
  Theme::Paint(light, Theme::Disc(), Theme::Of(Tone::Picks));
  light.SetType(Image::Type::Simple);
  light.SetRaycastTarget(false);
  inside.SetActive(false);
  made.inside = inside;
  made.lid = ChestHalf(body, "Lid", picture, true).Object();
  made.fadeGUIImage = Overlay(root, "Fade", Theme::Of(Tone::Ink).WithAlpha(0));
  GameObject& rewardStage = stage("RewardStage");
  made.rewardStage = rewardStage;
  made.layout = BuildRewardGrid(rewardStage);
  auto& rebuilder = made.layout->Object().AddComponent<UILayoutRebuilder>();
  rebuilder.target = RectOf(made.layout->Object());
  made.layoutRebuilder = rebuilder;
  // The blocks fly behind the rewards, so that a reward at its pause stays clear to read, and within the chest's
  // part of the card (see `ShowBlocks`).
  GameObject& blocksPart = kit::MakePart(rewardStage, "Blocks");
  RectOf(blocksPart).Place(Vec2(0.5f), UPRIGHT.size);
  RenderImage& blocksView = blocksPart.AddComponent<RenderImage>();
  blocksView.SetRaycastTarget(false);
  made.blocksView = blocksView;
  // The name stands over the chest's part of the card, which the blocks keep to.
  TextStyle nameStyle = Theme::OnWorld(TextRole::Title, Tone::Picks);
  nameStyle.align = TextAlign::Center;
  nameStyle.autoSize = true;
  nameStyle.minSize = Theme::SmallestText + 6;
  nameStyle.maxSize = nameStyle.size;
  Label& name = kit::MakeLabel(rewardStage, "ChestName", chest.NameKey(), nameStyle);
  RectOf(name.Object()).Place(Vec2(0.5f), UPRIGHT.nameSize, UPRIGHT.name);
  made.name = name.Object();
  GameObject& items = kit::MakePart(rewardStage, "Rewards");
  RectOf(items).Fill();
  made.canvasRoot = items;
  TextStyle hintStyle = Theme::OnWorld(TextRole::Heading);
  hintStyle.align = TextAlign::Center;
  // Letters drawn white, so that the colour its breath gives the label is the colour shown.
  hintStyle.color = Color::White;
  Label& hint = kit::MakeLabel(rewardStage, "TapToOpenChestTut", "CHEST_OPEN/TAP_TO_OPEN", hintStyle);
  RectOf(hint.Object()).Place(Vec2(0.5f), UPRIGHT.hintSize, UPRIGHT.hint);
  made.tapOpenTut = hint.Object();
  // The hint breathes from the text's colour to the picks' gold and back, so a newcomer's eye finds it.
  auto& breath = hint.Object().AddComponent<ColorOverTime>();
  breath.textComponent = hint;
  breath.startColor = Theme::Of(Tone::Text);
  breath.endColor = Theme::Of(Tone::Picks);
  breath.rate = 1;
  GameObject& reveal = kit::MakePart(rewardStage, "RevealAll");
  RectOf(reveal).Place(Vec2(0.5f), {240, Theme::ButtonHeight + Theme::Lip}, UPRIGHT.reveal);
  kit::Row(reveal)
      .Button("CHEST_OPEN/OPEN_ALL", {animation, &ChestAnimationNew::RevealAll})
      .Object()
      .SetName("OpenAll");
  made.revealAll = reveal;
  Image& flash = Overlay(root, "Flash", Theme::Of(Tone::Text).WithAlpha(0));
  flash.Object().SetActive(false);
  made.flash = flash;
  animation.Wire(made);
  return animation;
}
