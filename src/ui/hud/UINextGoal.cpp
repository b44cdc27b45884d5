#include "ui/hud/UINextGoal.h"

#include <algorithm>
#include <cmath>

#include "activities/picksync/ui/UIBlockSyncTab.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/chests/ui/UIChestDiscover.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/text/TextLayout.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/BiomeCosts.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "progression/prestige/PrestigeController.h"
#include "ui/GUIUtil.h"
#include "ui/UIScreenManager.h"
#include "ui/UITabbedWindow.h"
#include "ui/behaviours/UIGenericBehaviours.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Bar.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Toast.h"

namespace {

/// The map's tabs where the goals are met, and the items' tab of the pickaxes.
constexpr int BIOMES_TAB = 0, PRESTIGE_TAB = 2, PICKAXES_TAB = 1;
constexpr const char* MAP_SCREEN = "BiomeScreen";
constexpr const char* ITEMS_SCREEN = "InventoryMenu";
/// Seconds between two readings of the goal: counts move with every block, but need not be read every frame.
constexpr float READ_EVERY = 0.25f;
/// As tall as two short lines.
constexpr float HEIGHT = 58;
/// The glow of a goal that can be met: its faintest alpha and the seconds of one way of its pulse.
constexpr float READY_GLOW_LEAST = 0.3f, READY_GLOW_SECONDS = 0.7f;
/// The arrow that stands in the place of the picture of a goal that can be met: its side and its swing.
constexpr float READY_ARROW_SIDE = 18, READY_ARROW_SWING = 6;
/// The block-sync panel, which hangs from the header on the same side.
constexpr std::string_view BLOCK_SYNC_PANEL = "BlockSyncArea/BlockSyncPanel";

/// What is held out of what is asked, the latter as a price is shown where it is paid (rounded up), and what is held
/// as the header shows it (rounded down): short of the price the count never reads as met. Met, it never reads as short
/// either: where the two round to the same figure the count shows that figure twice.
std::string Count(double have, double need) {
  const double held = std::floor(std::max(0.0, have));
  const std::string whole = GUIUtil::Price(need);
  if (held >= need && GUIUtil::Price(held) == whole) return whole + " / " + whole;
  return GUIUtil::AmountBeside(held, need) + " / " + whole;
}

/// The level the pickaxe in hand waits for, once the player can pay for it. Each prestige opens one more level to
/// every pickaxe, and a pickaxe short of its top level digs at a sliver of its strength: until it is upgraded the
/// wall hardly gives, so this goal comes before any other. False when the pickaxe in hand is at its top (or borrows
/// its stats, as a vanity one does), or while its price is out of reach, which may need blocks of a biome not yet
/// open: the biome is the goal then.
bool PickaxeGoal(UINextGoal::Goal& goal) {
  const PickaxeData* pickaxe = PickaxeController::ActivePickaxe();
  if (!pickaxe || pickaxe->isVanity || pickaxe->isCustomPickaxe || !PickaxeController::IsUpgradableNow(*pickaxe)) {
    return false;
  }
  double have = 0, need = 0;
  if (PickaxeController::CanUpgradeWithPicks(*pickaxe)) {
    have = GameData::IsAlive() ? GameData::Instance()->currentPicks() : 0;
    need = PickaxeController::PickUpgradeCost(*pickaxe);
    goal.number = Count(have, need);
    goal.name = Terms::Get("GOAL/PicksHeld");
    goal.count = Terms::Get("GOAL/Picks", {{"NUM", goal.number}});
    goal.picture = "ui/picks";
  } else {
    const BlockData* block = PickaxeController::GetPurchaseBlock(*pickaxe);
    if (!block) return false;
    have = static_cast<double>(GameData::GetInventoryCount(*block));
    need = PickaxeController::GetBlockCost(*pickaxe);
    goal.number = Count(have, need);
    goal.block = block->NameLocalized();
    goal.name = Terms::Get("GOAL/Held", {{"BLOCK", goal.block}});
    goal.count = Terms::Get("GOAL/Blocks", {{"NUM", goal.number}, {"BLOCK", goal.block}});
    goal.picture = block->Icon.Name();
  }
  if (!(need > 0) || !std::isfinite(need) || have < need) return false;
  goal.title = Terms::Get("GOAL/PickaxeReady");
  goal.done = 1;
  goal.screen = ITEMS_SCREEN;
  goal.tab = PICKAXES_TAB;
  return true;
}

/// The height the card's column of lines asks for now: its padding, and each line in sight with the gaps between.
float NeededHeight(const GameObject& card) {
  const auto* column = card.GetComponent<LinearLayoutGroup>();
  if (!column) return Layout::Sizes(card, 1).preferred;
  float height = static_cast<float>(column->GetPadding().top + column->GetPadding().bottom);
  int lines = 0;
  for (const GameObject* line : card.Children()) {
    if (!line->ActiveSelf()) continue;
    if (const auto* element = line->GetComponent<LayoutElement>(); element && element->IgnoreLayout()) continue;
    height += Layout::Sizes(*line, 1).preferred + (lines++ > 0 ? column->Spacing() : 0.0f);
  }
  return height;
}

}  // namespace

UINextGoal::Goal UINextGoal::Current() {
  Goal goal;
  if (PickaxeGoal(goal)) return goal;
  if (!BiomeController::IsAlive()) return goal;
  BiomeController& biomes = *BiomeController::Instance();
  const BiomeData* next = biomes.GetNextBiomeToUnlock();
  if (next && next != BiomeController::TopBiomeUnlocked() && next->CanGetBlocksFromIt() && next->hasBiomeCost) {
    const BiomeCosts::Price price = BiomeCosts::ScaledBiomeCost(*next);
    if (price.block && price.amount > 0) {
      const Biome* biome = biomes.GetBiome(next);
      const std::string name = biome ? biome->GetBiomeNameTranslated() : next->NameLocalized();
      const auto have = static_cast<double>(BiomeCosts::Have(*price.block));
      const auto need = static_cast<double>(price.amount);
      goal.title = Terms::Get(have >= need ? "GOAL/BiomeReady" : "GOAL/Biome", {{"NAME", name}});
      // The price is paid from the blocks held, which gear spends too: the count says so, or a purchase would seem to
      // set the goal back for no reason.
      goal.number = Count(have, need);
      goal.block = price.block->NameLocalized();
      goal.name = Terms::Get("GOAL/Held", {{"BLOCK", goal.block}});
      goal.count = Terms::Get("GOAL/Blocks", {{"NUM", goal.number}, {"BLOCK", goal.block}});
      goal.picture = price.block->Icon.Name();
      goal.done = static_cast<float>(std::clamp(have / need, 0.0, 1.0));
      goal.screen = MAP_SCREEN;
      goal.tab = BIOMES_TAB;
      return goal;
    }
  }
  if (!PrestigeController::IsAlive()) return goal;
  PrestigeController& prestige = *PrestigeController::Instance();
  if (!prestige.CanPrestigeBiomeRequirement()) return goal;
  // The price moves with the income it is reckoned from: it is read now, as the map reads it.
  const double cost = prestige.PriceNow();
  const double have = GameData::IsAlive() ? GameData::Instance()->currentPicks() : 0;
  if (cost <= 0) return goal;
  goal.title = Terms::Get(have >= cost ? "GOAL/PrestigeReady" : "GOAL/Prestige",
                          {{"LEVEL", std::to_string(PrestigeController::Level() + 1)}});
  goal.number = Count(have, cost);
  // Late counts of picks are long ("359.9 K / 7 M"): what is counted takes its own line, as blocks do, so that the
  // bar holds the bare count at its own size rather than shrink it to fit the unit beside it.
  goal.name = Terms::Get("GOAL/PicksHeld");
  goal.count = Terms::Get("GOAL/Picks", {{"NUM", goal.number}});
  goal.picture = "ui/picks";
  goal.done = static_cast<float>(std::clamp(have / cost, 0.0, 1.0));
  goal.screen = MAP_SCREEN;
  goal.tab = PRESTIGE_TAB;
  return goal;
}

void UINextGoal::OpenMap() {
  kit::PlayClick();
  UIScreenManager& screens = *UIScreenManager::Instance();
  const Goal goal = Current();
  if (goal.screen.empty()) return;
  screens.Show(goal.screen);
  if (auto* window = screens.GetActiveScreen<UITabbedWindow>()) window->ShowTabIndex(goal.tab);
  // The count is of blocks held, which gear spends too: the map says so, and where more of them come from.
  UIScreen* map = goal.screen == MAP_SCREEN ? screens.GetActiveScreen(MAP_SCREEN) : nullptr;
  if (map && goal.done < 1 && !goal.block.empty()) {
    kit::ShowToast(map->Object().Root(), kit::Words("GOAL/WhereFrom", {{"BLOCK", goal.block}}), &map->Object());
  }
}

void UINextGoal::Awake() {
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->OnScreenShow += {this, &UINextGoal::OnScreenShown};
}

void UINextGoal::OnDestroy() {
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->OnScreenShow -= {this, &UINextGoal::OnScreenShown};
}

void UINextGoal::OnScreenShown(std::string screen) {
  const Goal goal = Current();
  if (goal.screen != screen || goal.done < 1) return;
  // Shown again while up, a menu closes in portrait: it is then not turned.
  auto* window = dynamic_cast<UITabbedWindow*>(UIScreenManager::Instance()->GetActiveScreen(screen));
  if (window && window->IsShowing() && window->LastIndex() != goal.tab) window->ShowTabIndex(goal.tab);
}

void UINextGoal::Build(GameObject& canvas) {
  GameObject& holder = kit::MakePart(canvas, "NextGoal");
  auto& goal = holder.AddComponent<UINextGoal>();
  instance = goal;
  GameObject& shown = kit::MakePart(holder, "Goal");
  RectOf(shown).Fill();
  Theme::Paint(shown.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Panel).WithAlpha(0.92f));
  Button& tap = shown.AddComponent<Button>();
  tap.OnClick += {goal, &UINextGoal::OpenMap};
  goal.content = shown;
  shown.AddComponent<kit::KeptInSight>();
  // The goal over a line of its picture and a bar that carries the count, so that it fits a narrow corner.
  auto lines = kit::Column(shown);
  // The card's own inset at its sides, as every card's, and half of it above and below, where two short lines must
  // still fit the corner: no word runs up to its edge.
  if (auto* column = shown.GetComponent<LinearLayoutGroup>()) {
    constexpr int side = static_cast<int>(Theme::Inset / 2), end = static_cast<int>(Theme::Inset / 2);
    column->SetPadding({.left = side, .right = side, .top = end, .bottom = end});
  }
  goal.title = lines.Caption(kit::Literal(""), Tone::Text);
  goal.nameLine = lines.Caption(kit::Literal(""), Tone::Text);
  goal.nameLine->Object().SetActive(false);
  auto progress = lines.Row();
  goal.picture = progress.Picture("", Theme::IconSize * 0.4f);
  goal.bar = progress.Bar(Tone::Picks);
  BuildReadyMark(goal, shown);
  shown.SetActive(false);
}

void UINextGoal::ShowCount(const Goal& goal) {
  if (!bar) return;
  // Always on a line of its own: where it shared the bar only while it fitted, the caption changed its form as the
  // count grew.
  const bool named = nameLine && !goal.name.empty();
  const std::string& onBar = named ? goal.number : goal.count;
  if (onBar != shownCount) {
    shownCount = onBar;
    bar->SetText(kit::Literal(onBar));
  }
  if (!nameLine) return;
  if (nameLine->Object().ActiveSelf() != named) nameLine->Object().SetActive(named);
  if (named && nameLine->Text() != goal.name) kit::Literal(goal.name).ShowOn(*nameLine);
}

void UINextGoal::BuildReadyMark(UINextGoal& goal, GameObject& card) {
  // A goal the player can meet now glows, and an arrow swings in the place of its picture, asking for the tap that
  // opens the map where it is met.
  GameObject& ready = kit::MakePart(card, "Ready");
  ready.AddComponent<LayoutElement>().SetIgnoreLayout(true);
  RectOf(ready).Fill();
  auto& glowGroup = ready.AddComponent<CanvasGroup>();
  glowGroup.SetBlocksRaycasts(false);
  Image& ring = ready.AddComponent<Image>();
  Theme::Paint(ring, Theme::Ring(), Theme::Of(Tone::Go));
  ring.SetRaycastTarget(false);
  auto& glow = ready.AddComponent<UISimpleAlphaLoop>();
  glow.FadeGroup = glowGroup;
  glow.FadeMinValue = READY_GLOW_LEAST;
  glow.FadeDuration = READY_GLOW_SECONDS;

  Image& picture = *goal.picture;
  Image& arrow = kit::MakePicture(picture.Object(), "ui/arrow");
  arrow.Object().SetName("Arrow");
  arrow.SetRaycastTarget(false);
  RectOf(arrow.Object()).Place(Vec2(0.5f), Vec2(READY_ARROW_SIDE), {-READY_ARROW_SWING / 2, 0});
  auto& swing = arrow.Object().AddComponent<UIOscillateSprite>();
  swing.RectToMove = RectOf(arrow.Object());
  swing.distance = READY_ARROW_SWING;
  arrow.Object().SetActive(false);

  auto& mark = card.AddComponent<UISetActive>();
  mark.target = ready;
  mark.withDelegate = true;
  const Ref<Image> icon = picture;
  const Ref<GameObject> pointer = arrow.Object();
  const auto point = [icon, pointer](bool on) {
    if (pointer) pointer->SetActive(on);
    if (icon) icon->SetColor(on ? Color(1, 1, 1, 0) : Color::White);
  };
  mark.onActivate += {goal, [point] { point(true); }};
  mark.onDeactivate += {goal, [point] { point(false); }};
  goal.readyMark = mark;
  ready.SetActive(false);
}

GameObject* UINextGoal::ShownCard() {
  GameObject* card = instance && instance->content ? instance->content.Get() : nullptr;
  return card && card->ActiveInHierarchy() ? card : nullptr;
}

RectTransform* UINextGoal::Column() { return instance ? &RectOf(instance->Object()) : nullptr; }

void UINextGoal::Place(bool visible) {
  // At the right of the wall, under the block-sync panel's pull tab (beside the header in landscape), clear of the
  // power meter and the quest tracker on the left and of the wall's middle, where the taps go.
  // It starts a gap beyond the tracker's open panel, which hangs from the wall's left edge.
  const bool landscape = Input::IsLandscape();
  RectTransform& rect = RectOf(Object());
  const float inset = UIChestDiscover::PanelWidth + Theme::Gap;
  rect.SetAnchors(Vec2(landscape ? Theme::LandscapeMenuShare : 0, 1), Vec2(landscape ? 0.99f : 0.98f, 1));
  rect.SetPivot(Vec2(0.5f, 1));
  // A title too long for one line in a narrow corner takes a second one: the card grows down to hold it.
  // Added up from its lines, which measure their words afresh, rather than read from the card's own layout, which
  // last measured them when it was laid out: a card shown again after a fight holds other words than it held then.
  const float needed = content ? NeededHeight(*content) : 0;
  rect.SetSizeDelta({-inset, std::max(HEIGHT, needed)});
  if (!blockSyncPanel && blockSyncSearchFrames++ % 30 == 0) {
    if (GameObject* found = GameObject::FindAnywhere(BLOCK_SYNC_PANEL)) blockSyncPanel = *found;
  }
  const float panel = blockSyncPanel && blockSyncPanel->ActiveInHierarchy()
                          ? std::max(0.0f, RectOf(*blockSyncPanel).LocalRect().height)
                          : 0.0f;
  const float top = landscape ? Theme::Gap + panel : Theme::HeaderHeight + std::max(panel, Theme::Gap);
  rect.SetAnchoredPosition({inset / 2, -(top + Theme::Gap / 2)});
  if (content && content->ActiveSelf() != visible) content->SetActive(visible);
}

void UINextGoal::Update() {
  elapsed += static_cast<float>(Time::UnscaledDeltaTime());
  const bool fight = BossControllerNew::IsAlive() && BossControllerNew::Instance()->BossActive();
  // The block-sync panel pulls down over the same spot; open, it is what the player is using.
  const bool panelOpen = UIBlockSyncTab::IsAlive() && UIBlockSyncTab::Instance()->IsOpen();
  const bool wall = UIHUDController::WallInView() && !fight && !panelOpen;
  if (!wall) {
    Place(false);
    return;
  }
  if (elapsed < READ_EVERY && content && content->ActiveSelf()) return;
  elapsed = 0;
  const Goal goal = Current();
  Place(!goal.title.empty());
  if (goal.title.empty()) return;
  if (title && title->Text() != goal.title) kit::Literal(goal.title).ShowOn(*title);
  ShowCount(goal);
  if (bar) bar->SetValue(goal.done);
  if (readyMark && readyMark->target && readyMark->target->ActiveSelf() != (goal.done >= 1)) {
    if (goal.done >= 1) {
      readyMark->SetTargetActive();
    } else {
      readyMark->SetTargetDisabled();
    }
  }
  if (picture && goal.picture != shownPicture) {
    shownPicture = goal.picture;
    kit::ShowPicture(*picture, goal.picture);
  }
}
