/*
 * Runs the screen a boss rush starts from and the one shown after a lost rush. Opening the rush
 * screen splits on the saved cooldown, then asks for the leaderboard; the answer's version picks
 * the boss order, may reset the best time, and swaps the loading button for the start button.
 * Runic dust or a finished advert sets the cooldown to zero and redraws, which asks for the
 * leaderboard again. Both screens handle adverts alike: block taps, subscribe to the advert
 * events, show the advert, and let its outcome lift the block.
 */
#include "chests_bosses/bosses/ui/UIBossRushScreen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "abilities/AbilityController.h"
#include "abilities/AbilityEntity.h"
#include "abilities/AbilityManagerData.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/bosses/BossScript.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/core/Bitmap.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/GameObject.h"
#include "game/GameBalance.h"
#include "game/RecordsController.h"
#include "online/leaderboards/PFLeaderboard.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "save/SaveData.h"
#include "services/backend/Backend.h"
#include "ui/UISimplePopup.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/widgets/UIPickCost.h"

namespace {

/// Icons for the longest order shown.
constexpr int ICON_COUNT = 6;
// The square an icon may fill; SetupBossIcons scales the longer side of a figure to it.
constexpr float ICON_SIZE = 76;
/// Seconds an icon takes to fade in, and between two icons' starts.
constexpr double ICON_FADE = 1, ICON_STEP = 0.1;

// Compares by identity with the pickaxes named in the controller data. Without a pickaxe or
// without that data the answer is false.
bool IsTimePickaxe(const PickaxeData* pickaxe) {
  const PickaxeControllerData* named = PickaxeControllerData::Instance();
  if (!pickaxe || !named) return false;
  return pickaxe == named->timePickaxe.Get() || pickaxe == named->antiChronosPickaxe.Get() ||
         pickaxe == named->unstablePickaxe.Get();
}

// Both screens register the block under the rush screen's name, so it has to be released under
// that same name.
void BlockAdTaps(bool block) {
  if (!UIScreenManager::IsAlive()) return;
  if (block) {
    UIScreenManager::Instance()->RegisterClickBlockSource(UIBossRushScreen::AdBlocker);
  } else {
    UIScreenManager::Instance()->UnregisterClickBlockSource(UIBossRushScreen::AdBlocker);
  }
}

}  // namespace

// The rush screen.

void UIBossRushScreen::Show() {
  UIScreen::Show();
  UpdateView();
  // The runic skip says its price on itself, beside the runic dust's picture, and looks payable only while it is.
  if (runicCost) runicCost->SetRunicCost(GameBalance::gameBalance().bossRushRunicCost);
}

// Hides by transparency and leaves the object active. Alpha alone would leave unseen buttons open
// to taps, so the interaction flags change with it.
void UIBossRushScreen::SetCanvasGroupVisible(CanvasGroup* group, bool doShow) {
  if (!group) return;
  group->SetAlpha(doShow ? 1 : 0);
  group->SetInteractable(doShow);
  group->SetBlocksRaycasts(doShow);
}

// Runs on opening and again after either skip. The two roots are opposite sides of one test: a
// cooldown of 0 shows the start, 1 or more shows the wait.
void UIBossRushScreen::UpdateView() {
  const int32_t cooldown = SaveData::Instance().bossRushTimer;
  SetCanvasGroupVisible(readyRoot.Get(), cooldown < 1);
  SetCanvasGroupVisible(timerRoot.Get(), cooldown > 0);
  if (bossRushRankText) bossRushRankText->SetText("");
  const std::string leaderboard = RecordsController::GetLeaderboardForRecord(Record::BossRushElapsedTime);
  // Without a leaderboard name there is nothing to ask, and the icons, times and buttons stay as
  // they are.
  if (leaderboard.empty()) return;
  PFLeaderboard::GetLeaderboardAroundPlayer(
      leaderboard, 1, false,
      {this, [this](std::shared_ptr<const Leaderboard> result) { GetLeaderboardResult(std::move(result)); }});
}

// A null result means the read failed. The icons then fall back to order 0, the stored times are
// shown unchanged, and the start button still appears, so a rush does not depend on the
// leaderboard being reachable.
void UIBossRushScreen::GetLeaderboardResult(std::shared_ptr<const Leaderboard> result) {
  // The answer is bound to this screen, so one that comes after it closed is dropped unread.
  if (result) {
    if (result->entries.empty() || !notReadyButton) return;
    // The last digit of the version picks the order: version 23 gives order 3, and so does version
    // 33.
    bossOrderId = result->version % 10;
    SetupBossIcons(bossOrderId);
    updateBestTimes(result->version, true);
  } else {
    SetupBossIcons(0);
    updateBestTimes(0, false);
  }
  if (notReadyButton) notReadyButton->SetActive(false);
  if (startButton) startButton->SetActive(true);
}

namespace {

/// The picture cut to what it draws: the bosses' pictures leave more or less room round their figures, and in a row
/// of icons each figure should fill its place alike.
SpritePtr CutToFigure(const SpritePtr& sprite) {
  if (!sprite || !sprite->texture) return sprite;
  const Bitmap pixels = sprite->Pixels();
  // The bounds begin inside out, so the first drawn pixel sets all four, and right is still -1 if
  // no pixel is drawn.
  int left = pixels.Width(), top = pixels.Height(), right = -1, bottom = -1;
  for (int y = 0; y < pixels.Height(); ++y) {
    for (int x = 0; x < pixels.Width(); ++x) {
      if (pixels.At(x, y).a == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return sprite;
  // The new area goes on a copy, so the sprite passed in keeps its own.
  auto cut = std::make_shared<Sprite>(*sprite);
  // The bounds are inclusive, which is why 1 is added: drawn columns 20 to 69 and rows 10 to 89
  // give an area of 50 by 80. They count from the picture's own corner, so the old area's origin
  // is added to place them in the texture.
  cut->area = {sprite->area.x + left, sprite->area.y + top, right - left + 1, bottom - top + 1};
  return cut;
}

}  // namespace

// Fills the row in the order of the fights. It runs on each leaderboard answer that is used, so
// after a skip the icons fade in anew.
void UIBossRushScreen::SetupBossIcons(int orderId) {
  if (!BossControllerNew::IsAlive()) return;
  BossControllerNew& bosses = *BossControllerNew::Instance();
  // A rush under way keeps its own list: the screen shows a copy of the order.
  std::vector<BossType> types =
      bosses.isBossRush ? std::vector<BossType>(bosses.BossRushList) : bosses.GetBossTypesForBossRush(orderId);
  // The Witch gets no icon. Erasing it from this copy closes the gap in the row and leaves the
  // controller's list alone.
  std::erase(types, BossType::Witch);
  std::vector<SpritePtr> pictures;
  for (const BossType type : types) {
    const BossData* data = BossControllerNew::GetBossData(type);
    // A null holds the place of a boss without data, so pictures and types keep matching indexes.
    pictures.push_back(data ? CutToFigure(kit::PictureOf(data->BossIcon.Name())) : nullptr);
  }
  // The shorter list ends the loop, so bosses beyond the last icon are not shown.
  for (size_t i = 0; i < types.size() && i < bossIcons.size(); ++i) {
    Image* icon = bossIcons[i].Get();
    if (!icon || !pictures[i]) continue;
    icon->SetSprite(pictures[i]);
    // Every figure as large as its neighbours: its longer side fills the icon's place, its shape kept.
    const Vec2 art = pictures[i]->Size();
    // A figure of 50 by 80 is scaled by 76 / 80 = 0.95 to 47.5 by 76. The floor of 1 keeps an
    // empty size from dividing by zero.
    kit::Fix(icon->Object(), art * (ICON_SIZE / std::max({art.x, art.y, 1.0f})), {0, 0});
    icon->Object().SetActive(true);
    // Cleared before the tween, since a delayed icon would otherwise stand in full until its turn.
    // The sixth icon waits 5 * 0.1 = 0.5 seconds and is fully shown at 1.5.
    icon->SetColor(icon->GetColor().WithAlpha(0));
    Tweens::Number(*icon, 0, 1, ICON_FADE, [icon = Ref<Image>(*icon)](float alpha) {
      if (icon) icon->SetColor(icon->GetColor().WithAlpha(alpha));
    }).Delay(static_cast<double>(i) * ICON_STEP);
  }
}

void UIBossRushScreen::updateBestTimes(int leaderboardVersion, bool known) {
  SaveData& save = SaveData::Instance();
  // A new leaderboard starts the best time over, once: the version is kept with the reset. A failed read knows no
  // version and changes nothing.
  if (known && leaderboardVersion != save.bossRushBestTimeLeaderboardId) {
    RecordsController::SetRecord(Record::BossRushElapsedTimeBest, int32_t{0});
    save.bossRushBestTimeLeaderboardId = leaderboardVersion;
  }
  // Read after the reset above, so the first view under a new leaderboard finds a best of 0 and
  // hides that row.
  const int32_t best = RecordsController::GetIntRecord(Record::BossRushElapsedTimeBest);
  const int32_t last = RecordsController::GetIntRecord(Record::BossRushElapsedTime);
  if (bestTimeText) bestTimeText->SetText(TranslateSecondsToTimeString(best));
  if (previousTimeText) previousTimeText->SetText(TranslateSecondsToTimeString(last));
  SetCanvasGroupVisible(bestTimeRoot.Get(), best > 0);
  SetCanvasGroupVisible(lastTimeRoot.Get(), last > 0);
}

// The argument is in milliseconds: 83456 gives 1 minute, 23 seconds and 456 milliseconds. Minutes
// wrap at an hour, and a negative time counts as 0.
std::string UIBossRushScreen::TranslateSecondsToTimeString(int milliseconds) {
  const int ms = std::max(0, milliseconds);
  return fmt::format("{:02}:{:02}<size=50%>{:02}<size=100%>", ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
}

void UIBossRushScreen::Update() {
  const int32_t cooldown = SaveData::Instance().bossRushTimer;
  if (cooldown < 1 || !timerText) return;
  // Hours do not wrap here, unlike in UIBossRushTimer: 90061 seconds reads 25:01:01.
  timerText->SetText(fmt::format("{:02}:{:02}:{:02}", cooldown / 3600, cooldown / 60 % 60, cooldown % 60));
}

// The cooldown is cleared only once Spend has reported success. On failure the popup explains, and
// the wait goes on.
void UIBossRushScreen::ResetRunic() {
  if (!RunicDust::IsAlive() ||
      !RunicDust::Instance()->Spend(GameBalance::gameBalance().bossRushRunicCost, "bossRushReset")) {
    UISimplePopup::CreatePopup("UI_POPUP/RUNIC_CONFIRM_ERROR_TITLE", "UI_POPUP/RUNIC_CONFIRM_ERROR_BODY", true);
    return;
  }
  SaveData::Instance().bossRushTimer = 0;
  UpdateView();
}

// Two refusals come first, each with a popup and the screen left open: an active beast ability,
// and a time pickaxe held while a pickaxe power is active. A time pickaxe with no power active is
// let through.
void UIBossRushScreen::StartBossRush() {
  const AbilityManagerData* abilities = AbilityManagerData::Instance();
  if (abilities && AbilityController::IsAlive() &&
      AbilityController::Instance()->IsAbilityActive(abilities->theBeastMainAbility.Get())) {
    UISimplePopup::CreatePopup("SEASONAL_BOSSRUSH/NO_BEASTS_ALLOWED", "SEASONAL_BOSSRUSH/NO_BEASTS_ALLOWED_DESC", true);
    return;
  }
  if (IsTimePickaxe(PickaxeController::ActivePickaxe()) && PickaxePowerController::IsActive()) {
    UISimplePopup::CreatePopup("SEASONAL_BOSSRUSH/TIME_INCORRECT", "SEASONAL_BOSSRUSH/TIME_INCORRECT_DESC", true);
    return;
  }
  // The rush closes every screen as its first fight begins.
  const int order = bossOrderId;
  // The order has been copied by now, so nothing of this screen is read after its removal.
  Remove();
  if (BossControllerNew::IsAlive()) BossControllerNew::Instance()->StartBossRush(order, false);
}

// The handlers are set before the advert is requested, so an event raised at once is not missed.
// Each is removed before it is added, so pressing again after a closed advert does not make it run
// twice.
void UIBossRushScreen::OnAdButtonClick() {
  BlockAdTaps(true);
  AdsController::AdCompletedEvent -= {this, &UIBossRushScreen::OnAdSuccess};
  AdsController::AdCompletedEvent += {this, &UIBossRushScreen::OnAdSuccess};
  AdsController::AdClosedEvent -= {this, &UIBossRushScreen::KillClickBlock};
  AdsController::AdClosedEvent += {this, &UIBossRushScreen::KillClickBlock};
  AdsController::AdFailedEvent -= {this, &UIBossRushScreen::AdCleanup};
  AdsController::AdFailedEvent += {this, &UIBossRushScreen::AdCleanup};
  if (AdsController::IsAlive()) AdsController::Instance()->ShowAdForPlacement(AdPlacements::BossRushTimer);
}

void UIBossRushScreen::OnAdSuccess(AdPlacements placement) {
  // An advert finished for another placement must not clear the cooldown.
  if (placement != AdPlacements::BossRushTimer) return;
  AdCleanup();
  SaveData::Instance().bossRushTimer = 0;
  UpdateView();
}

// Ends the wait for an advert after success or failure, taking off all three handlers and freeing
// taps.
void UIBossRushScreen::AdCleanup() {
  AdsController::AdCompletedEvent -= {this, &UIBossRushScreen::OnAdSuccess};
  AdsController::AdClosedEvent -= {this, &UIBossRushScreen::KillClickBlock};
  AdsController::AdFailedEvent -= {this, &UIBossRushScreen::AdCleanup};
  BlockAdTaps(false);
}

// Closing only frees taps. The completion handler stays subscribed, so a reward reported after the
// closing still counts.
void UIBossRushScreen::KillClickBlock() { BlockAdTaps(false); }

namespace {

CanvasGroup& Group(GameObject& object) {
  auto& group = object.AddComponent<CanvasGroup>();
  return group;
}

}  // namespace

// The start and cooldown columns are both built here and both kept; UpdateView chooses which is
// seen through their groups.
void UIBossRushScreen::Build(GameObject& root) {
  auto& screen = kit::Popup<UIBossRushScreen>(root, "BOSS_RUSH/Title");
  auto body = kit::Column(screen.Body());
  body.Body("BOSS_RUSH/Rules");
  auto icons = body.Row();
  for (int i = 0; i < ICON_COUNT; ++i) {
    Image& icon = icons.Picture("ui/star", ICON_SIZE);
    // The star is not seen: the icon stays off until SetupBossIcons gives it a boss's picture.
    icon.Object().SetActive(false);
    screen.bossIcons.emplace_back(icon);
  }
  auto best = body.Row();
  best.Caption("BOSS_RUSH/Best");
  screen.bestTimeText = best.Amount(kit::Literal(""), Tone::Picks);
  screen.bestTimeRoot = Group(best.Object());
  auto last = body.Row();
  last.Caption("BOSS_RUSH/Last");
  screen.previousTimeText = last.Amount(kit::Literal(""));
  screen.lastTimeRoot = Group(last.Object());
  screen.bossRushRankText = body.Caption(kit::Literal(""));

  auto ready = body.Column();
  screen.readyRoot = Group(ready.Object());
  Button& start = ready.Button("BOSS_RUSH/Start", {screen, &UIBossRushScreen::StartBossRush}, Tone::Go);
  start.Object().SetName("StartBossRush");
  // Built switched off, with the loading button on in its place; GetLeaderboardResult swaps the
  // two.
  start.Object().SetActive(false);
  screen.startButton = start.Object();
  Button& waiting = ready.Button("BOSS_RUSH/Loading", nullptr, Tone::Card);
  waiting.Object().SetName("BossRushNotReady");
  screen.notReadyButton = waiting.Object();

  auto cooling = body.Column();
  screen.timerRoot = Group(cooling.Object());
  auto wait = cooling.Row();
  wait.Caption("BOSS_RUSH/NextIn");
  screen.timerText = wait.Amount(kit::Literal(""), Tone::Energy);
  auto skips = cooling.Row();
  kit::PriceButton& runic = skips.PriceButton("BOSS_RUSH/Skip", {screen, &UIBossRushScreen::ResetRunic});
  runic.Object().SetName("BossRushSkipRunic");
  screen.runicCost = UIRunicCost::On(runic);
  screen.runicCostText = runic.Amount();
  Button& ad = skips.Button("BOSS_RUSH/WatchAd", {screen, &UIBossRushScreen::OnAdButtonClick}, Tone::Energy);
  ad.Object().SetName("BossRushSkipAd");
  screen.adButtonRoot = ad.Object();
}

// The failure screen.

void UIBossRushFailureScreen::Show() {
  UIScreen::Show();
  if (!fadeGroup) return;
  CanvasGroup& group = *fadeGroup;
  group.SetAlpha(0);
  Tweens::Value<float>(
      group, [&group] { return group.Alpha(); }, [&group](float alpha) { group.SetAlpha(alpha); }, 1, 0.2)
      .Ease(Ease::OutCubic);
}

// Does not start a rush itself: it opens the rush screen, where the cooldown decides between the
// start and the wait.
void UIBossRushFailureScreen::OnRetryButton() {
  Remove();
  if (UIScreenManager::IsAlive()) UIScreenManager::Instance()->Show(UIBossRushScreen::ScreenName);
}

void UIBossRushFailureScreen::OnCancelButton() { Remove(); }

// Follows the same steps as OnAdButtonClick, but asks for the continue placement, whose reward
// starts a rush instead of clearing the cooldown.
void UIBossRushFailureScreen::ShowAd() {
  BlockAdTaps(true);
  AdsController::AdCompletedEvent -= {this, &UIBossRushFailureScreen::OnAdSuccess};
  AdsController::AdCompletedEvent += {this, &UIBossRushFailureScreen::OnAdSuccess};
  AdsController::AdClosedEvent -= {this, &UIBossRushFailureScreen::KillClickBlock};
  AdsController::AdClosedEvent += {this, &UIBossRushFailureScreen::KillClickBlock};
  AdsController::AdFailedEvent -= {this, &UIBossRushFailureScreen::AdCleanup};
  AdsController::AdFailedEvent += {this, &UIBossRushFailureScreen::AdCleanup};
  if (AdsController::IsAlive()) AdsController::Instance()->ShowAdForPlacement(AdPlacements::BossRushContinue);
}

void UIBossRushFailureScreen::OnAdSuccess(AdPlacements placement) {
  AdCleanup();
  Remove();
  if (placement != AdPlacements::BossRushContinue || !BossControllerNew::IsAlive()) return;
  BossControllerNew& bosses = *BossControllerNew::Instance();
  // Takes up the order of the lost rush, passing true where the rush screen passes false. The
  // continue flag is set after this call, so StartBossRush itself begins with the flag's former
  // value.
  bosses.StartBossRush(bosses.lastBossRushOrderId, true);
  bosses.bossRushContinue = true;
}

void UIBossRushFailureScreen::AdCleanup() {
  AdsController::AdCompletedEvent -= {this, &UIBossRushFailureScreen::OnAdSuccess};
  AdsController::AdClosedEvent -= {this, &UIBossRushFailureScreen::KillClickBlock};
  AdsController::AdFailedEvent -= {this, &UIBossRushFailureScreen::AdCleanup};
  BlockAdTaps(false);
}

// As on the rush screen, the completion handler outlives the closing.
void UIBossRushFailureScreen::KillClickBlock() { BlockAdTaps(false); }

void UIBossRushFailureScreen::Build(GameObject& root) {
  auto& screen = kit::Popup<UIBossRushFailureScreen>(root, "BOSS_RUSH/LostTitle");
  screen.fadeGroup = Group(screen.Body());
  auto body = kit::Column(screen.Body());
  body.Body("BOSS_RUSH/LostBody");
  body.Button("BOSS_RUSH/Continue", {screen, &UIBossRushFailureScreen::ShowAd}, Tone::Energy)
      .Object()
      .SetName("BossRushContinue");
  auto row = body.Row();
  row.Button("BOSS_RUSH/Retry", {screen, &UIBossRushFailureScreen::OnRetryButton}, Tone::Card)
      .Object()
      .SetName("BossRushRetry");
  row.Button("BOSS_RUSH/Close", {screen, &UIBossRushFailureScreen::OnCancelButton}, Tone::Card)
      .Object()
      .SetName("BossRushClose");
}
