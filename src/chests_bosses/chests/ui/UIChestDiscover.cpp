#include "chests_bosses/chests/ui/UIChestDiscover.h"

#include <algorithm>

#include "abilities/ui/UIAbilityScreen.h"
#include "activities/picksync/ui/UIBlockSyncTab.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/bosses/ui/BossTimerResetPrompts.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestDiscoverController.h"
#include "chests_bosses/chests/ui/UIChestDiscoverAnimation.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "foundation/Extensions.h"
#include "game/GameBalance.h"
#include "game/GameLogic.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "progression/skills/SkillController.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "tutorials/TutorialController.h"
#include "ui/GUIUtil.h"
#include "ui/UIScreenManager.h"
#include "ui/UITabbedWindow.h"
#include "ui/behaviours/UILayoutBehaviours.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Bar.h"
#include "ui/kit/OneTextSize.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Room.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Toast.h"

namespace {

constexpr float PANEL_WIDTH = UIChestDiscover::PanelWidth;
/// The part of the panel that stays in sight while it is tucked away: the arrow's column, as wide as its buttons
/// (a picture alone, at a thumb's least) and the panel's padding on both sides.
constexpr float TAB_PADDING = 6;
constexpr float TAB_WIDTH = Selectable::MinimumTarget + 2 * TAB_PADDING;
/// Room for "Fight" or a price with its picture on one line.
constexpr float BOSS_BUTTON_WIDTH = 108;
/// The least width of the boss's picture: beside three prices under the countdown, and beside the summon button,
/// where the words beside it take two short lines.
constexpr float BOSS_PICTURE_LEAST = Theme::IconSize * 0.6f;
constexpr float BOSS_PICTURE_BESIDE_BUTTON = Theme::IconSize * 0.66f;
/// Three of them fit under the countdown, still within a thumb's reach: two short prices and the picks, which run
/// to a figure with a suffix.
constexpr float RESET_BUTTON_WIDTH = 60;
constexpr float RESET_PICKS_BUTTON_WIDTH = 92;
constexpr float RESET_BUTTON_HEIGHT = 52;
constexpr float RESET_SPACING = 6;
constexpr float RESET_PICTURE = 22;
/// The quests' tab of the map.
constexpr int QUEST_TAB = 1;
constexpr int CANVAS_ORDER = static_cast<int>(UIScreenManager::ScreenLayer::UnderLayer) + 5;
/// The card itself, not the canvas of the same name that holds it.
constexpr std::string_view BLOCK_SYNC_PANEL = "BlockSyncArea/BlockSyncPanel";

void ShowIf(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// A quest's count says what it counts. Beside the Fight button, where the row is narrow, the word takes a line of its
// own rather than part the count, and the boss keeps its picture's width.
kit::Words UIChestDiscover::BlockCount(int64_t have, int64_t need) {
  return {"QUESTS/TrackCount", {{"NUM", GUIUtil::OutOf(static_cast<double>(have), static_cast<double>(need))}}};
}

// The registry of trackers.

UIChestDiscover* UIChestDiscover::Instance() {
  for (UIChestDiscover* tracker : s_instances) {
    if (tracker->Object().ActiveInHierarchy()) return tracker;
  }
  return _instance;
}

UIChestDiscover* UIChestDiscover::GetInstance(bool landscape) {
  for (UIChestDiscover* tracker : s_instances) {
    if (tracker->IsLandscapeVersion == landscape) return tracker;
  }
  return nullptr;
}

void UIChestDiscover::EnableChestDiscovery() {
  UIChestDiscover* tracker = GetInstance(Input::IsLandscape());
  if (!tracker) tracker = _instance;
  if (!tracker) return;
  tracker->Object().SetActive(true);
  if (auto* canvas = tracker->Object().GetComponent<Canvas>()) canvas->SetEnabled(true);
  tracker->UpdateView();
}

void UIChestDiscover::Awake() {
  _instance = this;
  s_instances.push_back(this);
}

void UIChestDiscover::OnDestroy() {
  if (_instance == this) _instance = nullptr;
  std::erase(s_instances, this);
  Subscribe(false);
  if (TutorialController::IsAlive()) {
    TutorialController::Instance()->OnTutorialStateChange -= {this, &UIChestDiscover::CheckFTE};
  }
}

void UIChestDiscover::Start() {
  if (backgroundTransform) {
    // It starts tucked away, with the arrow in sight, and slides out at once.
    const Vec2 out = RectOf(*backgroundTransform).AnchoredPosition();
    initalPosition = out - Vec2(PANEL_WIDTH - TAB_WIDTH, 0);
    RectOf(*backgroundTransform).SetAnchoredPosition(initalPosition);
  }
  if (TutorialController::IsAlive()) {
    TutorialController::Instance()->OnTutorialStateChange += {this, &UIChestDiscover::CheckFTE};
  }
  CheckFTE();
  Show();
}

void UIChestDiscover::CheckFTE() {
  // A new player meets the tracker with the boss tutorial, not before.
  if (!TutorialController::BossEnabled()) {
    Object().SetActive(false);
    return;
  }
  if (!Object().ActiveSelf()) {
    UIChestDiscover* tracker = GetInstance(Input::IsLandscape());
    (tracker ? tracker : this)->Object().SetActive(true);
  }
  UpdateView();
}

void UIChestDiscover::OnEnable() { StartRoutine(SubscribeNextFrame()); }

Routine UIChestDiscover::SubscribeNextFrame() {
  co_await Wait::NextFrame();
  // The tracker is made during the start-up, before the game has started.
  co_await Wait::Until([] { return !GameLogic::IsAlive() || GameLogic::Instance()->hasAppStarted; });
  Subscribe(true);
  UpdateView();
}

void UIChestDiscover::OnDisable() {
  if (GameLogic::IsQuitting) return;
  Subscribe(false);
}

void UIChestDiscover::Subscribe(bool on) {
  if (on == subscribed) return;
  subscribed = on;
  if (ChestDiscoverController::IsAlive()) {
    ChestDiscoverController& chests = *ChestDiscoverController::Instance();
    chests.OnChestDiscovered -= {this, &UIChestDiscover::OnChestDiscovered};
    chests.OnDiscoverProgress -= {this, &UIChestDiscover::UpdateView};
    chests.OnDiscoverProgressWrongBiome -= {this, &UIChestDiscover::PulseWrongBiome};
    if (on) {
      chests.OnChestDiscovered += {this, &UIChestDiscover::OnChestDiscovered};
      chests.OnDiscoverProgress += {this, &UIChestDiscover::UpdateView};
      chests.OnDiscoverProgressWrongBiome += {this, &UIChestDiscover::PulseWrongBiome};
    }
  }
  if (BossControllerNew::IsAlive()) {
    BossControllerNew& bosses = *BossControllerNew::Instance();
    bosses.OnBossSummonTimerChange -= {this, &UIChestDiscover::UpdateView};
    bosses.OnBossBlockIncrease -= {this, &UIChestDiscover::UpdateView};
    bosses.OnBossProgressWrongBiome -= {this, &UIChestDiscover::PulseWrongBiome};
    // The panel tucked itself away for the fight, and comes back out after it.
    const Callback<BossType, bool> completed = {this, [this](BossType, bool) {
                                                  UpdateView();
                                                  if (!m_shown) Show();
                                                }};
    bosses.OnBossCompleted -= completed;
    const Callback<BossScript&> started = {this, [this](BossScript&) { UpdateView(); }};
    bosses.OnBossStart -= started;
    if (on) {
      bosses.OnBossStart += started;
      bosses.OnBossSummonTimerChange += {this, &UIChestDiscover::UpdateView};
      bosses.OnBossBlockIncrease += {this, &UIChestDiscover::UpdateView};
      bosses.OnBossProgressWrongBiome += {this, &UIChestDiscover::PulseWrongBiome};
      bosses.OnBossCompleted += completed;
    }
  }
  SaveSystem::LoadCompletedEvent -= {this, &UIChestDiscover::UpdateView};
  SkillController::SkillLevelChanged -= {this, &UIChestDiscover::SkillChanged};
  if (on) {
    SaveSystem::LoadCompletedEvent += {this, &UIChestDiscover::UpdateView};
    SkillController::SkillLevelChanged += {this, &UIChestDiscover::SkillChanged};
  }
}

void UIChestDiscover::LateUpdate() {
  if (!backgroundTransform) return;
  // A chest opened or a slot bought elsewhere frees the room that a full meter waits for: its words follow, twice a
  // second.
  if (chestGoalText && chestGoalText->Object().ActiveInHierarchy() && chestRowFrames++ % 30 == 0) UpdateChestRow();
  // In landscape the menus take the left share, so the panel stands at the wall's left edge.
  const float left = Input::IsLandscape() ? Theme::LandscapeMenuShare : 0;
  RectTransform& rect = RectOf(*backgroundTransform);
  if (rect.AnchorMin().x != left) rect.SetAnchors({left, 1}, {left, 1});
  // In portrait both panels hang from the header, so the tracker steps down below the block-sync panel, open or
  // closed: an open one would otherwise cover the boss's Fight button. In landscape that panel rises beside the header,
  // and the tracker keeps a gap below its foot wherever the two share columns of the wall.
  // The scene is searched twice a second at most while the panel is not there.
  if (!blockSyncPanel && blockSyncSearchFrames++ % 30 == 0) {
    if (GameObject* found = GameObject::FindAnywhere(BLOCK_SYNC_PANEL)) blockSyncPanel = *found;
  }
  float below = 0;
  bool underOpenSync = false;
  if (blockSyncPanel && blockSyncPanel->ActiveInHierarchy()) {
    if (Input::IsLandscape()) {
      below = BelowSidewaysPanel(rect);
      // Below a panel that reaches down the wall over its columns the card would run over the ability bar's row at
      // the wall's foot, or off the screen with its words cut after the first line: it steps out of sight until the
      // panel is short enough again.
      const float foot = Hang() + below + rect.LocalRect().height;
      const float abilityRow = Theme::CellSize + 8 + UIAbilityScreen::NameStrip + 2 * Theme::Gap;
      underOpenSync = below > 0 && foot > RectOf(Object()).LocalRect().height - abilityRow;
    } else {
      below = std::max(0.0f, RectOf(*blockSyncPanel).LocalRect().height);
      const auto* sync = blockSyncPanel->GetComponentInParent<UIBlockSyncTab>();
      underOpenSync = sync && sync->IsOpen();
    }
  }
  // Upright the open block-sync panel reaches far down the wall: below it the tracker would stand over the abilities,
  // so it steps out of sight until the panel closes.
  if (underOpenSync != hiddenUnderSync) {
    hiddenUnderSync = underOpenSync;
    UpdateView();
  }
  const float top = -(Hang() + below);
  if (rect.AnchoredPosition().y != top) RectTransformExtensions::SetPosY(rect, top);
}

float UIChestDiscover::Hang() {
  // Upright from the header; sideways the header stands over the menus, and the tracker hangs from the foot of the
  // power meter at the top of the wall, so that the pickaxe's head stays clear below it.
  return Input::IsLandscape() ? Theme::Gap + Theme::IconSize + Theme::Gap : Theme::HeaderHeight + Theme::Gap;
}

float UIChestDiscover::BelowSidewaysPanel(const RectTransform& card) const {
  const float height = card.LocalRect().height;
  const Rect at = kit::ScreenRectOf(card);
  if (height <= 0 || at.height <= 0) return 0;
  // Screen pixels to the tracker's canvas units.
  const float scale = at.height / height;
  const Rect panel = kit::ScreenRectOf(RectOf(*blockSyncPanel));
  // The columns the card covers once it is out, wherever its slide has it now, so that it does not jump as it slides.
  const float left = at.x + (initalPosition.x + PANEL_WIDTH - TAB_WIDTH - card.AnchoredPosition().x) * scale;
  if (panel.x >= left + PANEL_WIDTH * scale || panel.x + panel.width <= left) return 0;
  // Where the card's top would stand hung from the header alone, and how far that is above a gap under the panel.
  const float hung = at.y + at.height + (-Hang() - card.AnchoredPosition().y) * scale;
  return std::max(0.0f, (hung - (panel.y - Theme::Gap * scale)) / scale);
}

// The view.

void UIChestDiscover::UpdateView() {
  // A fight owns the screen: the tracker steps out of its way until the fight is over.
  if (auto* canvas = Object().GetComponent<Canvas>()) {
    canvas->SetEnabled(!hiddenUnderSync &&
                       (!BossControllerNew::IsAlive() || !BossControllerNew::Instance()->BossActive()));
  }
  const UIHUDController* hud = UIHUDController::Instance.Get();
  ShowIf(questTabButton, !hud || !hud->IsMenuDisabled(UIHUDController::Biome));
  UpdateChestRow();
  UpdateBossRow();
}

void UIChestDiscover::UpdateChestRow() {
  // The quest tab writes these flags, so they hold whether or not the map was ever opened.
  const bool tracked = TutorialController::ChestDiscoveryEnabled() && SaveData::Instance().chestQuestTracked;
  ShowIf(chestDiscoverRoot, tracked);
  if (!tracked || !ChestDiscoverController::IsAlive()) return;
  const int32_t goal = ChestDiscoverController::Instance()->wallBrokenRequired();
  const int32_t progress = ChestDiscoverController::wallBrokenProgress();
  if (countText) BlockCount(std::clamp(progress, 0, std::max(goal, 0)), goal).ShowOn(*countText);
  // A full meter waits for a free slot: the quest says so, rather than standing full with nothing happening.
  const bool waiting =
      goal > 0 && progress >= goal && ChestController::IsAlive() && !ChestController::Instance()->CanAddChest();
  if (chestGoalText) {
    const std::string term = waiting ? "QUESTS/TrackChestSlotsFull" : "QUESTS/TrackChest";
    if (chestGoalText->Term() != term) chestGoalText->SetTerm(term);
  }
  if (progressBar)
    progressBar->SetBarFillPercent(goal > 0 ? static_cast<float>(progress) / static_cast<float>(goal) : 0);
}

void UIChestDiscover::UpdateBossRow() {
  if (!BossControllerNew::IsAlive()) return;
  BossControllerNew& bosses = *BossControllerNew::Instance();
  // A fight owns the screen; the row keeps what it showed before.
  if (bosses.BossActive()) return;
  const bool tracked = SaveData::Instance().bossQuestTracked;
  ShowIf(BossDiscoverRoot, tracked);
  const bool waiting = BossControllerNew::bossSummonTimerRemaining() >= 1;
  fightReady = tracked && !waiting && BossControllerNew::blocksForSummon() >= BossControllerNew::BossBlockRequirement();
  MarkFoldedCall();
  if (!tracked) return;
  if (!waiting) {
    const int32_t need = BossControllerNew::BossBlockRequirement();
    const int32_t have = std::min(BossControllerNew::blocksForSummon(), need);
    if (bossCountText) {
      BlockCount(have, need).ShowOn(*bossCountText);
      // Ready, the full bar says the count, and the row's words ("... waits!") leave the boss's picture and the
      // button beside them their room.
      bossCountText->Object().SetActive(have < need);
    }
    // Beside the button the picture keeps the size at which its pixels stand doubled: any less and it is drawn at
    // their own size, a speck beside the words.
    if (BossIcon) {
      BossIcon->Object().GetComponent<LayoutElement>()->SetMinWidth(have == need ? BOSS_PICTURE_BESIDE_BUTTON
                                                                                 : BOSS_PICTURE_LEAST);
    }
    if (bossProgressBar) bossProgressBar->SetValue(need > 0 ? static_cast<float>(have) / static_cast<float>(need) : 1);
    ShowIf(bossProgressIcon, true);
    ShowIf(SummonBossButton, have == need);
    ShowIf(ResetBossTimerRoot, false);
    ShowIf(ResetBossTimerRootPicks, false);
    ShowIf(ResetBossTimerRootSeasonal, false);
    ShowIf(resetBossTimers, false);
    ShowIf(resetCaption, false);
    if (bossProgressBar) bossProgressBar->Object().SetActive(true);
  } else {
    if (bossProgressBar) bossProgressBar->SetValue(0);
    if (bossCountText) {
      kit::Literal(BossControllerNew::GetSummonTimerString()).ShowOn(*bossCountText);
      bossCountText->Object().SetActive(true);
    }
    ShowIf(bossProgressIcon, false);
    ShowIf(SummonBossButton, false);
    if (bossProgressBar) bossProgressBar->Object().SetActive(false);
    ShowIf(resetBossTimers, true);
    ShowIf(resetCaption, true);
    ShowIf(ResetBossTimerRoot, true);
    ShowIf(ResetBossTimerRootPicks, true);
    if (BossIcon) BossIcon->Object().GetComponent<LayoutElement>()->SetMinWidth(BOSS_PICTURE_LEAST);
    const bool carrots = BossControllerNew::CarrotResetOffered();
    ShowIf(ResetBossTimerRootSeasonal, carrots);
    if (resetWidths) resetWidths->SetLayoutConfig(carrots ? ThreeResetPrices : TwoResetPrices);
    if (resetPicksPrice) BossTimerResetPrompts::ShowPicksPrice(*resetPicksPrice);
  }
  const BossData* next =
      bosses.BossRotationList.empty() ? nullptr : BossControllerNew::GetBossData(bosses.GetNextBossType());
  // Every boss is fought as the mole for now, so a boss without a picture of its own shows the mole.
  if (BossIcon && next && !next->BossIcon.Name().empty()) BossIcon->SetSprite(kit::PictureOf(next->BossIcon.Name()));
  if (bossGoalText) {
    // Once its blocks are broken the row no longer asks for more: it says the boss waits for the button beside it.
    const bool ready = !waiting && BossControllerNew::blocksForSummon() >= BossControllerNew::BossBlockRequirement();
    const char* term = waiting ? "QUESTS/TrackBossWait" : ready ? "QUESTS/TrackBossReady" : "QUESTS/TrackBoss";
    const kit::Words goal = !next || next->localizedName.empty() ? kit::Words("QUESTS/BossTitle")
                                                                 : kit::Words(term, {{"NAME", next->localizedName}});
    goal.ShowOn(*bossGoalText);
  }
}

// Sliding.

void UIChestDiscover::Slide(Vec2 to, float arrowAngle, bool shownAtEnd) {
  if (!backgroundTransform) return;
  RectTransform& rect = RectOf(*backgroundTransform);
  Tweens::CancelAll(*backgroundTransform);
  Tweens::Value<Vec2>(
      *backgroundTransform, [&rect] { return rect.AnchoredPosition(); },
      [&rect](Vec2 at) { RectTransformExtensions::SetPosX(rect, at.x); }, to, tweenTime)
      .Ease(Ease::OutCirc)
      .OnComplete({this, [this, shownAtEnd] {
                     if (shownAtEnd) m_shown = true;
                     MarkFoldedCall();
                   }});
  if (spinArrow) {
    Transform& arrow = spinArrow->GetTransform();
    Tweens::CancelAll(*spinArrow);
    const float from = arrow.LocalEulerAngles().z;
    Tweens::Number(*spinArrow, from, from + 180, tweenTime, [&arrow](float z) { arrow.SetLocalEulerAngles({0, 0, z}); })
        .Ease(Ease::InOutElastic)
        .OnComplete({this, [this, arrowAngle, shownAtEnd] {
                       if (spinArrow) spinArrow->GetTransform().SetLocalEulerAngles({0, 0, arrowAngle});
                       if (!shownAtEnd) m_shown = false;
                       MarkFoldedCall();
                     }});
  }
}

void UIChestDiscover::MarkFoldedCall() {
  if (foldedCallBadge) foldedCallBadge->SetCount(fightReady && !m_shown ? -1 : 0);
}

void UIChestDiscover::Show() {
  // The arrow points the way the panel will go next: in once it is out.
  const float end = 180;
  Slide(initalPosition + Vec2(PANEL_WIDTH - TAB_WIDTH, 0), end, true);
  UpdateView();
}

void UIChestDiscover::Hide() {
  const float end = 0;
  Slide(initalPosition, end, false);
}

void UIChestDiscover::ToggleShowing() {
  UpdateView();
  if (m_shown) {
    Hide();
  } else {
    Show();
  }
}

// Found chests and the wrong biome.

void UIChestDiscover::OnChestDiscovered(const ChestDiscoveryItem& item) {
  if (!doTweens || (!Enabled() && Object().ActiveInHierarchy())) return;
  const auto award = [item] { UIChestDiscoverAnimation::Present(item); };
  if (m_shown) {
    award();
    UpdateView();
    return;
  }
  Show();
  Invoke({this, &UIChestDiscover::Hide}, stallBeforeHide);
  Invoke({this, award}, tweenTime);
}

void UIChestDiscover::PulseWrongBiome() {
  if (!m_shown) return;
  // The counts pop in the warning colour: breaks here do not count.
  for (const Ref<UIPopColorAnimation>& pop : latestBiomeAnimations) {
    if (pop) pop->DoAnimation();
  }
}

// What the quests and the tab's buttons say when tapped.

kit::Words UIChestDiscover::WhatTheChestQuestAsks() const {
  if (!ChestDiscoverController::IsAlive()) return "QUESTS/TrackChest";
  const int32_t goal = ChestDiscoverController::Instance()->wallBrokenRequired();
  const int32_t left = std::max(0, goal - ChestDiscoverController::wallBrokenProgress());
  if (left == 0) return "QUESTS/TellChestSlotsFull";
  return {"QUESTS/TellChest", {{"NUM", GUIUtil::Amount(left)}}};
}

kit::Words UIChestDiscover::WhatTheBossQuestAsks() const {
  if (!BossControllerNew::IsAlive()) return "QUESTS/BossTitle";
  BossControllerNew& bosses = *BossControllerNew::Instance();
  const BossData* next =
      bosses.BossRotationList.empty() ? nullptr : BossControllerNew::GetBossData(bosses.GetNextBossType());
  const std::string name = next && !next->localizedName.empty() ? next->localizedName : Terms::Get("QUESTS/TheBoss");
  if (BossControllerNew::bossSummonTimerRemaining() >= 1) return {"QUESTS/TellBossWait", {{"NAME", name}}};
  const int32_t left = std::max(0, BossControllerNew::BossBlockRequirement() - BossControllerNew::blocksForSummon());
  if (left == 0) return {"QUESTS/TellBossReady", {{"NAME", name}}};
  return {"QUESTS/TellBoss", {{"NUM", GUIUtil::Amount(left)}, {"NAME", name}}};
}

void UIChestDiscover::TellChestQuest() {
  if (countText) TellBeside(*countText, WhatTheChestQuestAsks());
}

void UIChestDiscover::TellBossQuest() {
  Label* words = bossCountText && bossCountText->Object().ActiveSelf() ? bossCountText.Get() : bossGoalText.Get();
  if (words) TellBeside(*words, WhatTheBossQuestAsks());
}

void UIChestDiscover::TellBeside(Label& count, const kit::Words& words) {
  kit::PlayClick();
  // Off the panel, so that the other quest's count and bar stay in sight while it shows.
  std::vector<Rect> clear;
  if (backgroundTransform) clear.push_back(kit::ScreenRectOf(RectOf(*backgroundTransform)));
  kit::ShowToastBeside(Object().Root(), words, RectOf(count.Object()), std::move(clear));
}

void UIChestDiscover::FoldOrUnfold() {
  // The panel says which way it went before it goes: folded, only the arrow is left to bring it back.
  const bool folding = m_shown;
  ToggleShowing();
  if (GameObject* arrow = spinArrow ? spinArrow->Parent() : nullptr) {
    kit::ShowToastBeside(Object().Root(), folding ? "QUESTS/TellFolded" : "QUESTS/TellUnfolded", RectOf(*arrow));
  }
}

void UIChestDiscover::OpenQuestsAndSaySo() {
  OpenQuestTab();
  if (UIScreen* screen = UIScreenManager::Instance()->GetActiveScreen()) {
    kit::ShowToast(screen->Object().Root(), "QUESTS/TellQuestTab", &screen->Object());
  }
}

// Buttons.

void UIChestDiscover::OpenQuestTab() {
  UIScreenManager& screens = *UIScreenManager::Instance();
  // The map comes in front as its bar button brings it, whatever page stood in the menus' place.
  if (UIHUDController::Instance) {
    UIHUDController::Instance->ShowMenu("BiomeScreen");
  } else {
    screens.Show("BiomeScreen");
  }
  if (auto* window = screens.GetActiveScreen<UITabbedWindow>()) window->ShowTabIndex(QUEST_TAB);
}

void UIChestDiscover::SummonBoss() {
  if (BossControllerNew::bossSummonTimerRemaining() < 1) {
    BossControllerNew::Instance()->SummonBoss();
    Hide();
  } else {
    PromptBossTimerReset();
  }
}

void UIChestDiscover::PromptBossTimerReset() {
  if (BossControllerNew::bossSummonTimerRemaining() < 1) {
    ShowIf(ResetBossTimerRoot, false);
    ShowIf(ResetBossTimerRootPicks, false);
    ShowIf(ResetBossTimerRootSeasonal, false);
    return;
  }
  BossTimerResetPrompts::ForRunic({this, &UIChestDiscover::ResetWait});
}

void UIChestDiscover::PromptBossTimerResetPicks() {
  if (BossControllerNew::bossSummonTimerRemaining() < 1) {
    PromptBossTimerReset();
    return;
  }
  BossTimerResetPrompts::ForPicks({this, &UIChestDiscover::ResetWait});
}

void UIChestDiscover::PromptBossTimerResetCarrots() {
  if (BossControllerNew::bossSummonTimerRemaining() < 1) {
    PromptBossTimerReset();
    return;
  }
  BossTimerResetPrompts::ForCarrots({this, &UIChestDiscover::ResetWait});
}

void UIChestDiscover::ResetWait() {
  BossControllerNew::Instance()->ResetTimer();
  UpdateView();
}

void UIChestDiscover::Build(GameObject& root) {
  // Under the menus and popups, which cover it.
  root.AddComponent<Canvas>().SetSortingOrder(CANVAS_ORDER);
  root.AddComponent<CanvasScaler>().SetReferenceSize({540, 960});
  root.AddComponent<CanvasRaycaster>();
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::Canvas);
  auto& tracker = root.AddComponent<UIChestDiscover>();

  GameObject& panel = kit::MakePart(root, "Panel");
  RectTransform& rect = RectOf(panel);
  rect.SetAnchors({0, 1}, {0, 1});
  rect.SetPivot({0, 1});
  rect.SetSizeDelta({PANEL_WIDTH, 0});
  // Below the pickaxe's power meter, which hangs from the header too.
  rect.SetAnchoredPosition({0, -(Theme::HeaderHeight + Theme::Gap + Theme::IconSize + Theme::Gap)});
  Theme::Paint(panel.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Panel).WithAlpha(0.92f));
  panel.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::Unconstrained,
                                                 ContentSizeFitter::Fit::PreferredSize);
  tracker.backgroundTransform = panel;
  panel.AddComponent<kit::KeptInSight>();
  auto line = kit::Row(panel);
  line.Pad(TAB_PADDING);
  auto quests = line.Column();

  // Each quest says what it asks above its progress, beside its picture, so that a bare count never has to speak for
  // itself; the words stand in the column of the count they caption, centred with it.
  auto chestQuest = quests.Column();
  chestQuest.Object().SetName("ChestQuest");
  auto chest = chestQuest.Row();
  chest.Picture("ui/chests", Theme::IconSize * 0.6f);
  auto chestText = chest.Column();
  tracker.chestGoalText = chestText.Caption("QUESTS/TrackChest");
  tracker.countText = chestText.Caption(kit::Literal(""), Tone::Text);
  tracker.progressBar = UIBarFill::On(chestText.Bar(Tone::Picks));
  // A tap on the quest says what its count counts and what the bar fills towards.
  chestText.Object().SetName("ChestQuestWords");
  chestText.Object().AddComponent<Image>().SetColor(Color::Clear);
  chestText.Object().AddComponent<::Button>().OnClick += {tracker, &UIChestDiscover::TellChestQuest};
  tracker.chestDiscoverRoot = chestQuest.Object();

  auto bossQuest = quests.Column();
  bossQuest.Object().SetName("BossQuest");
  auto boss = bossQuest.Row();
  // The boss at full size where the row has room for it (two prices under the countdown), smaller only where a
  // season's third price or the summon button needs the width.
  tracker.BossIcon = boss.Picture("bosses/mole", Theme::IconSize);
  tracker.BossIcon->Object().GetComponent<LayoutElement>()->SetMinWidth(BOSS_PICTURE_LEAST);
  auto bossText = boss.Column();
  tracker.bossGoalText = bossText.Caption("QUESTS/BossTitle");
  tracker.bossCountText = bossText.Caption(kit::Literal(""), Tone::Text);
  tracker.bossProgressBar = bossText.Bar(Tone::Warning);
  bossText.Object().SetName("BossQuestWords");
  bossText.Object().AddComponent<Image>().SetColor(Color::Clear);
  bossText.Object().AddComponent<::Button>().OnClick += {tracker, &UIChestDiscover::TellBossQuest};
  ::Button& summon = boss.Button("BOSS/SUMMON", {tracker, &UIChestDiscover::SummonBoss}, Tone::Warning);
  summon.Object().SetName("SummonBoss");
  kit::Fix(summon.Object(), {BOSS_BUTTON_WIDTH, -1}, {0, 0});
  tracker.SummonBossButton = summon.Object();
  // During the wait the bar is empty, so the skips take its place under the countdown: the panel grows little and
  // keeps clear of the wall.
  // The prices under the countdown say what they buy.
  tracker.resetCaption = bossText.Caption("QUESTS/SkipWait", Tone::Muted).Object();
  auto resets = bossText.Row();
  resets.Object().SetName("ResetBossTimers");
  // It stretches as the bar did, so that the countdown's column keeps the row's width.
  kit::Fix(resets.Object(), {2 * RESET_BUTTON_WIDTH + RESET_PICKS_BUTTON_WIDTH, RESET_BUTTON_HEIGHT}, {1, 0});
  resets.Object().GetComponent<LinearLayoutGroup>()->SetSpacing(RESET_SPACING);
  tracker.resetBossTimers = resets.Object();
  // The row of prices is as wide as the prices it shows, and leaves the rest of the line to the boss's picture.
  auto& widths = resets.Object().AddComponent<UISetLayoutElementConfig>();
  widths.target = *resets.Object().GetComponent<LayoutElement>();
  const auto across = [](int id, float width) {
    return UISetLayoutElementConfig::UILayoutConfig{
        .layoutID = id, .minWidth = true, .minWidthFloat = width, .prefWidth = true, .preferredWidthFloat = width};
  };
  const float two = RESET_BUTTON_WIDTH + RESET_PICKS_BUTTON_WIDTH + RESET_SPACING;
  widths.layoutConfigs = {across(UIChestDiscover::TwoResetPrices, two),
                          across(UIChestDiscover::ThreeResetPrices, two + RESET_BUTTON_WIDTH + RESET_SPACING)};
  tracker.resetWidths = widths;
  const auto addReset = [&](const std::string& name, void (UIChestDiscover::*prompt)(),
                            float width = RESET_BUTTON_WIDTH) -> kit::PriceButton& {
    kit::PriceButton& reset = resets.PriceButton({}, {tracker, prompt});
    reset.Object().SetName(name);
    kit::Fix(reset.Object(), {width, RESET_BUTTON_HEIGHT}, {0, 0});
    reset.Object().GetComponent<LayoutElement>()->SetMinWidth(width);
    // Narrow buttons: the price keeps one line beside its currency's picture.
    auto& face = *reset.Object().GetComponent<LinearLayoutGroup>();
    face.SetPadding({.left = 4, .right = 4, .top = 0, .bottom = static_cast<int>(Theme::Lip)});
    face.SetSpacing(3);
    // The first part is the currency's picture, the next its amount.
    kit::Fix(reset.Object().Child(0), Vec2(RESET_PICTURE), {0, 0});
    // One line, shrunk (never under the floor) rather than broken, so that "545.5 K" keeps its blank as every other
    // number on screen does. The colour stays the price button's, which says whether it can be paid.
    TextStyle style = reset.Amount().Style();
    style.wrap = false;
    style.autoSize = true;
    style.maxSize = Theme::Text(TextRole::Number).size;
    reset.Amount().SetStyle(style);
    return reset;
  };
  kit::PriceButton& runic = addReset("ResetBossTimer", &UIChestDiscover::PromptBossTimerReset);
  BossTimerResetPrompts::ShowRunicPrice(runic);
  tracker.ResetBossTimerRoot = runic.Object();
  kit::PriceButton& picks =
      addReset("ResetBossTimerPicks", &UIChestDiscover::PromptBossTimerResetPicks, RESET_PICKS_BUTTON_WIDTH);
  tracker.ResetBossTimerRootPicks = picks.Object();
  tracker.resetPicksPrice = picks;
  kit::PriceButton& carrots = addReset("ResetBossTimerCarrots", &UIChestDiscover::PromptBossTimerResetCarrots);
  BossTimerResetPrompts::ShowCarrotsPrice(carrots);
  tracker.ResetBossTimerRootSeasonal = carrots.Object();
  // The prices side by side read at one size, the one the longest needs. The price in picks follows the countdown:
  // the row keeps its size rather than change from one second to the next.
  auto& steady = resets.Object().AddComponent<kit::OneTextSize>();
  steady.KeepSteady();
  for (kit::PriceButton* reset : {&runic, &picks, &carrots}) steady.Add(reset->Amount());
  tracker.BossDiscoverRoot = bossQuest.Object();

  // The tab's buttons show a picture alone, so that they keep to their column and the quests beside them keep theirs.
  auto tab = line.Column();
  kit::Fix(tab.Object(), {TAB_WIDTH - 2 * TAB_PADDING, -1}, {0, 0});
  ::Button& arrow = tab.Button(kit::Literal(""), {tracker, &UIChestDiscover::FoldOrUnfold}, Tone::Card, "ui/arrow");
  arrow.Object().SetName("ToggleTracker");
  kit::PictureAlone(arrow);
  tracker.spinArrow = arrow.Object().Child(0);
  // Folded, the panel keeps only this tab: a fight waiting for its tap shows here as a dot.
  tracker.foldedCallBadge = kit::AddBadge(arrow.Object());
  ::Button& quest = tab.Button(kit::Literal(""), {tracker, &UIChestDiscover::OpenQuestsAndSaySo}, Tone::Card, "ui/map");
  quest.Object().SetName("QuestTab");
  // It opens the map as the bar's button does, and a lesson holds it off only while it holds that one off.
  quest.Object().AddComponent<kit::OpensBarMenu>().screen = "BiomeScreen";
  kit::PictureAlone(quest);
  tracker.questTabButton = quest.Object();

  for (Label* count : {tracker.countText.Get(), tracker.bossCountText.Get()}) {
    auto& pop = count->Object().AddComponent<UIPopColorAnimation>();
    pop.WithColor = true;
    pop.PopText = *count;
    pop.PopColor = Theme::Of(Tone::Warning);
    tracker.latestBiomeAnimations.emplace_back(pop);
  }
}
